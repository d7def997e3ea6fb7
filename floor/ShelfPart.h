#pragma once
// What a shelf level is and does: the products on it in slot order, its slots, price tag and
// icon, whether it takes clothes, the products shoppers took from it unpaid; placing a product
// and its flight to the slot, the tag's price, and the keys and snapshot it comes back with.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/runtime/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class InteractableObjects;
class PriceBook;
class ProductLIst;
class StoreShelves;

class ShelfPart {
 public:
  // The level has taken its saved products back (1.5 s after it appeared).
  bool restored = false;
  std::vector<Ref<GameObject>> productPlacedShelf;
  std::vector<Ref<Transform>> productsPlaceHolderShelf;
  Ref<Text> priceTag;
  Ref<Image> icon;
  bool isClothShelf = false;
  std::string filePath;
  // Taken from this level by shoppers and not paid for yet (in a hand or scanned on the desk):
  // still this level's in its saved count, within its slots and while it is empty or holds their
  // line, so a run stopped at any moment brings them back. Paid for, they are gone; a visit that
  // ends unpaid puts them back (LentStock).
  std::vector<Ref<GameObject>> lentProducts;

  // Full when every slot holds a product.
  State LevelState() const;
  // The start of this level's settings keys: its name and rounded position.
  std::string KeyBase() const;
  bool Holds(const GameObject* product) const;

  // The product into the next free slot, flying there from where it is; false when no slot is
  // free (the product stays where it was).
  bool PlaceOnLevel(const Ref<GameObject>& product, float scale);
  // The flight to the slot; on landing the level is saved. A product taken off the level on its
  // way stops flying.
  Task Fly(Ref<GameObject> product, Ref<Transform> slot, float scale);
  // The tag shows the first product's picked price and the icon its sprite; an emptied level's
  // tag reads zero and keeps its icon until the next product line.
  void ShowPrice(const ProductLIst* catalog);
  // Price changes repaint the tag while the level is enabled, subscribed once.
  void FollowPrices(PriceBook& prices);
  void StopFollowingPrices();

  // What this level comes back with after a restart: its line (its first product's, or while it
  // is empty the line of its lent products, preferring the one it last named) and how many: the
  // products on it and those lent of that line, at most its slots.
  std::string SavedLine() const;
  int SavedCount() const;
  // The line last written under this level's keys.
  std::string NamedLine() const;
  // A shopper takes the level's last product: off the shelf, lent until paid for or returned.
  void Lend(const Ref<GameObject>& product);
  // A lent product paid for at the desk.
  void Sold(const GameObject* product);
  // The saved line and count put back on the level (after the tutorial only). A level under the
  // same key as one registered before it (an older save) starts empty.
  void RestoreLevel(const StoreShelves* shelves, const PriceBook* prices);
  // The line and count under the level's keys, unless another level registered before it owns
  // that key.
  void SaveLevelKeys(const StoreShelves* shelves) const;
  // The snapshot file: what stands on the level, with each product's pose.
  void SaveSnapshot() const;
  void LoadSnapshot(const PriceBook* prices);

 protected:
  ShelfPart() = default;

 private:
  InteractableObjects& self();
  const InteractableObjects& self() const;
  // Another level registered before this one under the same key.
  const InteractableObjects* EarlierUnderKey(const StoreShelves* shelves,
                                             const std::string& base) const;
  Ref<PriceBook> followed_;
};

}  // namespace cs
