/*
 * Builds the buttons for acting on what the player aims at or carries, each one hidden at first.
 * Five are bound here to a method of the player through one shared reference; the price and leave
 * buttons get no action here.
 */
#include "content/HudAimButtons.h"

#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "floor/PlayerInteract.h"
#include "floor/TakeBackButton.h"
#include "hud/UIManager.h"

namespace cs::content {

namespace {

const Color kButton = palette::kButton;

// Hidden until the aim offers what it does.
IntentButton& Hidden(Transform& root, const char* name, Vector2 at, const char* label,
                     Color color = kButton) {
  // The anchor is the lower right corner, so a negative x in `at` moves the button left and a
  // positive y moves it up.
  auto& b = MakeButton(name, root, {{1, 0}, {1, 0}, at, {190, 190}}, label, color);
  b.gameObject().SetActive(false);
  return b;
}

// Its first child is the guided run's pointer at it, shown only in the tutorial; the label comes
// after it.
void PointedAtInTheGuidedRun(IntentButton& button) {
  auto& hint = MakeImage("openBoxHint", button.transform(),
                         {{0.5f, 1}, {0.5f, 1}, {0, 45}, {60, 60}}, palette::kWarning);
  // MakeButton has already added the label, so the hint starts as the second child and has to be
  // moved ahead of it.
  hint.transform().SetAsFirstSibling();
  hint.gameObject().SetActive(false);
}

}  // namespace

IntentButton& BuildAimButtons(Transform& root, GameObject& canvas, UIManager& ui,
                              PlayerInteract& player) {
  Ref<PlayerInteract> aim(player);
  auto& interact = Hidden(root, "_interractButton", {-170, 330}, "Use");
  BindIntent(interact, aim, &PlayerInteract::IntercatWithObject);
  ui._interractButton = Ref<GameObject>(interact.gameObject());
  auto& toss = Hidden(root, "_throwButton", {-390, 220}, "Throw", Color::FromBytes(240, 140, 90));
  BindIntent(toss, aim, &PlayerInteract::ThrowPickedObject);
  ui._throwButton = Ref<GameObject>(toss.gameObject());
  // Sits 230 above the use button (560 against 330); with both 190 high, that leaves a gap of 40.
  // It goes back to the caller without an intent.
  auto& price = Hidden(root, "priceButton", {-170, 560}, "Price", palette::kGo);
  ui.priceButton = Ref<GameObject>(price.gameObject());
  auto& openBox = Hidden(root, "_openBoxButton", {-610, 220}, "Open");
  BindIntent(openBox, aim, &PlayerInteract::OpenBox);
  PointedAtInTheGuidedRun(openBox);
  ui._openBoxButton = Ref<GameObject>(openBox.gameObject());
  auto& closeBox = Hidden(root, "_closeBoxButton", {-610, 440}, "Close");
  BindIntent(closeBox, aim, &PlayerInteract::CloseBox);
  ui._closeBoxButton = Ref<GameObject>(closeBox.gameObject());
  // The desk's leave answers once the desk's own panels are built.
  ui._leaveButton =
      Ref<GameObject>(Hidden(root, "_leaveButton", {-170, 330}, "Leave").gameObject());
  // `ui` gets no reference to this button; the watcher added to the canvas holds it instead.
  auto& takeBack = Hidden(root, "takeBackButton", {-390, 670}, "Take");
  BindIntent(takeBack, aim, &PlayerInteract::TakeBackPlacedProducts);
  canvas.AddComponent<TakeBackButton>().button = Ref<GameObject>(takeBack.gameObject());
  return price;
}

}  // namespace cs::content
