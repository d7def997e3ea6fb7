/*
 * Keeps one shelf level's stock: products fly in from a box, shoppers borrow them, and the result
 * is saved and rebuilt in a later run. The list of placed products drives all of it, since its
 * size is the index of the next free slot and a flight goes on only while the product is listed.
 * Stock is stored in two forms, a line and count under settings keys and a snapshot file with each
 * pose; both are rebuilt from price book templates looked up by name. Scene work such as
 * coroutines, transforms and saving goes through self(), the object this part belongs to.
 */
#include "floor/ShelfPart.h"

#include <algorithm>
#include <cstdint>

#include "catalog/PriceBook.h"
#include "catalog/ProductLIst.h"
#include "catalog/ProductName.h"
#include "core/SoundManager.h"
#include "core/StoredKeys.h"
#include "core/WorldStorage.h"
#include "floor/InteractableObjects.h"
#include "floor/LookComfort.h"
#include "floor/ShelfKeys.h"
#include "floor/StoreShelves.h"
#include "hud/ComfortSettings.h"
#include "platform/animation/Animator.h"
#include "platform/log/Debug.h"
#include "platform/render/ParticleBurst.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Format.h"

namespace cs {

namespace {

constexpr float kFlightSpeed = 10;  // scene units per second
// Within this distance a flight counts as landed and the product is snapped onto the slot.
constexpr float kArrived = 0.01f;

// Clamped before narrowing, so an oversized count cannot wrap to a negative number.
int Count(size_t n) {
  return static_cast<int>(std::min<size_t>(n, INT32_MAX));
}

// The list must not be empty; a lost first product gives an empty name.
std::string FirstName(const std::vector<Ref<GameObject>>& products) {
  return products.front() ? products.front()->name() : std::string();
}

// Only a null slot falls back to the other transform; i itself must be within the list.
Vector3 SlotPosition(const std::vector<Ref<Transform>>& slots, size_t i, Transform& fallback) {
  return slots[i] ? slots[i]->position() : fallback.position();
}

const Template* ProductTemplate(const PriceBook* prices, const std::string& name) {
  return prices ? prices->ProductTemplate(name) : nullptr;
}

// A few bright specks where a product lands, gone by themselves.
void PlacingParticle(Vector3 at) {
  auto& effect = GameObject::Create("placingParticle");
  effect.transform().SetPosition(at);
  auto& burst = effect.AddComponent<ParticleBurst>();
  burst.count = 14;
  burst.speed = 1.4f;
  burst.lifetime = 0.45f;
  burst.size = 0.04f;
  burst.destroyWhenDone = true;
  burst.Play();
}

}  // namespace

// The cast is unchecked: it holds only while every ShelfPart is the base of an
// InteractableObjects.
InteractableObjects& ShelfPart::self() {
  return static_cast<InteractableObjects&>(*this);
}

const InteractableObjects& ShelfPart::self() const {
  return static_cast<const InteractableObjects&>(*this);
}

// There is no state in between: 3 products in 8 slots still read as empty, meaning there is room.
// A level without slots reads as full, so nothing can be placed on it.
State ShelfPart::LevelState() const {
  return productPlacedShelf.size() >= productsPlaceHolderShelf.size() ? State::full : State::empty;
}

std::string ShelfPart::KeyBase() const {
  return ShelfKeyBase(self().gameObject().name(), self().transform().position());
}

// Compares objects, not names, so two products of one line are told apart.
bool ShelfPart::Holds(const GameObject* product) const {
  return product && std::any_of(productPlacedShelf.begin(), productPlacedShelf.end(),
                                [&](const Ref<GameObject>& p) { return p.get() == product; });
}

bool ShelfPart::PlaceOnLevel(const Ref<GameObject>& product, float scale) {
  size_t index = productPlacedShelf.size();
  if (!product || index >= productsPlaceHolderShelf.size()) return false;
  // Listed before the flight starts, because Fly ends as soon as the level does not hold the
  // product. The index was taken before this, so with 3 products present the new one gets slot 3,
  // the fourth.
  productPlacedShelf.push_back(product);
  if (PriceBook::IsClothing(CleanProductName(product->name())))
    if (auto* animator = product->GetComponentInChildren<Animator>(true)) {
      // Unfolded for the shelf, as it was folded for the box.
      animator->Play("shirt_Open");
      animator->Play("pent_Open");
    }
  self().StartCoroutine(self().MoveToShelf(product, productsPlaceHolderShelf[index], scale));
  product->transform().SetParent(&self().transform());
  product->transform().SetLocalScale(Vector3::one() * scale);
  PlaySound(&SoundManager::throwSound, "Sound Manager creating error in Placing");
  return true;
}

Task ShelfPart::Fly(Ref<GameObject> product, Ref<Transform> slot, float scale) {
  // A product taken off the shelf while still on its way (back into the box, or by a customer)
  // stops flying: it belongs to wherever it went.
  while (Holds(product.get())) {
    Transform& t = product->transform();
    // Read again each frame, so the flight follows a slot that moves; without a slot it heads for
    // the level's own position.
    Vector3 to = slot ? slot->position() : self().transform().position();
    if (Vector3::Distance(t.position(), to) <= kArrived) {
      t.SetPosition(to);
      t.SetLocalRotation(Quaternion::identity());
      PlacingParticle(t.position());
      t.SetLocalScale(Vector3::one() * scale);
      self().SaveProducts();
      co_return;
    }
    float dt = Time::deltaTime();
    // MoveTowards does not overshoot: at 0.02 s a frame the step is 0.2 units, and the last,
    // shorter step ends on the slot, where the next pass lands it.
    t.SetPosition(Vector3::MoveTowards(t.position(), to, dt * kFlightSpeed));
    // A 0.02 s frame closes a fifth of the remaining gap in scale, and the cap keeps a frame over
    // 0.1 s from going past the target. Easing like this may stop short, so landing sets the scale
    // outright.
    t.SetLocalScale(Vector3::Lerp(t.localScale(), Vector3::one() * scale, std::min(dt * 10, 1.f)));
    co_await NextFrame();
  }
}

void ShelfPart::ShowPrice(const ProductLIst* catalog) {
  if (priceTag) LookComfort::PaintTag(*priceTag, ComfortSettings::ContrastTags());
  if (productPlacedShelf.empty()) {
    if (priceTag) priceTag->text = " 0 $";
    return;
  }
  // With the first product lost there is no line to look up, so the tag and icon stay as they
  // were.
  if (!productPlacedShelf.front()) return;
  std::string name = CleanProductName(productPlacedShelf.front()->name());
  if (priceTag) priceTag->text = FormatMoney(catalog ? catalog->GetProductPickedPrice(name) : 0);
  if (icon && catalog) icon->sprite = catalog->GetProductSprite(name);
}

// While a book is followed, further calls change nothing, even with another book. Remembering it
// lets the handler be removed from the same book it was added to.
void ShelfPart::FollowPrices(PriceBook& prices) {
  if (followed_) return;
  prices.UpdatePrice += Bind(&self(), &InteractableObjects::UpdateProductPrice);
  followed_ = Ref<PriceBook>(prices);
}

void ShelfPart::StopFollowingPrices() {
  if (PriceBook* prices = followed_.get())
    prices->UpdatePrice -= Bind(&self(), &InteractableObjects::UpdateProductPrice);
  followed_ = nullptr;
}

// With milk and then bread lent from an empty level, the answer is bread if the keys last named
// bread, otherwise milk; with nothing placed or lent it is an empty string.
std::string ShelfPart::SavedLine() const {
  if (!productPlacedShelf.empty()) return FirstName(productPlacedShelf);
  std::string named = NamedLine();
  std::string first;
  for (const Ref<GameObject>& p : lentProducts) {
    if (!p) continue;
    if (p->name() == named) return named;
    if (first.empty()) first = p->name();
  }
  return first;
}

// With 8 slots, 6 products placed and 3 lent of the same line, the sum of 9 is cut to 8. Products
// actually on the level are never cut, even if they outnumber the slots.
int ShelfPart::SavedCount() const {
  std::string line = SavedLine();
  size_t n = productPlacedShelf.size();
  for (const Ref<GameObject>& p : lentProducts)
    if (p && p->name() == line) ++n;
  return Count(std::min(n, std::max(productsPlaceHolderShelf.size(), productPlacedShelf.size())));
}

std::string ShelfPart::NamedLine() const {
  return SavedShelfLine(KeyBase());
}

// Leaving the placed list also ends a flight still under way; a product already off the level is
// simply recorded as lent.
void ShelfPart::Lend(const Ref<GameObject>& product) {
  auto on = std::find(productPlacedShelf.begin(), productPlacedShelf.end(), product);
  if (on != productPlacedShelf.end()) productPlacedShelf.erase(on);
  lentProducts.push_back(product);
}

// Entries whose product is gone are swept out in the same pass.
void ShelfPart::Sold(const GameObject* product) {
  std::erase_if(lentProducts, [&](const Ref<GameObject>& p) { return !p || p.get() == product; });
}

// Null means this level may use the key: either it is the first one registered or there is no
// registry to ask.
const InteractableObjects* ShelfPart::EarlierUnderKey(const StoreShelves* shelves,
                                                      const std::string& base) const {
  const InteractableObjects* first = shelves ? shelves->FirstLevelKeyedAs(base) : nullptr;
  return first == &self() ? nullptr : first;
}

void ShelfPart::RestoreLevel(const StoreShelves* shelves, const PriceBook* prices) {
  // The tutorial stocks its own shelves from nothing.
  if (stored::Get(stored::kTutorialDone) != 1) return;
  std::string base = KeyBase();
  int count = SavedShelfCount(base);
  if (count <= 0) return;
  // Two levels that round to the same key (saved before such poses were refused) held one set of
  // products between them: it goes back to the level registered first, and only there. Nothing is
  // written here; the keys change only once one of the two is stocked or moved.
  if (const InteractableObjects* first = EarlierUnderKey(shelves, base)) {
    auto owner = [](const InteractableObjects& level) {
      return (level.furnitureShelf ? level.furnitureShelf->name() + "/" : std::string()) +
             level.gameObject().name();
    };
    Debug::LogWarningf(
        "{} and {} share the saved key {}: its products go back to {}; {} starts "
        "empty",
        owner(*first), owner(self()), base, owner(*first), owner(self()));
    return;
  }
  const Template* t = ProductTemplate(prices, NamedLine());
  if (!t) return;
  Transform& at = self().transform();
  size_t n = std::min(static_cast<size_t>(count), productsPlaceHolderShelf.size());
  // Products already present count towards the total: with 5 saved and 2 standing, 3 are added.
  while (productPlacedShelf.size() < n) {
    size_t slot = productPlacedShelf.size();
    GameObject& p =
        Instantiate(*t, SlotPosition(productsPlaceHolderShelf, slot, at), Quaternion::identity());
    p.transform().SetParent(&at);
    // Named after its template, so the next save writes a name the price book can find again.
    p.SetName(t->name);
    p.transform().SetLocalScale(Vector3::one());
    p.transform().SetLocalRotation(Quaternion::identity());
    productPlacedShelf.emplace_back(p);
  }
}

void ShelfPart::SaveLevelKeys(const StoreShelves* shelves) const {
  std::string base = KeyBase();
  // Writing here would overwrite the count of the level that owns the key.
  if (EarlierUnderKey(shelves, base)) return;
  int count = SavedCount();
  // An emptied shelf keeps naming its last product line; its count of 0 is what counts.
  if (count > 0) SaveShelfLine(base, SavedLine());
  SaveShelfCount(base, count);
}

void ShelfPart::SaveSnapshot() const {
  ShelfData data;
  data.shelfName = self().gameObject().name();
  data.position = self().transform().position();
  for (const Ref<GameObject>& p : productPlacedShelf)
    if (p)
      data.products.push_back({p->name(), p->transform().position(), p->transform().localScale(),
                               p->transform().rotation()});
  WriteWorldFile(filePath, WriteShelfData(data));
}

// Adds to whatever already stands on the level, at the saved poses instead of the slots. A name
// the price book does not know is skipped without using up room.
void ShelfPart::LoadSnapshot(const PriceBook* prices) {
  std::optional<ShelfData> data = LoadWorldFile(filePath, ReadShelfData);
  if (!data) return;
  for (const ProductData& saved : data->products) {
    // The snapshot may come from a larger shelf; this one takes no more than its slots.
    if (productPlacedShelf.size() >= productsPlaceHolderShelf.size()) break;
    const Template* t = ProductTemplate(prices, saved.productName);
    if (!t) continue;
    GameObject& p = Instantiate(*t, saved.position, saved.rotation);
    p.transform().SetParent(&self().transform());
    p.SetName(t->name);
    p.transform().SetLocalScale(saved.scale);
    productPlacedShelf.emplace_back(p);
  }
}

}  // namespace cs
