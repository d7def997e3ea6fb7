/*
 * Builds the developer overlay's frame text and panel, and hands both to the DeveloperOverlay
 * component that updates them.
 */
#include "content/HudDeveloper.h"

#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "hud/DeveloperOverlay.h"

namespace cs::content {

void BuildDeveloperHud(Transform& root) {
  auto& overlay = MakeWidget("developerOverlay", root, {{0, 0}, {1, 1}, {}, {}});
  auto& dev = overlay.AddComponent<DeveloperOverlay>();
  auto& panel = MakeImage("developerPanel", overlay.transform(),
                          {{0, 0}, {0, 0}, {230, 40}, {420, 60}}, palette::kPanel);
  dev.frameText =
      Ref<Text>(MakeText("developerFrame", panel.transform(), {{0, 0}, {1, 1}, {}, {}}, "", 30));
  dev.panel = Ref<GameObject>(panel.gameObject());
  // Takes the overlay's present state instead of starting hidden, so a HUD built while the view is
  // open shows the panel at once.
  panel.gameObject().SetActive(DeveloperOverlay::IsOpen());
}

}  // namespace cs::content
