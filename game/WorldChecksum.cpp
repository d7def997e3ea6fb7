/*
 * Condenses the running world into one hash per part, so two runs can be compared and the
 * differing parts named. Compute feeds stored values, active scene objects and the desk's sale
 * into separate hashers, then hashes the part results into a total. Each hash depends on the order
 * and number of values fed, so adding or moving one changes that part's checksum for the same
 * world.
 */
#include "game/WorldChecksum.h"

#include <cstring>

#include "core/Pref.h"
#include "core/StoredKeys.h"
#include "customers/NpcCustomer.h"
#include "floor/InteractableObjects.h"
#include "game/GameManager.h"
#include "platform/runtime/Runtime.h"

namespace cs {

namespace {

// FNV-1a over the bytes fed in; floats by their bits, so any difference at all shows.
class Hasher {
 public:
  void Bytes(const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
  }
  // Narrower integers widen to eight bytes first, so a field's declared width doesn't affect the
  // hash.
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  void Float(float v) {
    if (v == 0) v = 0;  // -0 and 0 are the same amount
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Text(const std::string& s) {
    // The length goes first so neighbouring texts can't run together: "ab" then "c" would
    // otherwise feed the same bytes as "a" then "bc".
    Int(static_cast<int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  void Point(const Vector3& p) {
    Float(p.x);
    Float(p.y);
    Float(p.z);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// How many products a level or box holds and of which line.
void Products(Hasher& h, const std::vector<Ref<GameObject>>& products) {
  int64_t count = 0;
  for (const Ref<GameObject>& p : products)
    if (p) {
      // The first non-null product's name stands for the whole list. Null entries aren't counted,
      // so two products and a gap feed the name and 2, while an empty list feeds just 0.
      if (count == 0) h.Text(p->name());
      ++count;
    }
  h.Int(count);
}

}  // namespace

WorldChecksum WorldChecksum::Compute() {
  std::array<Hasher, kPartCount> h;
  h[money].Float(Prefs::Pref::GetPrefsFloat(Prefs::Pref::PREF_MONEY_COUNT));
  h[xp].Float(stored::Get(stored::kExperience));
  h[xp].Int(stored::Get(stored::kLevel));
  h[clock].Int(stored::Get(stored::kDayNumber));
  if (GameManager* gm = GameManager::instance.get(); gm && gm->storeClock) {
    h[clock].Int(gm->storeClock->clockHours);
    h[clock].Float(gm->storeClock->clockTimer);
  }
  if (Runtime* rt = Runtime::CurrentOrNull()) {
    // Objects feed the hashes in the runtime's list order, so the same shelves listed in another
    // order give another checksum.
    for (GameObject* go : rt->objects()) {
      if (!go->activeInHierarchy()) continue;
      if (auto* item = go->GetComponent<InteractableObjects>()) {
        switch (item->type) {
          case Type::Shelf:
            h[shelves].Point(go->transform().position());
            Products(h[shelves], item->productPlacedShelf);
            break;
          case Type::box:
            h[boxes].Point(go->transform().position());
            Products(h[boxes], item->productPlacedBox);
            break;
          case Type::Furniture:
            h[pieces].Text(go->name());
            h[pieces].Point(go->transform().position());
            h[pieces].Float(go->transform().eulerAngles().y);
            break;
          default:
            break;
        }
      }
      if (auto* c = go->GetComponent<NpcCustomer>(); c && c->inGame) {
        h[customers].Text(go->name());
        h[customers].Int(static_cast<int64_t>(c->customerState));
        h[customers].Point(go->transform().position());
        h[customers].Int(c->held());
        h[customers].Float(c->GetMoenyTotal());
      }
    }
  }
  // Without a desk this part keeps the hasher's starting value, so two runs that both lack one
  // still match.
  if (GameManager* gm = GameManager::instance.get(); gm && gm->checkoutDesk) {
    const Till& till = gm->checkoutDesk->till();
    for (float amount : {till.total(), till.received(), till.change(), till.given()})
      h[desk].Float(amount);
    h[desk].Int(static_cast<int64_t>(gm->checkoutDesk->ProductsOnDesk().size()));
  }
  WorldChecksum sum;
  Hasher all;
  for (int i = 0; i < kPartCount; ++i) {
    sum.parts[i] = h[i].value();
    // Feeding the parts in order makes the total depend on which part holds which hash.
    all.Int(static_cast<int64_t>(sum.parts[i]));
  }
  sum.total = all.value();
  return sum;
}

std::string WorldChecksum::Hex(uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string s(16, '0');
  // Fills from the right, four bits a digit: 0x2f puts f at index 15, 2 at index 14 and leaves
  // zeros before them.
  for (int i = 15; i >= 0; --i, value >>= 4) s[i] = digits[value & 15];
  return s;
}

std::string WorldChecksum::Differences(const WorldChecksum& other) const {
  std::string out;
  for (int i = 0; i < kPartCount; ++i)
    if (parts[i] != other.parts[i]) {
      if (!out.empty()) out += ',';
      out += kPartNames[i];
    }
  return out;
}

}  // namespace cs
