// Frame time of a store-sized scene in the real window at 1280x720: about 400 objects (walls,
// eight shelves, 60 products, four fridges with glass doors, the desk, delivery boxes, the street
// with lamps, trees and cars) and 12 walking customers, with the sun's shadows and a HUD. The
// camera sways as a player looking around would. After a first second to settle, every frame's
// time is kept; the median and the worst frame are printed with the draw calls of a frame.
//
// The store is measured twice: bare, and with 64 cards standing in it as the game has them (a
// price tag under every shelf board and in every fridge, a label on every delivery box), so the
// difference of the two medians is what the cards cost.
//
// Needs a display: run it as  xvfb-run -a -s "-screen 0 1280x720x24"
// build/release/bench/render_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/WorldCanvasBatch.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/window/Window.h"

namespace {

using namespace cs;

// Position and angles are local to the parent and the scale is left alone, so callers chain
// SetLocalScale on the result. Under a scaled parent, a child's offsets and sizes are in that
// parent's units. The material is created per call, which lets one object's colour or emission be
// changed alone.
GameObject& Solid(const char* name, MeshRef mesh, Color c, Vector3 at, Transform* parent = nullptr,
                  Vector3 euler = {}) {
  auto& go = GameObject::Create(name, parent);
  go.transform().SetLocalPosition(at);
  go.transform().SetLocalEulerAngles(euler);
  AttachMesh(go, std::move(mesh), Material::Create(c));
  return go;
}

// Walks a customer back and forth along an aisle.
class Wander : public Component {
 public:
  // Ends of the walk in world space, height included; set them before the first Update.
  Vector3 from, to;
  // Radians. Different starting values keep the customers from walking in step.
  float phase = 0;
  void Update() override {
    // A quarter radian per second, so there and back (2 pi) takes about 25 s.
    phase += Time::deltaTime() * 0.25f;
    // Turns the phase into 0..1 with a soft turn at both ends: phase 0 gives 0 (from), pi gives 1
    // (to), 2 pi gives 0 again.
    float t = 0.5f - 0.5f * std::cos(phase);
    transform().SetPosition(Vector3::Lerp(from, to, t));
    // The sine is positive exactly while t grows, so yaw 0 (+z) goes with the way out and 180 with
    // the way back. This suits walks along z with to beyond from.
    transform().SetEulerAngles({0, std::sin(phase) > 0 ? 0.f : 180.f, 0});
  }
};

// Turns its object by the runtime's clock alone: pitch runs between 6 and 18 degrees and yaw 25
// degrees either way, at different rates so that the path doesn't soon repeat. Equal time steps
// therefore give the same views on any machine.
class Sway : public Component {
 public:
  void Update() override {
    float t = Time::time();
    transform().SetEulerAngles({12 + 6 * std::sin(t * 0.7f), 25 * std::sin(t * 0.4f), 0});
  }
};

// A card in the scene: a white background, an icon and labels, laid out in canvas units.
std::vector<GameObject*> gCards;

// Makes the world-space canvas that widgets are then hung under, and notes it in gCards so
// ShowCards can switch it. The size is in canvas units and the scale is world units per canvas
// unit: 300 x 100 at 0.001 is a tag 0.3 wide and 0.1 high.
GameObject& Card(const char* name, Transform& parent, Vector3 at, Vector2 size, float scale) {
  auto& go = GameObject::Create(name, &parent);
  gCards.push_back(&go);
  go.transform().SetLocalPosition(at);
  go.transform().SetLocalScale({scale, scale, scale});
  auto& canvas = go.AddComponent<Canvas>();
  canvas.renderMode = RenderMode::WorldSpace;
  canvas.referenceResolution = size;
  go.AddComponent<RectTransform>().Stretch();
  return go;
}

// Anchors are fractions of the parent's rectangle and the size is added to the span between them.
// Equal anchors thus give a widget of exactly that size, while {0, 0} to {1, 1} with no size fills
// the parent.
GameObject& Widget(const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                   Vector2 position, Vector2 size) {
  auto& go = GameObject::Create(name, &parent);
  auto& r = go.AddComponent<RectTransform>();
  r.SetAnchors(anchorMin, anchorMax);
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return go;
}

// No offset or size is passed on, so the text's rectangle is just the part of the card between the
// anchors.
void Label(Transform& card, Vector2 anchorMin, Vector2 anchorMax, const std::string& text,
           int size) {
  auto& t = Widget("label", card, anchorMin, anchorMax, {}, {}).AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = Color::black();
}

// The price is in cents. The icon, 80 wide around x = 50, ends at 90, and the text starts at a
// third of the card's 300 units, about 99, so they don't overlap.
void PriceTag(Transform& parent, Vector3 at, const std::shared_ptr<const Sprite>& icon, int price) {
  auto& tag = Card("priceTag", parent, at, {300, 100}, 0.001f);
  Widget("background", tag.transform(), {0, 0}, {1, 1}, {}, {}).AddComponent<Image>();
  Widget("icon", tag.transform(), {0, 0.5f}, {0, 0.5f}, {50, 0}, {80, 80})
      .AddComponent<Image>()
      .sprite = icon;
  // Dividing by 100.0 and not by an integer keeps the cents: 144 becomes "1.44$".
  Label(tag.transform(), {0.33f, 0}, {1, 1}, fmt::format("{:.2f}$", price / 100.0), 54);
}

// Needs the box's final scale, with no zero in it, because the label's own scale is divided by it
// once, here.
void BoxLabel(Transform& box, const std::shared_ptr<const Sprite>& icon, int count) {
  // The box is scaled; the label undoes it so its card keeps its own proportions.
  Vector3 s = box.localScale();
  // The unit box ends at -0.5, so -0.51 puts the card just in front of that face; on a box 0.5
  // deep that is 0.005 clear. The scale of 1 is replaced on the next line.
  auto& label = Card("Canvas", box, {0, 0, -0.51f}, {400, 200}, 1);
  // For a box 0.6 wide, 0.0011 / 0.6 times 0.6 is 0.0011 again, so the 400 x 200 card measures
  // 0.44 x 0.22 in the world whatever the box's shape.
  label.transform().SetLocalScale({0.0011f / s.x, 0.0011f / s.y, 0.0011f / s.z});
  Widget("background", label.transform(), {0, 0}, {1, 1}, {}, {}).AddComponent<Image>().color =
      Color{0.98f, 0.96f, 0.92f};
  Widget("icon", label.transform(), {0, 0.5f}, {0, 0.5f}, {90, 0}, {150, 150})
      .AddComponent<Image>()
      .sprite = icon;
  Label(label.transform(), {0.45f, 0.5f}, {1, 1}, "Oat flakes", 40);
  Label(label.transform(), {0.45f, 0}, {1, 0.5f}, std::to_string(count), 56);
}

// Fills the current runtime with the whole scene and returns its object count, widgets included.
// It needs a live Runtime, so both benchmarks call it from ReplaceScene. The card list is emptied
// first, since its pointers may belong to a scene already destroyed by an earlier run.
int BuildStore() {
  gCards.clear();
  const bool cards = true;
  // These meshes are made once and handed to many objects, instead of building one for each.
  MeshRef box = Mesh::Box(), product = Mesh::Box({0.2f, 0.28f, 0.2f}),
          capsule = Mesh::Capsule(0.3f, 1.6f);
  MeshRef limb = Mesh::Capsule(0.07f, 0.6f, 8, 2), head = Mesh::Sphere(0.17f, 12, 8),
          label = Mesh::Plane(0.16f, 0.1f);
  MeshRef cyl = Mesh::Cylinder(0.1f, 1), ball = Mesh::Sphere(0.5f, 12, 8),
          wheel = Mesh::Cylinder(0.3f, 0.2f, 12);

  // One sprite in the shared atlas serves the price tags, the box labels and the HUD.
  auto icon = SpriteAtlas::Shared().Add("benchIcon", 64, 64, [](SpriteCanvas& c) {
    c.FillCircle({32, 32}, 28, Color{0.3f, 0.7f, 0.3f});
  });
  auto& cam = GameObject::Create("Main Camera");
  cam.SetTag("MainCamera");
  // Looking along +z from here, the shop lies ahead and the street behind. The sway of 25 degrees
  // never turns the camera towards the street.
  cam.transform().SetPosition({0, 1.65f, -7});
  cam.AddComponent<Camera>().fieldOfView = 65;
  cam.AddComponent<Sway>();
  auto& sun = GameObject::Create("Sun");
  sun.transform().SetEulerAngles({45, 30, 0});
  sun.AddComponent<Light>();

  Solid("Floor", Mesh::Plane(16, 18), Color{0.75f, 0.72f, 0.66f}, {0, 0, 0});
  Solid("WallBack", box, Color{0.9f, 0.88f, 0.8f}, {0, 1.5f, 9})
      .transform()
      .SetLocalScale({16, 3, 0.2f});
  Solid("WallLeft", box, Color{0.9f, 0.88f, 0.8f}, {-8, 1.5f, 0})
      .transform()
      .SetLocalScale({0.2f, 3, 18});
  Solid("WallRight", box, Color{0.9f, 0.88f, 0.8f}, {8, 1.5f, 0})
      .transform()
      .SetLocalScale({0.2f, 3, 18});
  // Six wide around x = 5, so it covers 2 to 8 and leaves the rest of the front open.
  Solid("WallFront", box, Color{0.9f, 0.88f, 0.8f}, {5, 1.5f, -9})
      .transform()
      .SetLocalScale({6, 3, 0.2f});

  // Four boards, centred at heights 0.2, 0.7, 1.2 and 1.7, and a back panel become one mesh, so a
  // shelf is a single object. The colours belong to the parts, which is why its material is white.
  std::vector<MeshPart> parts;
  for (int i = 0; i < 4; ++i)
    parts.push_back({Mesh::Box({2, 0.04f, 0.45f}),
                     Matrix4x4::TRS({0, 0.2f + 0.5f * i, 0}, {}, Vector3::one()),
                     Color{0.6f, 0.45f, 0.3f}});
  parts.push_back({Mesh::Box({2, 1.9f, 0.04f}),
                   Matrix4x4::TRS({0, 0.95f, 0.21f}, {}, Vector3::one()),
                   Color{0.5f, 0.38f, 0.26f}});
  MeshRef shelf = Mesh::Merge(parts, "Shelf");
  const Color tints[] = {{0.9f, 0.2f, 0.2f},
                         {0.2f, 0.5f, 0.9f},
                         {0.95f, 0.85f, 0.2f},
                         {0.3f, 0.8f, 0.4f},
                         {0.9f, 0.5f, 0.1f}};
  int products = 0;
  for (int s = 0; s < 8; ++s) {
    float x = -5 + 3.3f * (s % 4), z = s < 4 ? 1.5f : 5.f;
    auto& sh = Solid("Shelf", shelf, Color::white(), {x, 0, z});
    // Tags hang 0.05 below the centre of their board and just ahead of its front edge at z =
    // -0.225. Prices run from 0.99$ to 5.49$ (99 + 45 * 10).
    for (int level = 0; cards && level < 4; ++level)
      PriceTag(sh.transform(), {0, 0.15f + 0.5f * level, -0.23f}, icon, 99 + 45 * (s + level));
    // Eight shelves of eight would make 64; the cap of 60 leaves four products on the last one.
    for (int k = 0; k < 8 && products < 60; ++k, ++products) {
      // k % 3 spreads the products over the lower three boards. On the lowest, the board's top is
      // at 0.22 and half a product is 0.14, hence the centre at 0.36.
      auto& p = Solid("Product", product, tints[products % 5],
                      {-0.8f + 0.23f * k, 0.36f + 0.5f * (k % 3), -0.05f}, &sh.transform());
      // A plane lies flat like the floor, so it is pitched by 90 degrees to stand upright in front
      // of the product.
      Solid("PriceLabel", label, Color::white(), {0, -0.15f, -0.11f}, &p.transform(), {-90, 0, 0});
    }
  }
  for (int f = 0; f < 4; ++f) {
    auto& fridge = Solid("Fridge", box, Color{0.85f, 0.9f, 0.95f}, {-7.3f, 1, -4.f + 2.2f * f});
    fridge.transform().SetLocalScale({0.9f, 2, 1.6f});
    // Offsets are in units of the fridge, which is 2 high and centred at 1: -0.3, 0 and 0.3 come
    // out at heights 0.4, 1.0 and 1.6.
    for (int b = 0; b < 3; ++b)
      Solid("FridgeShelf", box, Color{0.6f, 0.6f, 0.65f}, {0.1f, -0.3f + 0.3f * b, 0},
            &fridge.transform())
          .transform()
          .SetLocalScale({0.8f, 0.02f, 0.9f});
    // The fridges' tags face the aisle (+x), on the glass side.
    for (int level = 0; cards && level < 3; ++level) {
      // The holder has no parent because the fridge's uneven scale would stretch a tag placed
      // under it. Cards are read from their -z side, which the yaw of -90 turns to +x.
      auto& holder = GameObject::Create("tagHolder");
      holder.transform().SetPosition({-6.82f - 0.03f, 0.55f + 0.6f * level, -4.f + 2.2f * f});
      holder.transform().SetEulerAngles({0, -90, 0});
      PriceTag(holder.transform(), {}, icon, 250 + 10 * level);
    }
    Solid("FridgeDoor", box, Color{0.7f, 0.85f, 1.f, 0.3f}, {-6.8f, 1, -4.f + 2.2f * f})
        .transform()
        .SetLocalScale({0.05f, 1.9f, 1.5f});
  }
  auto& desk = Solid("Desk", box, Color{0.4f, 0.3f, 0.25f}, {4, 0.5f, -4});
  desk.transform().SetLocalScale({3, 1, 1});
  // Placed in world units beside the desk object, not under it, to stay clear of its scale. The
  // desk's top is at 1.0, so things 0.2 high are centred at 1.1.
  for (int d = 0; d < 9; ++d)
    Solid("DeskThing", box, Color{0.2f, 0.2f, 0.22f}, {3 + 0.25f * d, 1.1f, -4})
        .transform()
        .SetLocalScale({0.2f, 0.2f, 0.3f});
  // Integer division makes two layers of ten: boxes 0 to 9 at height 0.25, 10 to 19 at 0.75.
  for (int b = 0; b < 20; ++b) {
    auto& crate = Solid("DeliveryBox", box, Color{0.72f, 0.55f, 0.35f},
                        {-3 + 0.65f * (b % 10), 0.25f + 0.5f * (b / 10), -6});
    // Must come before BoxLabel, which reads this scale.
    crate.transform().SetLocalScale({0.6f, 0.5f, 0.5f});
    // One outlined box puts the outline's cost into the measured frame, with the cards shown or
    // hidden.
    if (b == 3) crate.AddComponent<Outline>();
    if (cards) BoxLabel(crate.transform(), icon, 8);
  }
  for (int l = 0; l < 12; ++l) {
    auto& lamp = Solid("CeilingLight", box, Color::white(),
                       {-6 + 2.4f * (l % 6), 2.95f, -3 + 6.f * (l / 6)});
    lamp.transform().SetLocalScale({1.2f, 0.05f, 0.3f});
    lamp.GetComponent<MeshRenderer>()->material().emissionColor = Color{0.8f, 0.8f, 0.7f};
    // There is no ceiling above the lamps, so with shadows on, the sun would draw their panels on
    // the shop floor.
    lamp.GetComponent<MeshRenderer>()->castShadows = false;
  }
  // Road and sidewalk overlap between z = -12.5 and -12; lying 0.01 lower keeps the road from
  // sharing the sidewalk's plane there.
  Solid("Road", Mesh::Plane(60, 8), Color{0.25f, 0.25f, 0.27f}, {0, -0.01f, -16});
  Solid("Sidewalk", Mesh::Plane(60, 4), Color{0.6f, 0.6f, 0.58f}, {0, 0, -10.5f});
  for (int i = 0; i < 10; ++i) {
    auto& post = Solid("LampPost", cyl, Color{0.2f, 0.2f, 0.2f}, {-27 + 6.f * i, 2, -12});
    post.transform().SetLocalScale({1, 4, 1});
    // In the post's units, with its height of 4: the head sits 2.2 above the post's centre, at
    // 4.2, and is 0.4 high.
    Solid("LampHead", ball, Color{1, 1, 0.8f}, {0, 0.55f, 0}, &post.transform())
        .transform()
        .SetLocalScale({0.6f, 0.1f, 0.6f});
  }
  for (int i = 0; i < 20; ++i) {
    auto& trunk = Solid("Tree", cyl, Color{0.4f, 0.28f, 0.18f}, {-28 + 3.f * i, 1, -21});
    trunk.transform().SetLocalScale({1.5f, 2, 1.5f});
    Solid("Leaves", ball, Color{0.2f, 0.55f, 0.25f}, {0, 0.9f, 0}, &trunk.transform())
        .transform()
        .SetLocalScale({1.6f, 0.9f, 1.6f});
  }
  for (int c = 0; c < 5; ++c) {
    auto& car = Solid("Car", box, tints[c], {-20 + 9.f * c, 0.7f, -15});
    car.transform().SetLocalScale({3.8f, 1, 1.7f});
    // w < 2 chooses the end of the car and w % 2 the side, which gives the four corners. The pitch
    // of 90 lays the cylinder's axis across the car.
    for (int w = 0; w < 4; ++w)
      Solid("Wheel", wheel, Color{0.05f, 0.05f, 0.05f},
            {w < 2 ? -0.3f : 0.3f, -0.45f, w % 2 ? -0.5f : 0.5f}, &car.transform(), {90, 0, 0});
  }
  for (int i = 0; i < 30; ++i)
    Solid("Decoration", i % 2 ? ball : box, tints[i % 5], {-7.5f + 0.5f * i, 2.6f, 8.7f})
        .transform()
        .SetLocalScale({0.3f, 0.3f, 0.3f});
  for (int c = 0; c < 12; ++c) {
    float x = -6.5f + 1.2f * c;
    auto& body = Solid("Customer", capsule, tints[c % 5], {x, 0.8f, 0});
    auto& w = body.AddComponent<Wander>();
    // The index serves as the starting phase in radians, so the twelve are spread along their
    // walks from the first frame.
    w.from = {x, 0.8f, -2.5f}, w.to = {x, 0.8f, 7.f}, w.phase = static_cast<float>(c);
    Solid("Head", head, Color{0.95f, 0.8f, 0.65f}, {0, 0.95f, 0}, &body.transform());
    // The body is unscaled, so these offsets are plain world units. The limbs have no motion of
    // their own and follow the body as its children.
    for (float side : {-1.f, 1.f}) {
      Solid("Arm", limb, tints[(c + 1) % 5], {0.36f * side, 0.15f, 0}, &body.transform());
      Solid("Leg", limb, Color{0.2f, 0.2f, 0.3f}, {0.14f * side, -0.75f, 0}, &body.transform());
    }
  }

  // The HUD isn't in gCards: it is drawn in both kinds of frame, so its cost drops out of the
  // difference between the medians.
  auto& canvas = GameObject::Create("HUD");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>().Stretch();
  for (int i = 0; i < 8; ++i) {
    auto& w = GameObject::Create("hudButton", &canvas.transform());
    auto& r = w.AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = {0, 1};
    r.anchoredPosition = {120.f + 210 * i, -70};
    r.sizeDelta = {190, 100};
    w.AddComponent<Image>().color = Color{0.98f, 0.8f, 0.2f};
    w.AddComponent<Button>();
    auto& t = GameObject::Create("hudButtonText", &w.transform());
    t.AddComponent<RectTransform>().Stretch();
    auto& text = t.AddComponent<Text>();
    // Both texts carry markup, bold or a colour, so handling it is part of the HUD's work.
    text.text = i % 2 ? "<b>$1,234.50</b>" : "Day <color=#ff4040>12</color>";
    text.color = Color::black();
    auto& ic = GameObject::Create("hudIcon", &canvas.transform());
    auto& ir = ic.AddComponent<RectTransform>();
    ir.anchorMin = ir.anchorMax = {1, 0};
    ir.anchoredPosition = {-100.f - 110 * i, 100};
    ir.sizeDelta = {90, 90};
    ic.AddComponent<Image>().sprite = icon;
  }
  return static_cast<int>(Runtime::Current().objects().size());
}

// Sorts its own copy, so the caller's samples keep their order. An even count gives the upper of
// the two middle values: 1, 2, 3, 4 gives 3. No samples give 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Valid only while the scene that BuildStore last made is alive, because gCards holds plain
// pointers.
void ShowCards(bool on) {
  for (GameObject* card : gCards) card->SetActive(on);
}

// Frames with the cards shown and hidden take turns, so both medians see the same load on the
// machine and the same camera path.
void BM_StoreFrame(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Runtime rt;
  WindowOptions wo;
  // With vsync on, presenting would wait for the display and the times would show its refresh rate
  // instead of the work.
  wo.vsync = false;
  std::string error;
  auto window = Window::Open(wo, rt, &error);
  if (!window) {
    std::fprintf(stderr,
                 "render_bench: no display to draw on (%s).\n"
                 "Run it under a virtual display: xvfb-run -a -s \"-screen 0 1280x720x24\" %s\n",
                 error.c_str(), "render_bench");
    state.SkipWithError("no display");
    // After SkipWithError the loop ends without a pass, and the return keeps the null window from
    // being used below.
    for (auto _ : state) {
    }
    return;
  }
  int objects = 0;
  rt.ReplaceScene([&] { objects = BuildStore(); });
  using Clock = std::chrono::steady_clock;
  std::vector<double> shown, hidden;
  RenderStats withCards, without;
  // The scene advances by a fixed 1/60 s however long the frame really took, so slow and fast
  // machines draw the same camera path.
  auto frame = [&] {
    window->PumpEvents();
    rt.Step(1.f / 60);
    window->Present();
  };
  // The first second: GPU copies are made, the cards' glyphs rasterised, the driver settles.
  for (int i = 0; i < 60; ++i) frame();
  long n = 0;
  for (auto _ : state) {
    // Even frames have the cards and odd ones don't: 600 of each in 1200.
    bool cards = n++ % 2 == 0;
    // Switched before the clock is read, so the SetActive calls themselves aren't timed.
    ShowCards(cards);
    auto t0 = Clock::now();
    frame();
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    // The library wants seconds, while the two sample lists hold milliseconds. Its own reported
    // time averages both kinds of frame.
    state.SetIterationTime(s);
    (cards ? shown : hidden).push_back(s * 1000);
    (cards ? withCards : without) = window->renderer().stats();
  }
  double medianWith = Median(shown), medianWithout = Median(hidden);
  std::vector<double> all = shown;
  all.insert(all.end(), hidden.begin(), hidden.end());
  double worst = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
  // 32 on the shelves (8 x 4), 12 in the fridges (4 x 3) and 20 on the boxes make 64.
  int cards = static_cast<int>(gCards.size());
  state.counters["median_ms_with_cards"] = medianWith;
  state.counters["median_ms_without"] = medianWithout;
  state.counters["worst_ms"] = worst;
  state.counters["draw_calls"] = withCards.drawCalls;
  state.counters["objects"] = objects;
  std::printf(
      "store frame at 1280x720: %d objects, %d drawn, %d culled, %d shadow casters, %d draw "
      "calls, %d HUD quads\n"
      "  %d cards in the store; in the last frame with them %d drawn (%d quads), %d culled\n"
      "  median %.2f ms with the cards, %.2f ms without (%zu frames each), worst %.2f ms\n"
      "  the cards cost %.3f ms a frame: %.1f us for each card in the store, %.1f us for each "
      "drawn\n",
      objects, withCards.visibleRenderers, withCards.culledRenderers, withCards.shadowCasters,
      withCards.drawCalls, withCards.hudQuads, cards, withCards.worldCanvases,
      withCards.worldCanvasQuads, withCards.culledWorldCanvases, medianWith, medianWithout,
      shown.size(), worst, medianWith - medianWithout,
      cards ? (medianWith - medianWithout) * 1000 / cards : 0,
      withCards.worldCanvases ? (medianWith - medianWithout) * 1000 / withCards.worldCanvases : 0);
  // The scene goes while its window is still open. Left to the end of the scope, the window would
  // go first, being declared after the runtime.
  rt.DestroyAll();
  window.reset();
}
// A fixed count makes each run cover the same 20 s of scene time after the warm-up.
BENCHMARK(BM_StoreFrame)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);

