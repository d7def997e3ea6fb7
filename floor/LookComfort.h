#pragma once
// Applies the player's look and reading settings to the game: the mouse's turn speed to the look
// surface, inverted vertical look to the look drag, the field of view to the camera's zoom, the
// HUD size to the HUD canvas and the high-contrast colours to every shelf's price tag. It applies
// them when the game starts and again in the frame after any change.
#include "floor/UI_Drag_New.h"
#include "floor/Zoom.h"
#include "platform/ui/LookSurface.h"
#include "platform/ui/RectTransform.h"

namespace cs {

class LookComfort : public Component {
 public:
  Ref<LookSurface> surface;
  Ref<UI_Drag_New> drag;
  Ref<Zoom> zoom;
  Ref<Canvas> hud;
  // The HUD's area: the safe area, less the banner's strip while it shows.
  Ref<SafeArea> hudArea;
  // The HUD canvas's reference size at 100 %.
  Vector2 hudReference{1920, 1080};
  // The canvas units the safe area must hold whatever the HUD size: the computer store's panel
  // and the top bar's two ends. A size the screen cannot hold grows the HUD only as far as it can.
  Vector2 hudRoom{1700, 1060};

  // The reference size the HUD is laid out on for a HUD size in percent, on a screen of that
  // many pixels whose safe area is `safe` pixels.
  Vector2 HudReference(int percent, Vector2 screen, Vector2 safe) const;

  void Start() override { Apply(); }
  void Update() override;
  void Apply();

  // A price tag's colours: black on white, or yellow on black in high contrast. `price` is the
  // tag's text; its sibling "background" is the card behind it.
  static void PaintTag(Text& price, bool contrast);

 private:
  Vector2 SafeSize() const;
  int applied_ = -1;
  Vector2 screenApplied_, safeApplied_;
};

}  // namespace cs
