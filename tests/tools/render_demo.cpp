// A small lit store corner in a real window, to look at the renderer and to screenshot it: a sky,
// a floor in sunlight, shelves with products, a customer, an outlined box, a burst of particles,
// and a HUD with a title label, an icon, a slider and a button that turns green when clicked.
//
//   render_demo [--frames N] [--screenshot FILE] [--click X Y] [--size W H] [--sky 0-3]
//               [--notch LEFT RIGHT BOTTOM TOP]
//
// Without --frames it runs until the window is closed. --click posts a click at pixel (X, Y)
// (origin lower-left) after ten frames. --notch sets safe-area insets in pixels, as a phone's
// notch would, and the HUD moves inside them. Prints the button's click count and the draw calls.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ProceduralSky.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/window/Window.h"

namespace {

using namespace cs;

// The position and angles are local, so with a parent they are offsets within it; without one they
// place the object in the world.
GameObject& Solid(const char* name, MeshRef mesh, Color color, Vector3 at, Vector3 euler = {},
                  Transform* parent = nullptr) {
  auto& go = GameObject::Create(name, parent);
  go.transform().SetLocalPosition(at);
  go.transform().SetLocalEulerAngles(euler);
  AttachMesh(go, std::move(mesh), Material::Create(color));
  return go;
}

// Both anchors sit on one point, so the widget keeps a fixed size and pos is its offset from that
// point. Callers pass the same corner as anchor and pivot, with offsets pointing inward: {40, -40}
// from the top left, {-60, 60} from the bottom right.
RectTransform& Widget(const char* name, Transform& parent, Vector2 anchor, Vector2 pivot,
                      Vector2 pos, Vector2 size) {
  auto& go = GameObject::Create(name, &parent);
  auto& rt = go.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return rt;
}

// The text's rectangle stretches over its parent, so a label takes its placement from the panel or
// button it is put in.
Text& Label(const char* name, Transform& parent, const std::string& text, int size, Color color) {
  auto& go = GameObject::Create(name, &parent);
  go.AddComponent<RectTransform>().Stretch();
  auto& t = go.AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  return t;
}

// Lives in main, outside the scene, because the button's handler writes to it and main prints it
// after the loop.
struct Demo {
  int clicks = 0;
};

// Fills the current scene, so it runs inside ReplaceScene. It keeps a reference to demo in the
// button's handler, and sky must already be within 0 to 3 for the cast to SkyPreset.
void BuildScene(Demo& demo, int sky) {
  auto& skyMat = RenderSettings::Get().skybox;
  skyMat->SetTexture("_Tex", ProceduralSky(static_cast<SkyPreset>(sky)));

  auto& cam = GameObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 1.7f, -5.5f});
  cam.transform().SetEulerAngles({8, 0, 0});
  cam.AddComponent<Camera>().fieldOfView = 60;

  auto& sun = GameObject::Create("Sun");
  sun.transform().SetEulerAngles({50, 35, 0});
  auto& light = sun.AddComponent<Light>();
  light.intensity = 1.f;

  Solid("Floor", Mesh::Plane(30, 30), Color{0.62f, 0.55f, 0.42f}, {0, 0, 4});
  // A shelf of three boards on two sides, merged into one mesh.
  std::vector<MeshPart> parts;
  // Board centres come out at heights 0.3, 0.85 and 1.4; the product rows below repeat the 0.55
  // spacing and must change with it.
  for (int i = 0; i < 3; ++i)
    parts.push_back(
        {Mesh::Box({2.4f, 0.05f, 0.5f}),
         Matrix4x4::TRS({0, 0.3f + 0.55f * static_cast<float>(i), 0}, {}, Vector3::one()),
         Color{0.55f, 0.38f, 0.24f}});
  for (float x : {-1.2f, 1.2f})
    parts.push_back({Mesh::Box({0.06f, 1.5f, 0.5f}),
                     Matrix4x4::TRS({x, 0.75f, 0}, {}, Vector3::one()), Color{0.45f, 0.3f, 0.2f}});
  // One merged mesh serves both shelves. The wood colours belong to its parts, which is why the
  // shelves themselves are given white.
  MeshRef shelf = Mesh::Merge(parts, "Shelf");
  Solid("ShelfLeft", shelf, Color::white(), {-1.8f, 0, 2.5f}, {0, 20, 0});
  Solid("ShelfRight", shelf, Color::white(), {1.9f, 0, 3.5f}, {0, -25, 0});
  MeshRef product = Mesh::Box({0.22f, 0.28f, 0.22f});
  const Color tints[] = {
      {0.9f, 0.2f, 0.2f}, {0.2f, 0.6f, 0.95f}, {0.95f, 0.85f, 0.2f}, {0.3f, 0.8f, 0.4f}};
  // Products are children of the left shelf, so their offsets follow its position and its 20
  // degree turn.
  auto* left = GameObject::Find("ShelfLeft");
  // The lowest board's top is at 0.325 and a product is 0.28 tall, so a centre at 0.47 leaves it
  // just clear of the board. Six products run from x = -0.95 to 0.95, inside the sides at 1.2.
  // Adding row to k shifts the tints by one per row, so neighbours differ both across and upwards.
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 6; ++k)
      Solid("Product", product, tints[(row + k) % 4],
            {-0.95f + 0.38f * static_cast<float>(k), 0.47f + 0.55f * static_cast<float>(row), 0},
            {}, &left->transform());
  auto& customer =
      Solid("Customer", Mesh::Capsule(0.3f, 1.7f), Color{0.3f, 0.45f, 0.8f}, {0.3f, 0.85f, 5.f});
  // The head's height is relative to the body's centre: 0.85 + 0.75 puts it at 1.6 above the
  // floor.
  Solid("Head", Mesh::Sphere(0.2f), Color{0.95f, 0.8f, 0.65f}, {0, 0.75f, 0}, {},
        &customer.transform());
  auto& box = Solid("DeliveryBox", Mesh::Box({0.6f, 0.45f, 0.5f}), Color{0.72f, 0.55f, 0.35f},
                    {-0.4f, 0.225f, 1.2f}, {0, 15, 0});
  box.AddComponent<Outline>();
  Solid("Bin", Mesh::Cylinder(0.25f, 0.7f), Color{0.25f, 0.3f, 0.3f}, {1.4f, 0.35f, 1.0f});
  Solid("Sign", Mesh::Cone(0.3f, 0.6f), Color{0.95f, 0.5f, 0.1f}, {-2.5f, 0.3f, 1.2f});
  // The fourth colour component, 0.35, is alpha and makes this the scene's translucent object.
  Solid("FridgeDoor", Mesh::Box({1.2f, 1.8f, 0.05f}), Color{0.7f, 0.85f, 1.f, 0.35f},
        {3.6f, 0.9f, 5.5f}, {0, -30, 0});
  // Placed over the delivery box, whose top is at 0.45. The main loop looks this object up by the
  // name "Sparks", so a rename here would end the replays.
  auto& sparks = GameObject::Create("Sparks");
  sparks.transform().SetPosition({-0.4f, 0.5f, 1.2f});
  auto& burst = sparks.AddComponent<ParticleBurst>();
  burst.playOnAwake = true;
  burst.count = 40;
  burst.size = 0.12f;

  // The HUD.
  auto& canvasGo = GameObject::Create("HUD");
  canvasGo.AddComponent<Canvas>().referenceResolution = {1920, 1080};
  canvasGo.AddComponent<RectTransform>().Stretch();
  // The panels, icon, slider and button all hang under this object, so the insets move them
  // together.
  auto& safe = GameObject::Create("safeArea", &canvasGo.transform());
  safe.AddComponent<RectTransform>().Stretch();
  safe.AddComponent<SafeArea>();
  Transform& root = safe.transform();
  auto& title = Widget("titlePanel", root, {0, 1}, {0, 1}, {40, -40}, {760, 150});
  title.gameObject().AddComponent<Image>().color = Color{0.1f, 0.14f, 0.22f, 0.92f};
  auto& titleText = Label("titleText", title.transform(), "Corner <color=#ffd040>Shop</color>", 72,
                          Color::white());
  titleText.bold = true;
  auto icon = SpriteAtlas::Shared().Add("demoMilk", 96, 96, [](SpriteCanvas& c) {
    c.FillRoundedRect({14, 4, 68, 80}, 10, Color::white());
    c.FillRect({14, 30, 68, 26}, Color{0.2f, 0.45f, 0.9f});
    c.FillCircle({48, 86}, 9, Color{0.9f, 0.2f, 0.2f});
  });
  // The title panel ends at 40 + 760 = 800, so starting at 840 leaves a gap of 40 beside it.
  auto& iconRt = Widget("productIcon", root, {0, 1}, {0, 1}, {840, -40}, {150, 150});
  iconRt.gameObject().AddComponent<Image>().sprite = icon;
  auto& sliderRt = Widget("volumeSlider", root, {0, 0}, {0, 0}, {60, 60}, {600, 60});
  sliderRt.gameObject().AddComponent<Image>().color = Color{0.1f, 0.1f, 0.12f, 0.7f};
  sliderRt.gameObject().AddComponent<Slider>().SetValue(0.6f);
  auto& buttonRt = Widget("pressButton", root, {1, 0}, {1, 0}, {-60, 60}, {420, 160});
  auto& buttonImg = buttonRt.gameObject().AddComponent<Image>();
  buttonImg.color = Color{0.98f, 0.8f, 0.2f};
  auto& button = buttonRt.gameObject().AddComponent<Button>();
  auto& buttonText =
      Label("pressButtonText", buttonRt.transform(), "Press", 56, Color{0.1f, 0.1f, 0.1f});
  // The handler outlives this function, so it captures Ref handles by value, while demo is
  // captured by reference and has to outlive the button.
  Ref<Image> img(buttonImg);
  Ref<Text> label(buttonText);
  button.onClick += [&demo, img, label] {
    ++demo.clicks;
    img->color = Color{0.3f, 0.8f, 0.35f};
    label->text = "Pressed " + std::to_string(demo.clicks);
  };
}

}  // namespace

