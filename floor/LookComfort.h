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
  // The HUD canvas's reference size at 100 %.
  Vector2 hudReference{1920, 1080};

  void Start() override { Apply(); }
  void Update() override;
  void Apply();

  // A price tag's colours: black on white, or yellow on black in high contrast. `price` is the
  // tag's text; its sibling "background" is the card behind it.
  static void PaintTag(Text& price, bool contrast);

 private:
  int applied_ = -1;
};

}  // namespace cs
