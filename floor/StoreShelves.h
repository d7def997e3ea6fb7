#pragma once
// The store's racks and fridges (each with a ShelfManager): the built-in ones and every piece
// bought or restored since. Each unit's levels follow the price book's price notices.
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace cs {

class PriceBook;

class StoreShelves : public Component {
 public:
  static inline Ref<StoreShelves> instance;
  // The features it works with, wired by the game controller.
  Ref<PriceBook> prices;

  std::vector<Ref<GameObject>> shelfes;

  void Awake() override { instance = Ref<StoreShelves>(this); }

  // Registers a unit once (its name cleaned) and subscribes its levels to price notices.
  void AddtoShelves(GameObject* unit);
  static void CleanShelfName(GameObject* obj);
  // The guided run starts from empty shelves: every level is emptied and saved so.
  void ClearingData();
  // A guided run also forgets every shelf key in the settings store, of racks standing here or
  // not, so nothing of an abandoned attempt turns up in the first normal run.
  static void ForgetAllShelfKeys();
  // The first level, in the order the units were registered, of an active unit other than
  // `exceptUnit` whose contents are kept under the key base; null when none.
  class InteractableObjects* FirstLevelKeyedAs(const std::string& base,
                                               const GameObject* exceptUnit = nullptr) const;
  // The first unit's level at `index`, or null.
  class InteractableObjects* FirstUnitLevel(size_t index) const;
  // Whether any level of any unit holds a product.
  bool AnyLevelStocked() const;
  // Switches every registered unit's own interactable (moving furniture) on or off.
  void SetFurnitureWork(bool on);
};

}  // namespace cs
