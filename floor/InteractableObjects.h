#pragma once
// One component for every interactable world object: boxes, shelf levels, the desk, the sign
// board, doors, furniture, the computer and advertisement offers. Its kind selects the fields and
// behaviours that apply.
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/WorldFiles.h"
#include "floor/Interactable.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/runtime/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Widgets.h"

namespace cs {

class Collider;

class InteractableObjects : public Component, public Interactable {
 public:
  Type type = Type::box;
  State state = State::empty;
  Ref<GameObject> highLight;  // shown while offered; optional
  int counter = 0;            // tutorial: customers who paid at the desk

  // Box kind.
  std::vector<Ref<GameObject>> productPlacedBox;
  std::vector<Ref<Transform>> productsPlaceHolderBox;
  const Template* _mainProduct = nullptr;
  Ref<ClipPlayer> anim;  // clips "Open" and "Close" for the lid
  bool open = false;
  bool isAdBox = false;
  Ref<Text> adsRemainingTimeText;
  // The box has had its fill (1.5 s after it appeared); until then its record counts what it is
  // still to be filled with.
  bool filled = false;

  // Shelf kind.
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

  // Furniture and Shelf kinds.
  Ref<GameObject> furnitureShelf;
  const Template* highlightObject = nullptr;
  Ref<GameObject> mainObject;
  Ref<GameObject> mainCollider;
  float zExtended = 0;
  float forPos = 2;
  bool isBuiltIn = false;
  bool isAdFurniture = false;
  Ref<Text> adsRemainingTimeTextFur;
  Ref<GameObject> adsCollider;
  bool toRemove = false;
  std::vector<Ref<GameObject>> priceTags;
  std::vector<Ref<Collider>> colliders;
  Ref<Transform> player;
  Ref<Transform> holder;
  Ref<GameObject> highlighted;
  bool carried = false, instantiated = false, captured = false;
  Vector3 rot;

  // Desk kind.
  Ref<Transform> camPoseCashier;
  Ref<GameObject> cardOnCashier;
  bool shouldInteract = false;  // the player may take the desk while a cashier works it

  // Board kind.
  Ref<Animator> animatorDoor;
  Ref<GameObject> openBoard;
  Ref<GameObject> closeBoard;

  // Advertisement kind.
  Ref<GameObject> AssociateFurniture;
  const Template* InstantiatingFurniture = nullptr;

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
  // What this level comes back with after a restart: its line (its first product's, or while it
  // is empty the line of its lent products, preferring the one it last named) and how many: the
  // products on it and those lent of that line, at most its slots.
  std::string SavedLine() const;
  int SavedCount() const;
  // A shopper takes the level's last product: off the shelf, lent until paid for or returned.
  void Lend(const Ref<GameObject>& product);
  // A lent product paid for at the desk.
  void Sold(const GameObject* product);
  std::string LoaldProductName();
  void SaveShelfData();
  void LoadShelfData();
  Task SavingData();
  // The world-file entry this box or bought piece was last saved as (unset: none known), so that
  // picking it up or moving it forgets that entry and not another one of the same name.
  std::optional<InstantiatedObjectData> savedRecord;
  // A box restored from the world file fills with its own saved quantity; unset, it takes the
  // controller's generateQuantity when it fills. Either is capped at the box's slots.
  std::optional<int> fillQuantity;
  // Store front.
  void CloseTheStore();
  void BoardInteract();
  void OpenTheStore();

 private:
  void checkingAvailability();
  void CollectColliders();
  bool subscribed_ = false;
};

}  // namespace cs
