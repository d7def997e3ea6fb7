// The splash: the game's name over the shop's picture for a few seconds, then the main menu, or
// the store itself on the very first launch.
#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "content/MenuArt.h"
#include "content/Scenes.h"
#include "core/SceneFlow.h"

namespace cs::content {

void BuildSplashScene() {
  auto& canvas = MakeCanvas("SplashCanvas", {1920, 1080});
  Transform& root = canvas.transform();
  auto& backdrop = MakeImage("splashBackdrop", root, {{0, 0}, {1, 1}, {}, {}}, Color::white());
  backdrop.sprite = TitleBackdrop();
  backdrop.raycastTarget = false;
  auto& band = MakeImage("splashBand", root, {{0, 0.5f}, {1, 0.5f}, {0, 60}, {0, 260}},
                         Color::FromBytes(20, 26, 36, 170));
  band.raycastTarget = false;
  MakeText("splashTitle", band.transform(), {{0, 0.35f}, {1, 1}, {}, {}}, "Corner Shop", 120,
           palette::kButton)
      .bold = true;
  MakeText("splashTagline", band.transform(), {{0, 0}, {1, 0.4f}, {}, {}},
           "your own little store on the corner", 40);
  canvas.AddComponent<SplashScene>();
}

}  // namespace cs::content
