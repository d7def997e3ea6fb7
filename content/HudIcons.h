#pragma once
// The game scene's buttons as a player sees them: each with an icon from the icon font, a short
// label beneath where the icon alone does not say it, and one rounded face; the guided run's
// pointers as arrows that bob; money, energy and level with their icons. One table, keyed by the
// button's name, applied to the HUD once it is built. The glyphs are painted after the window's
// first frame, so the start is not kept waiting; a headless run paints nothing.
#include <span>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs::content {

enum class IconPlace {
  button,  // above the button's short label, or alone in its middle
  value,   // at the left of a panel that shows an amount, the amount moved to its right
  behind,  // behind a badge's number, faint
};

struct HudIcon {
  const char* button;  // the object's name
  int codepoint;       // in the icon font (the names beside each are the font's own)
  const char* label;   // beneath the icon; empty where the icon says it alone
  IconPlace place = IconPlace::button;
};

std::span<const HudIcon> HudIconTable();
const HudIcon* FindHudIcon(std::string_view button);

// Where the icon font is, and the package that brings it.
inline constexpr const char* kIconFontPath =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
inline constexpr const char* kIconFontPackage = "fonts-material-design-icons-iconfont";

// Gives the button its icon child "<name>Icon" (and its label beneath) when the table names it.
void GiveIcon(GameObject& button);
// Every button, panel and pointer below the HUD's root that the table or the pointers' list
// names gets its icon, face or arrow.
void DressTheHud(Transform& hud);

// An icon image's glyph, painted into the HUD atlas once a window has drawn its first frame.
class IconGlyph : public Component {
 public:
  int codepoint = 0;
  Color ink = Color::black();
  void Update() override;
  bool painted() const { return painted_; }

 private:
  bool painted_ = false;
};

// A guided-run pointer: an arrow that bobs towards what it points at, drawn once a window has
// drawn its first frame.
class BobbingArrow : public Component {
 public:
  bool pointsDown = true;
  void Update() override;

 private:
  bool painted_ = false;
  bool placed_ = false;
  Vector2 rest_;
  float phase_ = 0;
};

}  // namespace cs::content
