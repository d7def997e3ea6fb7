#pragma once
// One component for every interactable world object: boxes, shelf levels, the desk, the sign
// board, doors, furniture, the computer and advertisement offers. Its kind selects the part whose
// fields and steps apply; each part holds what one kind is (a shelf level also uses the furniture
// part, through which its rack is moved).
#include <optional>
#include <string>

#include "core/Enums.h"
#include "core/WorldFiles.h"
#include "floor/AdOfferPart.h"
#include "floor/BoardPart.h"
#include "floor/BoxPart.h"
#include "floor/DeskPart.h"
#include "floor/FurniturePart.h"
#include "floor/Interactable.h"
#include "floor/ShelfPart.h"
#include "platform/runtime/Task.h"
#include "platform/scene/GameObject.h"

namespace cs {

class InteractableObjects : public Component,
                            public Interactable,
                            public BoxPart,
                            public ShelfPart,
                            public FurniturePart,
                            public DeskPart,
                            public BoardPart,
                            public AdOfferPart {
 public:
  Type type = Type::box;
  State state = State::empty;
  Ref<GameObject> highLight;  // shown while offered; optional
  int counter = 0;            // tutorial: customers who paid at the desk
  // The world-file entry this box or bought piece was last saved as (unset: none known), so that
  // picking it up or moving it forgets that entry and not another one of the same name.
  std::optional<InstantiatedObjectData> savedRecord;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void Interact() override;
  void UnInteract() override;
  void Open() override;
  void Close() override;
  Transform* GetTransform() override { return camPoseCashier.get(); }
  Type GetInteractableType() const override { return type; }
  State GetInteractableState();
  void OpenBox();
  void CloseBox();

  // Shelf stocking and price tags.
  void UpdateProductPrice();
  // Stocking by hand: a product flies from the carried box to this level's next free slot, or
  // goes back from a level into this box. The two placing steps answer false when they refuse
  // (the box is closed, or no slot is free) and then leave the product where it was.
  bool PlaceTheProductOnTheShelf(Ref<GameObject> product, float val);
  Task MoveToShelf(Ref<GameObject> obj, Ref<Transform> obj1, float val);
  bool PlaceTheProductOnTheBox(Ref<GameObject> product);
  // Shelf persistence and box filling.
  void LoadAndGenerateProduct();
  // A shelf level's keys: the line and count it comes back with (what stands on it and what
  // shoppers took from it unpaid, see SavedCount), and the shoppers' unpaid products no level
  // can count (LentStock::SaveHeldStock). A box's keys (never read back).
  void SaveProducts();
  std::string LoaldProductName();
  void SaveShelfData();
  void LoadShelfData();
  Task SavingData();
  // Store front.
  void CloseTheStore();
  void BoardInteract();
  void OpenTheStore();

 private:
  void checkingAvailability();
};

}  // namespace cs
