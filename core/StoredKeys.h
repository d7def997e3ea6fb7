#pragma once
// Every key the game keeps in the settings store, in one table: its stored name, the kind of
// value under it, what a read gives while it was never written, and the one feature that writes
// it. Game code reads and writes settings only through these keys, so a misspelt name does not
// compile instead of quietly making a new key. The stored names are the game's save format:
// renaming one loses that value in every player's store.
//
// Some keys are built at run time from a fixed text and a variable part (a licence number, a
// product or shelf name); the table holds them as families, and a family's For() gives the key.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace cs::stored {

enum class Kind { integer, real, text };

// What the variable part of a built key looks like.
enum class Part {
  none,        // a fixed key
  number,      // a decimal number (a licence, a service, a box's per-run id)
  name,        // a product's or a furniture piece's name
  shelfLevel,  // a shelf level's name and rounded position, "Shelf3(5.00, 2.00, -7.00)"
  anything,    // a caller's own text: never recognised in a store
};

// A key of a fixed name. `T` is int32_t, float or std::string_view (a text).
template <class T>
struct Key {
  std::string_view name;
  T fallback{};            // what a read gives while the key was never written
  std::string_view owner;  // the feature that writes it
};

// A key built at run time: a member of a family, or a key whose default the caller knows.
template <class T>
struct BuiltKey {
  std::string name;
  T fallback{};
};

// Keys of the form before + part + after.
template <class T>
struct Family {
  std::string_view before;
  std::string_view after;
  T fallback{};
  std::string_view owner;
  Part part = Part::name;

  BuiltKey<T> For(std::string_view variable) const {
    std::string name(before);
    name += variable;
    name += after;
    return {std::move(name), fallback};
  }
  BuiltKey<T> For(int number) const { return For(std::to_string(number)); }
  // A member whose default the caller knows (a product's price from its catalog entry).
  BuiltKey<T> For(std::string_view variable, T fallback) const {
    BuiltKey<T> key = For(variable);
    key.fallback = fallback;
    return key;
  }
};

// Money and progress. A new game starts with 100 of money (the controller's start-up).
inline constexpr Key<float> kMoney{"PREF_MONEY_COUNT", 0, "core/Pref (every earner and spender)"};
inline constexpr Key<float> kExperience{"XP", 0, "hud/Progression"};
inline constexpr Key<int32_t> kLevel{"_level", 0, "hud/Progression"};
inline constexpr Key<int32_t> kEnergy{"energy", 0, "hud/EnergyMeter"};
inline constexpr Key<int32_t> kEnergyFilled{"energyfill", 0, "hud/EnergyMeter"};
inline constexpr Key<int32_t> kDoubleSpeed{"doubleSpeed", 0, "core/GameSpeed"};

// The day.
inline constexpr Key<float> kSpentToday{"amountused", 0, "core/DayAmounts"};
inline constexpr Key<float> kTakenToday{"productsselling", 0, "core/DayAmounts"};
inline constexpr Key<int32_t> kDayNumber{"daycounter", 0, "core/StoreClock"};
inline constexpr Key<int32_t> kDayEndPointerShown{"endday1", 0, "hud/DayEnd"};
inline constexpr Key<std::string_view> kPendingDayRecord{"pendingDayRecord", "", "core/DayHistory"};

// The hired cashier.
inline constexpr Key<float> kPaidShiftLeft{"totalTimeInMinutes", 0, "customers/CashierDuty"};
inline constexpr Key<float> kAdShiftWorked{"adCashierTime", 0, "customers/CashierDuty"};
inline constexpr Key<int32_t> kPaidCashierOn{"cashierOn", 0, "customers/CashierDuty"};
inline constexpr Key<int32_t> kAdCashierOn{"cashierOnAD", 0, "customers/CashierDuty"};
inline constexpr Key<int32_t> kCashierPointerShown{"disableHand", 0, "customers/CashierDuty"};

// Licences and services bought in the computer store.
inline constexpr Key<int32_t> kCashierServiceInUse{"ownCashier", 0, "catalog/StoreLicences"};
// Licence numbers count from 1; service 1 is the cashier, 2 the store expansion.
inline constexpr Family<int32_t> kLicence{"license", "", 0, "catalog/StoreLicences", Part::number};
inline constexpr Family<int32_t> kService{"_service", "", 0, "catalog/StoreLicences", Part::number};
// Nothing writes it: it sizes the draw of the free box and reads 0.
inline constexpr Key<int32_t> kLicenceCount{"license", 0, "none (always reads 0)"};
inline constexpr Key<int32_t> kBasketHintUsed{"frombasket", 0, "catalog/StoreHandling"};

// The guided run and the first launch.
inline constexpr Key<int32_t> kTutorialOver{"tuts", 0, "core/TutorialGuide"};
inline constexpr Key<int32_t> kTutorialDone{"tutsDone", 0, "core/TutorialGuide"};
inline constexpr Key<int32_t> kClothingShown{"cloth_pref", 0, "floor/Carrying"};
inline constexpr Key<int32_t> kSplashSeen{"firstactive", 0, "core/SceneFlow"};
// Sales settled at the desk by hand outside the guided run; the first few get the scan hint.
inline constexpr Key<int32_t> kDeskSalesByHand{"deskSalesByHand", 0, "customers/CheckoutDesk"};

