#pragma once
// The player's aim controller: casts a short ray from the camera every frame, decides what is
// aimed at, highlights it and shows or hides the interact, throw, price and move-furniture
// buttons; the interact button dispatches to the aimed object's action. It also outlines the
// interactable objects near the player and knows whether the player is inside the store.
//
// Each player intent answers done or refused with the reason, and a refused intent changes
// nothing. The intents' steps live in classes of their own (AimButtons, BoxCarrying,
// ShelfStocking, DeskFocus, AdFurnitureOffer), each working on this controller.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Outcome.h"
#include "floor/AdFurnitureOffer.h"
#include "floor/AimButtons.h"
#include "floor/BoxCarrying.h"
#include "floor/DeskFocus.h"
#include "floor/FloorLinks.h"
#include "floor/ShelfStocking.h"
#include "platform/runtime/Task.h"
#include "platform/scene/GameObject.h"

namespace cs {

class Camera;
class Collider;

class PlayerInteract : public Component {
 public:
  static inline Ref<PlayerInteract> instance;
  // The features the aim controller and every object it aims at work with.
  FloorLinks links;

  int targetLayer = ~0;  // layers the aim ray can hit
  Ref<Camera> cam;
  float rayDistance = 2;
  float throwForce = 10;
  Ref<GameObject> uidrag;
  Ref<Collider> outlineCollider;
  Ref<Transform> placeHolder;  // carry point in front of the camera
  Ref<GameObject> pickedObject;
  int state = 0;
  int clickCounter = 0;
  Ref<GameObject> storePanel;
  bool enter = false;  // inside the store
  Ref<GameObject> newtarget;
  Ref<GameObject> oldtarget;
  Ref<GameObject> tutsTarget;
  bool picked = false;
  bool open = false;
  Ref<GameObject> colliderTo;
  bool deskOccupied = false;
  bool tutsInfo = false;
  bool customerEntered = false;
  std::vector<Ref<GameObject>> highlightedObjects;
  Ref<GameObject> obj;
  int i = 0;

  void Awake() override;
  void Update() override;

  void UpdateState() { state = pickedObject ? 1 : 0; }
  void ShootRayCast();
  // The aim step for what the ray hit this frame (null: nothing).
  void Aim(GameObject* hitObject);
  Outcome IntercatWithObject();

  // The nearby-outline trigger volume.
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void RemovingObjects();

  // Carrying boxes, throwing and the floor offers.
  Outcome PickUpObject();
  void PickupObjectAfterAd();
  Outcome OpenBox();
  Outcome CloseBox();
  Outcome ThrowPickedObject();
  void Through();
  void RemoveThisProduct();
  // The carried box's one record brought up to date (with `atPose`, where it is held now).
  void SaveCarriedBox(bool atPose);
  void FurnitureAfterAd();
  void PickFurnitureOnAd();
  // The move button: the aimed rack or fridge (or the one of the aimed shelf level) is carried.
  Outcome InteractFurniture();
  Task PlayerRotate(Ref<GameObject> target);
  void OnApplicationQuit() override;
  Outcome PlaceProducts();
  // Shelf stocking: the aimed level's last product back into the carried box (a take-back
  // button may call it).
  Outcome TakeBackPlacedProducts();
  Outcome OpenPurchasingPanel();
  Outcome ShowAdFurniture();

  // The desk (DeskFocus).
  Ref<Transform> camHolder;  // the camera's place on the player
  Outcome InteractDesk();
  void FocusCam();
  Outcome UnFocusCam();
  Task Unfocus();
  bool leavingDesk() const { return desk_.leaving(); }
  // What the aim ray from the camera meets now, or null.
  GameObject* CastAimRay();

 private:
  AimButtons buttons_{*this};
  BoxCarrying carrying_{*this};
  ShelfStocking stocking_{*this};
  DeskFocus desk_{*this};
  AdFurnitureOffer adFurniture_{*this};
};

}  // namespace cs
