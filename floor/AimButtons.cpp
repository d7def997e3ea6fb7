/*
 * Chooses the HUD buttons from the kind of object aimed at, what the player carries and whether
 * the guided run is on. Offers handles the current target and passes shelves in the guided run to
 * TutorialShelf, while TrackTarget compares the current target with the previous one. They share
 * their state through PlayerInteract, and newtarget must be set before TutorialShelf or
 * TrackTarget runs, since both dereference it untested.
 */
#include "floor/AimButtons.h"

#include "core/TutorialGuide.h"
#include "floor/FloorAccess.h"
#include "floor/FurniturePlacement.h"
#include "floor/InteractableObjects.h"
#include "floor/PlayerInteract.h"
#include "hud/UIManager.h"

namespace cs {

namespace {
using namespace floor_access;

}  // namespace

// The blocks run in sequence and do not exclude one another, so a later one has the last word on a
// button. For an Ads target outside the guided run, the price button is hidden first, then the
// furniture button, and the interact button is shown at the end.
void AimButtons::Offers(InteractableObjects& target, Type kind) {
  bool carrying = static_cast<bool>(aim_.pickedObject);
  TutorialGuide* guide = aim_.links.guide.get();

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

  // In the guided run a box answers only while neither movingRightLeft nor draggingRightLeft is
  // active, and not at all without a guide.
  if (kind == Type::box && !carrying &&
      (!Tutorial() || (guide && !ActiveObject(guide->movingRightLeft) &&
                       !ActiveObject(guide->draggingRightLeft)))) {
    target.Interact();
    if (!target.isAdBox) {
      Transform& box = target.transform();
      // The count label sits at child index 2, where a CanvasAd may stand instead and is left
      // alone. Each child count is tested before indexing, so a box with only two children simply
      // gets no label.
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
    if (target.OpenToPlayer()) {
      target.Interact();
    } else {
      target.UnInteract();
      WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
    }
  }
  if (kind == Type::PC && !carrying) target.Interact();
  // Unlike the box, desk and PC, a board also answers while something is carried.
  if (kind == Type::board) target.Interact();
  if (Tutorial() && kind == Type::Shelf) TutorialShelf(target);

  if (!Tutorial()) {
    // Placement keeps its own carrying state, so it is asked in addition to pickedObject.
    bool moving = aim_.links.placement && aim_.links.placement->carrying();
    if ((kind != Type::Furniture && kind != Type::Shelf) || carrying || moving) {
      ShowFurnitureButton(false);
    } else if (target.isAdFurniture) {
      WithHud([](UIManager& ui) { ui.ShowButtonInterract(); });
    } else {
      ShowFurnitureButton(true);
      WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
    }
    if (kind == Type::Ads) WithHud([](UIManager& ui) { ui.ShowButtonInterract(); });
  }
}

void AimButtons::TutorialShelf(InteractableObjects& target) {
  InteractableObjects* box = Item(aim_.pickedObject);
  bool carrying = static_cast<bool>(aim_.pickedObject);
  // True with empty hands too, which is why the branches below test it together with carrying.
  bool boxEmpty = !box || box->productPlacedBox.empty();
  if (carrying && boxEmpty) {
    WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
  } else if (carrying && aim_.open) {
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
  if (!aim_.tutsTarget) aim_.tutsTarget = aim_.newtarget;
  // Targets are compared by name, so going from one object to another of the same name counts as
  // staying put.
  if (aim_.tutsTarget->name() != aim_.newtarget->name()) {
    if (InteractableObjects* t = Item(aim_.tutsTarget)) {
      t->UnInteract();
      aim_.tutsTarget = aim_.newtarget;
    }
  }
  // tutsInfo latches, so the hint appears the first time an open box is brought to a shelf and is
  // not repeated by later calls.
  if (!aim_.tutsInfo && carrying && box && box->open) {
    WithHud([](UIManager& ui) {
      ui.ShowInformation();
      ui.InformationDetail("Place items");
    });
    aim_.tutsInfo = true;
  }
}

// While the aim stays on a target of the same name, the buttons are refreshed from what is
// carried. When it changes, this call only clears the old target and moves oldtarget on; the
// refresh for the new one comes with the next call.
void AimButtons::TrackTarget() {
  bool carrying = static_cast<bool>(aim_.pickedObject);
  if (!aim_.oldtarget) aim_.oldtarget = aim_.newtarget;
  if (aim_.oldtarget->name() == aim_.newtarget->name()) {
    InteractableObjects* old = Item(aim_.oldtarget);
    if (old && old->type == Type::Shelf) {
      InteractableObjects* box = Item(aim_.pickedObject);
      bool boxEmpty = !box || box->productPlacedBox.empty();
      // A carried box with nothing left in it cannot fill the shelf, so throwing replaces
      // interacting.
      if (carrying && boxEmpty) {
        WithHud([](UIManager& ui) {
          ui.HideButtonInterract();
          ui.ShowButtonThrow();
        });
      } else if (carrying && aim_.open) {
        old->Interact();  // shows the interact button when the shelf is offered
        WithHud([](UIManager& ui) { ui.HideButtonThrow(); });
      } else if (!carrying) {
        WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
      } else {
        // A stocked box that is not open cannot be unloaded here, but it can still be thrown.
        WithHud([](UIManager& ui) { ui.HideButtonInterract(); });
        old->UnInteract();
        WithHud([](UIManager& ui) { ui.ShowButtonThrow(); });
      }
    } else if (carrying) {
      WithHud([](UIManager& ui) { ui.ShowButtonThrow(); });
    }
  } else if (InteractableObjects* old = Item(aim_.oldtarget)) {
    old->UnInteract();
    WithHud([](UIManager& ui) { ui.HidePetPriceButton(); });
    aim_.oldtarget = aim_.newtarget;
  }
}

}  // namespace cs
