/*
 * Builds the furniture buttons at the lower right and the strip that says why a spot is refused.
 * Everything is created hidden and handed over by reference: the move button to UIManager, the
 * turn, put-down and put-back buttons and the reason strip to FurniturePlacement. Presses on the
 * move button go to the player, those on the other four to the placement.
 */
#include "content/HudFurniture.h"

#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "floor/FurniturePlacement.h"
#include "floor/PlayerInteract.h"
#include "hud/UIManager.h"

namespace cs::content {

namespace {

// `at` is measured from the screen's bottom right corner, so x is negative and y positive.
IntentButton& Hidden(Transform& root, const char* name, Vector2 at, const char* label) {
  auto& b = MakeButton(name, root, {{1, 0}, {1, 0}, at, {190, 150}}, label, palette::kButton);
  b.gameObject().SetActive(false);
  return b;
}

}  // namespace

void BuildFurnitureHud(Transform& root, UIManager& ui, FurniturePlacement& placement) {
  auto& move = Hidden(root, "_interactFurniture", {-390, 440}, "Move");
  // The player is read at each press: the HUD is built before the player's object wakes.
  BindIntent(move, []() -> std::optional<Outcome> {
    if (!PlayerInteract::instance) return std::nullopt;
    return PlayerInteract::instance->InteractFurniture();
  });
  ui._interactFurniture = Ref<GameObject>(move.gameObject());
  auto& right = Hidden(root, "moveFurnitureRight", {-170, 560}, "Turn R");
  auto& left = Hidden(root, "moveFurnitureLeft", {-390, 560}, "Turn L (shift R)");
  auto& release = Hidden(root, "_releaseButton", {-170, 330}, "Put down (Enter)");
  auto& cancel = Hidden(root, "_cancelMoveButton", {-390, 330}, "Put back (Esc)");
  // One Ref serves all four bindings, so they act on the same placement that receives the button
  // references below.
  Ref<FurniturePlacement> moved(placement);
  BindIntent(right, moved, &FurniturePlacement::RotateRight);
  BindIntent(left, moved, &FurniturePlacement::RotateLeft);
  BindIntent(release, moved, &FurniturePlacement::Release);
  BindIntent(cancel, moved, &FurniturePlacement::Cancel);
  placement.moveFurnitureRight = Ref<GameObject>(right.gameObject());
  placement.moveFurnitureLeft = Ref<GameObject>(left.gameObject());
  placement._releaseButton = Ref<GameObject>(release.gameObject());
  placement._cancelMoveButton = Ref<GameObject>(cancel.gameObject());
  // At the bottom of the screen, under the marker, while it is red.
  auto& reason = MakeImage("_placementReason", root, {{0.5f, 0}, {0.5f, 0}, {0, 110}, {560, 90}},
                           palette::kPanel);
  // The text and its backing are stored separately: one to write the reason, the other to show or
  // hide the whole strip.
  placement.placementReasonText = Ref<Text>(
      MakeText("placementReasonText", reason.transform(), {{0, 0}, {1, 1}, {}, {-20, 0}}, "", 26));
  placement._placementReason = Ref<GameObject>(reason.gameObject());
  // The text is a child of the strip, so hiding the strip hides both.
  reason.gameObject().SetActive(false);
}

}  // namespace cs::content