// Returns 0 on success, 1 if the screenshot could not be saved, 2 for an unknown argument and 3 if
// no window could be opened.
int main(int argc, char** argv) {
  int frames = -1, width = 1280, height = 720, sky = 1;
  std::string shot;
  bool click = false;
  Vector2 clickAt;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Consumes the following argument by advancing i. When none is left it yields an empty string,
    // which the number conversions read as 0.
    auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (a == "--frames")
      frames = std::atoi(next().c_str());
    else if (a == "--screenshot")
      shot = next();
    else if (a == "--notch") {
      float in[4];
      for (float& v : in) v = std::strtof(next().c_str(), nullptr);
      Screen::SetSafeAreaInsets(in[0], in[1], in[2], in[3]);
    } else if (a == "--sky")
      sky = std::atoi(next().c_str()) & 3;
    else if (a == "--size")
      width = std::atoi(next().c_str()), height = std::atoi(next().c_str());
    else if (a == "--click") {
      click = true;
      clickAt.x = std::strtof(next().c_str(), nullptr);
      clickAt.y = std::strtof(next().c_str(), nullptr);
    } else {
      std::fprintf(
          stderr,
          "usage: %s [--frames N] [--screenshot FILE] [--click X Y] [--size W H] [--sky 0-3]\n",
          argv[0]);
      return 2;
    }
  }
  Runtime rt;
  WindowOptions wo;
  // A run with a frame count does not wait for the display, as its time step is fixed anyway.
  wo.width = width, wo.height = height, wo.vsync = frames < 0;
  wo.title = "Corner Shop - renderer demo";
  std::string error;
  auto window = Window::Open(wo, rt, &error);
  if (!window) {
    std::fprintf(stderr, "render_demo: cannot open a window: %s (try xvfb-run -a)\n",
                 error.c_str());
    return 3;
  }
  Demo demo;
  rt.ReplaceScene([&] { BuildScene(demo, sky); });
  // Read after ReplaceScene returns, so that call's duration is not counted in the first frame's
  // step.
  auto last = std::chrono::steady_clock::now();
  for (int f = 0; frames < 0 || f < frames; ++f) {
    // Frames count from 0, so a click needs at least --frames 11; with 10 the loop ends before it
    // is queued.
    if (click && f == 10) window->QueueClick(clickAt);
    // Closing the window ends a counted run early too, and the screenshot and statistics below
    // still follow.
    if (!window->PumpEvents()) break;
    auto now = std::chrono::steady_clock::now();
    // Counted runs advance exactly 1/60 s per frame however long drawing takes, so 60 frames are
    // one second of stepped time. Open-ended runs follow the real clock.
    float dt = frames < 0 ? std::chrono::duration<float>(now - last).count() : 1.f / 60;
    last = now;
    // Restarts the burst whenever it has finished, so that sparks keep appearing for as long as
    // the demo runs.
    if (auto* b = GameObject::Find("Sparks"); b && !b->GetComponent<ParticleBurst>()->isPlaying())
      b->GetComponent<ParticleBurst>()->Play();
    rt.Step(dt);
    window->Present();
  }
  int status = 0;
  // The screenshot and the renderer's statistics both need the window, so they come before it is
  // released. A failed save still prints the statistics and only changes the exit status.
  if (!shot.empty() && !window->SaveScreenshot(shot, &error)) {
    std::fprintf(stderr, "render_demo: %s\n", error.c_str());
    status = 1;
  }
  std::printf("clicks %d\ndraw calls %d\nvisible %d culled %d\n", demo.clicks,
              window->renderer().stats().drawCalls, window->renderer().stats().visibleRenderers,
              window->renderer().stats().culledRenderers);
  rt.SendApplicationQuit();
  // Objects are destroyed while the window and demo still exist. Left to scope exit, demo would go
  // first, as it was declared last, with the button's handler still referring to it.
  rt.DestroyAll();
  window.reset();
  return status;
}