// The cards' share of the main thread: laying the store's 64 cards out into world triangles for
// one view, as the renderer does each frame (no window needed).
void BM_CardGeometry(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  std::string error;
  auto fonts = FontSet::Load(&error);
  if (!fonts) {
    state.SkipWithError(error.c_str());
    for (auto _ : state) {
    }
    return;
  }
  Runtime rt;
  rt.ReplaceScene([] { BuildStore(); });
  // Runs the components once before the view is taken; after that nothing moves, so the loop lays
  // out the same view again and again.
  rt.Step(1.f / 60);
  // The cache is built on the fonts and the batcher is given its address, so this order of
  // declaration destroys the user before what it uses.
  GlyphCache glyphs(*fonts);
  WorldCanvasBatcher batcher(SpriteAtlas::Shared(), &glyphs);
  WorldCanvasGeometry geometry;
  Camera* cam = Camera::main();
  Matrix4x4 projection = cam->projectionMatrix();
  // The fourth value is the pixels that one world unit covers at distance 1 in a 720-line picture:
  // for 65 degrees, 1 / tan(32.5) is about 1.57, times 360 is about 565.
  WorldCanvasView view{projection * cam->viewMatrix(), cam->transform().position(),
                       cam->transform().forward(), projection.m[1][1] * 720 / 2, -1};
  for (auto _ : state) {
    batcher.Build(rt, view, geometry);
    benchmark::DoNotOptimize(geometry.vertices.data());
  }
  state.counters["cards_drawn"] = geometry.canvases;
  state.counters["quads"] = geometry.quads;
  // The rate counts cards over all iterations and is then inverted into time per card, held in
  // seconds: 40 cards in 200 us give 0.000005, which the console shows with a unit prefix.
  state.counters["us_per_drawn_card"] = benchmark::Counter(
      static_cast<double>(geometry.canvases),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  rt.DestroyAll();
}
BENCHMARK(BM_CardGeometry)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
