#include "floor/PlayerInteract.h"

#include "core/DeskStaff.h"
#include "core/TutorialGuide.h"
#include "floor/FloorAccess.h"
#include "floor/FurniturePlacement.h"
#include "floor/InteractableObjects.h"
#include "floor/Outlines.h"
#include "floor/TutorialFlow.h"
#include "hud/UIManager.h"
#include "platform/input/Input.h"

namespace cs {

namespace {
using namespace floor_access;

bool ActiveObject(const Ref<GameObject>& go) {
  return go && go->activeInHierarchy();
}
void HideFurnitureButton() {
  WithHud([](UIManager& ui) {
    if (ui._interactFurniture) ui._interactFurniture->SetActive(false);
  });
}

void ShowFurnitureButton() {
  WithHud([](UIManager& ui) {
    if (ui._interactFurniture) ui._interactFurniture->SetActive(true);
  });
}

}  // namespace

void PlayerInteract::Awake() {
  if (!instance) instance = Ref<PlayerInteract>(this);
}

void PlayerInteract::Update() {
  UpdateState();
  // Nothing in the store is offered or pressed before the opening picture is closed.
  if (TutorialFlow::HoldsWorldInput()) {
    Aim(nullptr);
    return;
  }
  // At the desk the camera looks at the desk, not at what the player would aim at.
  if (deskOccupied || unfocusing_) return;
  ShootRayCast();
  // On a desktop, E presses the interact button while it is offered.
  if (Input::GetKeyDown(KeyCode::E) &&
      ActiveObject(UIManager::instance ? UIManager::instance->_interractButton : Ref<GameObject>()))
    (void)IntercatWithObject();
}

void PlayerInteract::ShootRayCast() {
  Aim(CastAimRay());
}

void PlayerInteract::Aim(GameObject* hitObject) {
  if (!hitObject) {
    if (InteractableObjects* t = Item(newtarget)) {
      t->UnInteract();
      newtarget = nullptr;
      WithHud([](UIManager& ui) { ui.HidePetPriceButton(); });
      HideFurnitureButton();
    }
    if (oldtarget) {
      if (InteractableObjects* t = Item(oldtarget)) t->UnInteract();
      HideFurnitureButton();
    }
    if (InteractableObjects* t = Item(tutsTarget); t && Tutorial()) t->UnInteract();
    WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
    return;
  }
  newtarget = Ref<GameObject>(hitObject);
  if (InteractableObjects* target = Item(newtarget)) Offers(*target, target->type);
  if (Tutorial()) return;
  TrackTarget();
}

void PlayerInteract::Offers(InteractableObjects& target, Type kind) {
  bool carrying = static_cast<bool>(pickedObject);
  TutorialGuide* guide = TutorialGuide::instance.get();

  // The price button.
  if (kind == Type::Shelf && !target.productPlacedShelf.empty()) {
    WithHud([&](UIManager& ui) {
      if (auto& first = target.productPlacedShelf.front()) ui.productName = first->name();
      // The guided run offers the price once its box has gone in the bin.
      if (!Tutorial() || (guide && guide->priceOffered)) ui.ShowPetPriceButton();
    });
  } else if (kind != Type::Shelf) {
    WithHud([](UIManager& ui) { ui.HidePetPriceButton(); });
  } else if (!carrying) {
    WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
    target.UnInteract();
  } else {
    WithHud([](UIManager& ui) { ui.HidePetPriceButton(); });
  }

  if (kind == Type::box && !carrying &&
      (!Tutorial() || (guide && !ActiveObject(guide->movingRightLeft) &&
                       !ActiveObject(guide->draggingRightLeft)))) {
    target.Interact();
    if (!target.isAdBox) {
      Transform& box = target.transform();
      if (box.childCount() > 2 && box.GetChild(2).gameObject().name() != "CanvasAd") {
        Transform& label = box.GetChild(2);
        label.gameObject().SetActive(true);
        if (label.childCount() > 3)
          if (auto* count = label.GetChild(3).gameObject().GetComponent<Text>())
            count->text = std::to_string(target.productPlacedBox.size());
      }
    }
  }
  if (kind == Type::desk && !carrying) {
    // A desk the hired cashier works offers nothing, not even the button left on from what was
    // aimed at before.
    if (!DeskStaff::CashierOnDuty() || target.shouldInteract) {
      target.Interact();
    } else {
      target.UnInteract();
      WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
    }
  }
  if (kind == Type::PC && !carrying) target.Interact();
  if (kind == Type::board) target.Interact();
  if (Tutorial() && kind == Type::Shelf) TutorialShelf(target);

  if (!Tutorial()) {
    bool moving = FurniturePlacement::instance && FurniturePlacement::instance->carrying();
    if ((kind != Type::Furniture && kind != Type::Shelf) || carrying || moving) {
      HideFurnitureButton();
    } else if (target.isAdFurniture) {
      WithHud([](UIManager& ui) { ui.ShowButtonInterract(); });
    } else {
      ShowFurnitureButton();
      WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
    }
    if (kind == Type::Ads) WithHud([](UIManager& ui) { ui.ShowButtonInterract(); });
  }
}

void PlayerInteract::TutorialShelf(InteractableObjects& target) {
  InteractableObjects* box = Item(pickedObject);
  bool carrying = static_cast<bool>(pickedObject);
  bool boxEmpty = !box || box->productPlacedBox.empty();
  if (carrying && boxEmpty) {
    WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
  } else if (carrying && open) {
    // Interact shows the interact button, and only from inside the store: a shelf seen through
    // the window is not offered.
    WithHud([](UIManager& ui) { ui.HideButtonThrow(); });
    target.Interact();
  } else if (!carrying) {
    WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
  } else {
    WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
    target.UnInteract();
  }
  if (!tutsTarget) tutsTarget = newtarget;
  if (tutsTarget->name() != newtarget->name()) {
    if (InteractableObjects* t = Item(tutsTarget)) {
      t->UnInteract();
      tutsTarget = newtarget;
    }
  }
  if (!tutsInfo && carrying && box && box->open) {
    WithHud([](UIManager& ui) {
      ui.ShowInformation();
      ui.InformationDetail("Place items");
    });
    tutsInfo = true;
  }
}

void PlayerInteract::TrackTarget() {
  bool carrying = static_cast<bool>(pickedObject);
  if (!oldtarget) oldtarget = newtarget;
  if (oldtarget->name() == newtarget->name()) {
    InteractableObjects* old = Item(oldtarget);
    if (old && old->type == Type::Shelf) {
      InteractableObjects* box = Item(pickedObject);
      bool boxEmpty = !box || box->productPlacedBox.empty();
      if (carrying && boxEmpty) {
        WithHud([](UIManager& ui) {
          ui.HideButtonInterract();
          ui.ShowButtonThrow();
        });
      } else if (carrying && open) {
        old->Interact();  // shows the interact button when the shelf is offered
        WithHud([](UIManager& ui) { ui.HideButtonThrow(); });
      } else if (!carrying) {
        WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
      } else {
        WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
        old->UnInteract();
        WithHud([](UIManager& ui) { ui.ShowButtonThrow(); });
      }
    } else if (carrying) {
      WithHud([](UIManager& ui) { ui.ShowButtonThrow(); });
    }
  } else if (InteractableObjects* old = Item(oldtarget)) {
    old->UnInteract();
    WithHud([](UIManager& ui) { ui.HidePetPriceButton(); });
    oldtarget = newtarget;
  }
}

Outcome PlayerInteract::IntercatWithObject() {
  ++clickCounter;
  InteractableObjects* target = Item(newtarget);
  if (!target) return Refused("nothing is aimed at");
  bool carrying = static_cast<bool>(pickedObject);
  switch (target->type) {
    case Type::box:
      return carrying ? ThrowPickedObject() : PickUpObject();
    case Type::Shelf:
      if (!carrying) return Refused("no box is carried");
      return PlaceProducts();
    case Type::desk:
      return InteractDesk();
    case Type::board:
      target->BoardInteract();
      return Outcome::Done();
    case Type::door:
      target->Open();
      return Outcome::Done();
    case Type::PC:
      return OpenPurchasingPanel();
    case Type::Ads:
      return ShowAdFurniture();
    default:
      return Refused("nothing to do with that");
  }
}

void PlayerInteract::RemovingObjects() {
  if (highlightedObjects.empty()) return;
  for (auto& o : highlightedObjects)
    if (o) SetOutline(*o, false);
  highlightedObjects.clear();
}

}  // namespace cs
