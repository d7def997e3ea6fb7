/*
 * Flattens the typed keys and families into one list of untyped rows, recognises stored names
 * against that list, and passes typed reads and writes on to SettingsStore. The two halves share
 * only the key constants: reads, writes and erases never consult the table, so a name without a
 * row still works there. RowOf leads back from a bare name to its row, with the helpers above it
 * judging the shape of a family's variable part.
 */
#include "core/StoredKeys.h"

#include <cctype>

#include "platform/storage/SettingsStore.h"
#include "platform/text/Format.h"

namespace cs::stored {

namespace {

std::string FallbackText(int32_t v) {
  return std::to_string(v);
}
std::string FallbackText(float v) {
  return FormatGeneral(v);
}
std::string FallbackText(std::string_view v) {
  return std::string(v);
}

template <class T>
constexpr Kind KindOf() {
  if constexpr (std::is_same_v<T, int32_t>) return Kind::integer;
  if constexpr (std::is_same_v<T, float>) return Kind::real;
  return Kind::text;
}

template <class T>
Row RowFrom(const Key<T>& key) {
  return {key.name, {}, Part::none, KindOf<T>(), FallbackText(key.fallback), key.owner};
}

template <class T>
Row RowFrom(const Family<T>& family) {
  return {family.before, family.after, family.part, KindOf<T>(), FallbackText(family.fallback),
          family.owner};
}

// Accepts "12" and "-7" but not "", "-" or "+3". The length is not limited, so the digits need not
// fit an int.
bool IsNumber(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "-7.00": an optional minus, digits, then ".00".
bool IsRoundedCoordinate(std::string_view s) {
  // The size test comes first because size() - 3 would wrap on a shorter text; it also refuses a
  // bare ".00".
  return s.size() > 3 && s.substr(s.size() - 3) == ".00" && IsNumber(s.substr(0, s.size() - 3));
}

// A name followed by "(X.00, Y.00, Z.00)".
bool IsShelfLevel(std::string_view s) {
  if (s.empty() || s.back() != ')') return false;
  // The last bracket opens the position, so the name may hold brackets of its own, but it may not
  // be empty.
  size_t open = s.rfind('(');
  if (open == std::string_view::npos || open == 0) return false;
  // Drops both brackets: "Shelf3(5.00, 2.00, -7.00)" has 25 characters with open at 6, which
  // leaves 25 - 6 - 2 = 17 of them, "5.00, 2.00, -7.00".
  std::string_view inside = s.substr(open + 1, s.size() - open - 2);
  for (int i = 0; i < 3; ++i) {
    size_t comma = inside.find(", ");
    // The first two coordinates end at a comma and the third takes all that is left, so a fourth
    // one fails the number test.
    std::string_view coordinate = i < 2 ? inside.substr(0, comma) : inside;
    if ((i < 2 && comma == std::string_view::npos) || !IsRoundedCoordinate(coordinate))
      return false;
    if (i < 2) inside.remove_prefix(comma + 2);
  }
  return true;
}

bool PartFits(Part part, std::string_view variable) {
  switch (part) {
    case Part::none:
      return variable.empty();
    case Part::number:
      return IsNumber(variable);
    case Part::name:
      return !variable.empty();
    case Part::shelfLevel:
      return IsShelfLevel(variable);
    // The family of this kind has empty fixed texts, so it would otherwise claim every name.
    case Part::anything:
      return false;
  }
  return false;
}

}  // namespace

const std::vector<Row>& Table() {
  // Built on the first call and kept. A key added to the header needs a line here too, or RowOf
  // will not know it. Among families the first that fits wins, so their order counts.
  static const std::vector<Row> rows{
      RowFrom(kMoney),
      RowFrom(kExperience),
      RowFrom(kLevel),
      RowFrom(kEnergy),
      RowFrom(kEnergyFilled),
      RowFrom(kDoubleSpeed),
      RowFrom(kSpentToday),
      RowFrom(kTakenToday),
      RowFrom(kDayNumber),
      RowFrom(kDayEndPointerShown),
      RowFrom(kPendingDayRecord),
      RowFrom(kPaidShiftLeft),
      RowFrom(kAdShiftWorked),
      RowFrom(kPaidCashierOn),
      RowFrom(kAdCashierOn),
      RowFrom(kCashierPointerShown),
      RowFrom(kCashierServiceInUse),
      RowFrom(kLicenceCount),
      RowFrom(kBasketHintUsed),
      RowFrom(kTutorialOver),
      RowFrom(kTutorialDone),
      RowFrom(kClothingShown),
      RowFrom(kSplashSeen),
      RowFrom(kDeskSalesByHand),
      RowFrom(kMusic),
      RowFrom(kSound),
      RowFrom(kVibration),
      RowFrom(kLookSensitivity),
      RowFrom(kInvertLook),
      RowFrom(kFieldOfView),
      RowFrom(kHudScale),
      RowFrom(kContrastTags),
      RowFrom(kMayAskRating),
      RowFrom(kAdsConsent),
      RowFrom(kChildDirected),
      RowFrom(kAdsTestDevices),
      RowFrom(kAdsMode),
      RowFrom(kHeldStock),
      RowFrom(kPendingWorld),
      RowFrom(kLicence),
      RowFrom(kService),
      RowFrom(kPickedPrice),
      RowFrom(kShelfProduct),
      RowFrom(kShelfCount),
      RowFrom(kBoxProduct),
      RowFrom(kBoxCount),
      RowFrom(kPiecePose),
      RowFrom(kProductValue),
  };
  return rows;
}

const Row* RowOf(std::string_view name) {
  for (const Row& row : Table())
    if (row.part == Part::none && row.before == name) return &row;
  // The shelf and box families share their endings, and the variable part decides: "12product"
  // fails the shelf level's shape, then fits the box's number.
  for (const Row& row : Table()) {
    // Keeps the two fixed texts from overlapping in a short name, and the length subtraction below
    // from wrapping.
    if (row.part == Part::none || name.size() < row.before.size() + row.after.size()) continue;
    if (name.substr(0, row.before.size()) != row.before ||
        name.substr(name.size() - row.after.size()) != row.after)
      continue;
    std::string_view variable =
        name.substr(row.before.size(), name.size() - row.before.size() - row.after.size());
    if (PartFits(row.part, variable)) return &row;
  }
  return nullptr;
}

namespace {

std::string Name(std::string_view name) {
  return std::string(name);
}

}  // namespace

// The fallback travels with the key on each read, so a family member built with the caller's own
// default reads that one, not the family's default shown in its row.
int32_t Get(const Key<int32_t>& key) {
  return SettingsStore::GetInt(Name(key.name), key.fallback);
}
float Get(const Key<float>& key) {
  return SettingsStore::GetFloat(Name(key.name), key.fallback);
}
std::string Get(const Key<std::string_view>& key) {
  return SettingsStore::GetString(Name(key.name), std::string(key.fallback));
}
int32_t Get(const BuiltKey<int32_t>& key) {
  return SettingsStore::GetInt(key.name, key.fallback);
}
float Get(const BuiltKey<float>& key) {
  return SettingsStore::GetFloat(key.name, key.fallback);
}
std::string Get(const BuiltKey<std::string_view>& key) {
  return SettingsStore::GetString(key.name, std::string(key.fallback));
}

// The key's type picks the overload and the value converts to it: Set(kMoney, 5) goes through
// SetFloat as 5.0.
void Set(const Key<int32_t>& key, int32_t value) {
  SettingsStore::SetInt(Name(key.name), value);
}
void Set(const Key<float>& key, float value) {
  SettingsStore::SetFloat(Name(key.name), value);
}
void Set(const Key<std::string_view>& key, std::string value) {
  SettingsStore::SetString(Name(key.name), std::move(value));
}
void Set(const BuiltKey<int32_t>& key, int32_t value) {
  SettingsStore::SetInt(key.name, value);
}
void Set(const BuiltKey<float>& key, float value) {
  SettingsStore::SetFloat(key.name, value);
}
void Set(const BuiltKey<std::string_view>& key, std::string value) {
  SettingsStore::SetString(key.name, std::move(value));
}

bool HasName(std::string_view name) {
  return SettingsStore::HasKey(Name(name));
}
void EraseName(std::string_view name) {
  SettingsStore::DeleteKey(Name(name));
}
std::optional<std::variant<int32_t, float, std::string>> LookupName(std::string_view name) {
  return SettingsStore::Lookup(Name(name));
}

}  // namespace cs::stored