// Switches and look settings. The first launch writes music and sound on.
inline constexpr Key<int32_t> kMusic{"music", 0, "hud/SwitchButtons"};
inline constexpr Key<int32_t> kSound{"sound", 0, "hud/SwitchButtons"};
inline constexpr Key<int32_t> kVibration{"vibration", 0, "hud/SwitchButtons"};
inline constexpr Key<float> kLookSensitivity{"lookSensitivity", 0.25f, "hud/ComfortSettings"};
inline constexpr Key<int32_t> kInvertLook{"invertLook", 0, "hud/ComfortSettings"};
inline constexpr Key<float> kFieldOfView{"fieldOfView", 60, "hud/ComfortSettings"};
inline constexpr Key<int32_t> kHudScale{"hudScale", 100, "hud/ComfortSettings"};
inline constexpr Key<int32_t> kContrastTags{"contrastTags", 0, "hud/ComfortSettings"};

// Advertisements and prompts.
inline constexpr Key<int32_t> kMayAskRating{"RATE_KEY", 1, "services/RatePrompts"};
inline constexpr Key<int32_t> kAdsConsent{"adsConsent", 0, "services/ConsentStartup"};
inline constexpr Key<std::string_view> kChildDirected{"is_child_directed", "false",
                                                      "none (set by the platform's set-up)"};
inline constexpr Key<std::string_view> kAdsTestDevices{"adsTestDeviceIds", "",
                                                       "none (set by the platform's set-up)"};
inline constexpr Key<std::string_view> kAdsMode{"adsMode", "fill", "services/LocalAdNetwork"};

// Prices and stock. A product's price reads its catalog entry's until the player picks one.
inline constexpr Family<float> kPickedPrice{"", "PREF_PICKED_PRICE", 0, "catalog/ProductLIst",
                                            Part::name};
// Shelf levels: the level's name and rounded position (floor/ShelfKeys), then the field.
inline constexpr Family<std::string_view> kShelfProduct{"", "product", "", "floor/ShelfKeys",
                                                        Part::shelfLevel};
inline constexpr Family<int32_t> kShelfCount{"", "Count", 0, "floor/ShelfKeys", Part::shelfLevel};
// A box's per-run object id: written for a bug report, never read back.
inline constexpr Family<std::string_view> kBoxProduct{"", "product", "", "floor/ShelfPersistence",
                                                      Part::number};
inline constexpr Family<int32_t> kBoxCount{"", "Count", 0, "floor/ShelfPersistence", Part::number};
inline constexpr Key<std::string_view> kHeldStock{"heldStock", "", "floor/LentStock"};
inline constexpr Key<std::string_view> kPendingWorld{"pendingGameData", "", "floor/WorldSaves"};
inline constexpr Family<std::string_view> kPiecePose{"piecePose ", "", "", "floor/SelfPosition",
                                                     Part::name};
// Per-product values of the price book under a caller's value name (none of the game's own).
inline constexpr Family<float> kProductValue{"", "", 0, "catalog/ProductLIst", Part::anything};

// One row of the table, for tools and for checking a store.
struct Row {
  std::string_view before;  // the name of a fixed key
  std::string_view after;
  Part part = Part::none;
  Kind kind = Kind::integer;
  std::string fallback;  // as text
  std::string_view owner;
};

// Every key and family above, fixed keys first.
const std::vector<Row>& Table();

// The row a stored name belongs to: a fixed key of that name, else the family whose fixed texts
// it has around a variable part of the family's shape; null for a name the game never stores.
const Row* RowOf(std::string_view storedName);

// Reads and writes, each of its key's kind.
int32_t Get(const Key<int32_t>& key);
float Get(const Key<float>& key);
std::string Get(const Key<std::string_view>& key);
int32_t Get(const BuiltKey<int32_t>& key);
float Get(const BuiltKey<float>& key);
std::string Get(const BuiltKey<std::string_view>& key);

void Set(const Key<int32_t>& key, int32_t value);
void Set(const Key<float>& key, float value);
void Set(const Key<std::string_view>& key, std::string value);
void Set(const BuiltKey<int32_t>& key, int32_t value);
void Set(const BuiltKey<float>& key, float value);
void Set(const BuiltKey<std::string_view>& key, std::string value);

template <class K>
bool Has(const K& key);
template <class K>
void Erase(const K& key);

bool HasName(std::string_view name);
void EraseName(std::string_view name);
// The value under a stored name with its kind; null while it was never written.
std::optional<std::variant<int32_t, float, std::string>> LookupName(std::string_view name);

template <class K>
bool Has(const K& key) {
  return HasName(key.name);
}
template <class K>
void Erase(const K& key) {
  EraseName(key.name);
}

}  // namespace cs::stored
