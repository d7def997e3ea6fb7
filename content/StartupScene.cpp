/*
 * Builds the start-up screen: a plain background, the component that runs the consent step, and a
 * dialog with two buttons that report the answer to it. The dialog is assembled in full, handed to
 * the component and then hidden, so it stays out of sight until something activates it. Other code
 * reaches the component by looking the canvas up by name.
 */
#include "content/StartupScene.h"

#include "content/AdServices.h"
#include "content/HudBuilder.h"
#include "content/HudPalette.h"
#include "platform/scene/SceneManager.h"
#include "services/ConsentStartup.h"

namespace cs::content {

namespace {
// Building and lookup share this name; if they differed, StartupConsent would return null.
constexpr const char* kCanvas = "StartupCanvas";
}  // namespace

ConsentStartup* StartupConsent() {
  GameObject* canvas = GameObject::Find(kCanvas);
  return canvas ? canvas->GetComponent<ConsentStartup>() : nullptr;
}

void BuildStartupScene() {
  EnsureAdServices();
  auto& canvas = MakeCanvas(kCanvas, {1920, 1080});
  Transform& root = canvas.transform();
  MakeImage("startupBackground", root, {{0, 0}, {1, 1}, {}, {}}, Color::FromBytes(20, 26, 36));
  auto& startup = canvas.AddComponent<ConsentStartup>();

  auto& dialog = MakeImage("consentDialog", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1200, 560}},
                           palette::kPanel);
  MakeText("consentTitle", dialog.transform(), {{0, 0.72f}, {1, 1}, {}, {}},
           "Advertisements in Corner Shop", 52, palette::kButton);
  MakeText("consentMessage", dialog.transform(), {{0.05f, 0.35f}, {0.95f, 0.72f}, {}, {}},
           "The game shows advertisements. May they be chosen for you? If you decline, you "
           "still see advertisements, only not personalised ones. You can play either way.",
           34);
  // The handlers hold a Ref and test it on each click, so a click does nothing once the component
  // is gone.
  Ref<ConsentStartup> self(startup);
  auto& agree = MakeButton("consentAgree", dialog.transform(),
                           {{0.5f, 0}, {0.5f, 0}, {200, 100}, {320, 110}}, "Agree", palette::kGo);
  agree.onClick += [self] {
    if (self) self->Agree();
  };
  auto& decline =
      MakeButton("consentDecline", dialog.transform(),
                 {{0.5f, 0}, {0.5f, 0}, {-200, 100}, {320, 110}}, "Decline", palette::kButton);
  decline.onClick += [self] {
    if (self) self->Decline();
  };
  startup.consentDialog = Ref<GameObject>(dialog.gameObject());
  // Hiding the dialog hides its texts and buttons too, as they are its children.
  dialog.gameObject().SetActive(false);
}

void RegisterStartupScene() {
  SceneManager::Register(kStartupScene, BuildStartupScene);
}

}  // namespace cs::content
