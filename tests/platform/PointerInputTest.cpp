// Touch, mouse and stick input as game code reads it: the left mouse button is touch 0 with the
// usual phases, a click shorter than a frame still shows its Began frame, fingers get small ids,
// the on-screen joystick drives the movement axes together with the keys, and the look surface
// gathers drags, right-mouse movement and the right stick.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "platform/input/Input.h"
#include "platform/input/PointerFeed.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LookSurface.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRouter.h"

namespace cs::test {
namespace {

class Pointers : public RuntimeFixture {
 protected:
  Pointers() {
    Screen::SetSize(1920, 1080);
    auto& c = GameObject::Create("HUD");
    c.AddComponent<Canvas>().referenceResolution = {1920, 1080};
    c.AddComponent<RectTransform>().Stretch();
    canvas = &c;
    rt.AddModule(router);
  }
  ~Pointers() override {
    rt.RemoveModule(router);
    Screen::SetSize(1280, 720);
  }
  GameObject& Area(const char* name, Rect r) {
    auto& go = GameObject::Create(name, &canvas->transform());
    auto& rect = go.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {r.x, r.y};
    rect.sizeDelta = {r.width, r.height};
    return go;
  }
  // One frame: the window's events, then the runtime's step.
  template <class F>
  void Frame(F&& events) {
    feed.BeginEvents();
    events();
    Frames(1);
  }
  static std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> out;
    for (const Touch& t : InputState::Get().touches) out.push_back(t.phase);
    return out;
  }
  GameObject* canvas;
  UiRouter router;
  PointerFeed feed{&router};
};

TEST_F(Pointers, TheLeftMouseButtonIsTouchZeroWithItsPhases) {
  std::vector<std::vector<TouchPhase>> seen;
  std::vector<int> counts;
  auto& probe = GameObject::Create("probe");
  struct Probe : Component {
    std::vector<std::vector<TouchPhase>>* seen;
    void Update() override { seen->push_back(Pointers::Phases()); }
  };
  probe.AddComponent<Probe>().seen = &seen;
  Frame([&] { feed.MouseButton(0, true, {100, 100}); });
  Frame([&] { feed.MouseMotion({130, 90}, {30, -10}); });
  Frame([] {});
  Frame([&] { feed.MouseButton(0, false, {130, 90}); });
  Frame([] {});
  using P = TouchPhase;
  EXPECT_EQ(seen,
            (std::vector<std::vector<P>>{{P::Began}, {P::Moved}, {P::Stationary}, {P::Ended}, {}}));

  // The right button is a mouse button, not a touch.
  Frame([&] { feed.MouseButton(1, true, {10, 10}); });
  EXPECT_TRUE(InputState::Get().touches.empty());
  EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(Pointers, AClickWithinOneFrameStillBeginsBeforeItEnds) {
  std::vector<std::vector<TouchPhase>> seen;
  struct Probe : Component {
    std::vector<std::vector<TouchPhase>>* seen;
    void Update() override { seen->push_back(Pointers::Phases()); }
  };
  GameObject::Create("probe").AddComponent<Probe>().seen = &seen;
  Frame([&] {
    feed.MouseButton(0, true, {100, 100});
    feed.MouseButton(0, false, {100, 100});
  });
  Frame([] {});
  Frame([] {});
  using P = TouchPhase;
  EXPECT_EQ(seen, (std::vector<std::vector<P>>{{P::Began}, {P::Ended}, {}}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0) == false);
}

TEST_F(Pointers, FingersGetTheSmallestFreeIdsAndKeepThem) {
  feed.FingerDown(9001, {10, 10});
  feed.FingerDown(42, {20, 20});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  Frames(1);
  feed.FingerMotion(42, {25, 28});
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{5, 8}));
  feed.FingerUp(9001, {10, 10});
  Frames(1);
  feed.FingerDown(7, {30, 30});  // id 1 is free again
  std::vector<int> ids;
  for (const Touch& t : InputState::Get().touches) ids.push_back(t.fingerId);
  EXPECT_THAT(ids, ::testing::UnorderedElementsAre(1, 2));
}

TEST_F(Pointers, TheJoystickDrivesTheMovementAxesWithTheKeys) {
  auto& area = Area("joystickArea", {0, 0, 600, 600});
  auto& stick = area.AddComponent<Joystick>();
  stick.radius = 100;
  Frame([&] { feed.FingerDown(1, {300, 300}); });
  Frame([&] { feed.FingerMotion(1, {350, 300}); });
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.f, 1e-4f);
  Frame([&] { feed.FingerMotion(1, {300, 50}); });  // pushed past the rim: full, not more
  EXPECT_NEAR(Input::GetAxis("Vertical"), -1.f, 1e-4f);
  EXPECT_NEAR(stick.value().magnitude(), 1.f, 1e-4f);
  // Keys add on top, and the sum stays within [-1, 1].
  InputState::Get().PressKey(KeyCode::S);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.f);
  InputState::Get().ReleaseKey(KeyCode::S);
  InputState::Get().PressKey(KeyCode::W);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.f, 1e-4f);
  InputState::Get().ReleaseKey(KeyCode::W);
  Frame([&] { feed.FingerUp(1, {300, 50}); });
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
  // A tiny push is inside the dead zone.
  Frame([&] { feed.FingerDown(1, {300, 300}); });
  Frame([&] { feed.FingerMotion(1, {304, 300}); });
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(Pointers, TheJoystickFollowsTheCanvasScale) {
  Screen::SetSize(960, 540);  // half the reference size: the knob's travel halves too
  auto& stick = Area("joystickArea", {0, 0, 600, 600}).AddComponent<Joystick>();
  stick.radius = 100;
  Frame([&] { feed.FingerDown(1, {100, 100}); });
  Frame([&] { feed.FingerMotion(1, {125, 100}); });
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
}

// Hidden and shown again (a panel takes the movement controls away for a while), the floating
// base stands where it stood, whether or not a finger was on it when it went.
TEST_F(Pointers, AHiddenJoystickComesBackWhereItStood) {
  auto& area = Area("joystickArea", {0, 0, 600, 600});
  auto& stick = area.AddComponent<Joystick>();
  auto& base = Area("joystickBase", {260, 260, 300, 300});
  base.transform().SetParent(&area.transform(), false);
  stick.background = Ref<RectTransform>(base.GetComponent<RectTransform>());
  const Vector2 home = stick.background->anchoredPosition;

  area.SetActive(false);
  area.SetActive(true);
  EXPECT_EQ(stick.background->anchoredPosition, home);

  Frame([&] { feed.FingerDown(1, {100, 100}); });
  EXPECT_NE(stick.background->anchoredPosition, home) << "the base follows the finger";
  area.SetActive(false);
  EXPECT_EQ(stick.background->anchoredPosition, home);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
  area.SetActive(true);
  EXPECT_EQ(stick.background->anchoredPosition, home);
}

TEST_F(Pointers, TheLookSurfaceGathersDragsRightMouseAndTheStick) {
  auto& surface = Area("lookArea", {960, 0, 960, 1080}).AddComponent<LookSurface>();
  surface.router = &router;
  // The sensitivity slows the mouse alone: fingers and the stick keep their own rules.
  surface.sensitivity = 0.5f;
  Area("shopButton", {1700, 900, 200, 150}).AddComponent<Image>();
  struct Reader : Component {
    LookSurface* surface;
    std::vector<Vector2> deltas;
    void Update() override { deltas.push_back(surface->lookDelta()); }
  };
  auto& reader = GameObject::Create("player").AddComponent<Reader>();
  reader.surface = &surface;

  Frame([&] { feed.FingerDown(1, {1200, 500}); });  // on the surface
  Frame([&] { feed.FingerMotion(1, {1230, 480}); });
  Frame([&] { feed.FingerDown(2, {1750, 950}); });  // on a button: not a look
  Frame([&] { feed.FingerMotion(2, {1800, 950}); });
  Frame([&] { feed.FingerDown(3, {300, 800}); });  // on no widget: a look too
  Frame([&] { feed.FingerMotion(3, {290, 800}); });
  Frame([&] {
    feed.MouseButton(1, true, {100, 100});
    feed.MouseMotion({110, 104}, {10, 4});
  });
  InputState::Get().gamepadRightStick = {1, 0};
  Frame([] {});
  InputState::Get().gamepadRightStick = {};
  ASSERT_EQ(reader.deltas.size(), 8u);
  EXPECT_EQ(reader.deltas[1], (Vector2{30, -20}));
  EXPECT_EQ(reader.deltas[3], (Vector2{}));
  EXPECT_EQ(reader.deltas[5], (Vector2{-10, 0}));
  EXPECT_EQ(reader.deltas[6], (Vector2{5, 2}));
  EXPECT_NEAR(reader.deltas[7].x, surface.stickSpeed / 60.f, 1e-3f);
}

TEST_F(Pointers, ATapOnTheLookSurfaceGoesOnToTheWorld) {
  auto& surface = Area("lookArea", {0, 0, 1920, 1080}).AddComponent<LookSurface>();
  surface.router = &router;
  std::vector<Vector2> taps;
  router.SetWorldTapHandler([&](Vector2 p) { taps.push_back(p); });
  Frame([&] {
    feed.MouseButton(0, true, {700, 400});
    feed.MouseButton(0, false, {700, 400});
  });
  Frame([&] { feed.MouseButton(0, true, {700, 400}); });
  Frame([&] { feed.MouseMotion({800, 400}, {100, 0}); });
  Frame([&] { feed.MouseButton(0, false, {800, 400}); });
  EXPECT_THAT(taps, ::testing::ElementsAre(Vector2{700, 400}));
}

// What was held as an advertisement came over the game was pressed for the game: it does nothing
// while the advertisement shows, nor after it has gone, until it is let go and pressed again. A
// key pressed under the advertisement is not the game's either, but is once it has gone.
TEST_F(Pointers, WhatWasHeldAsACoverCameActsOnlyOncePressedAgain) {
  auto& surface = Area("lookArea", {0, 0, 1920, 1080}).AddComponent<LookSurface>();
  surface.router = &router;
  InputState& in = InputState::Get();
  Frame([&] {
    in.PressKey(KeyCode::W);
    feed.MouseButton(1, true, {500, 500});
  });
  ASSERT_TRUE(Input::GetKey(KeyCode::W));
  in.Cover();
  Frame([&] { in.PressKey(KeyCode::Return); });
  EXPECT_FALSE(Input::GetKey(KeyCode::Return)) << "under the cover";
  in.Uncover();
  Frame([&] { feed.MouseMotion({510, 500}, {10, 0}); });
  EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "held from before the cover";
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_EQ(surface.lookDelta(), Vector2{}) << "the right button held from before turns nothing";
  EXPECT_TRUE(Input::GetKey(KeyCode::Return)) << "pressed under the cover, held after it";
  in.ReleaseKey(KeyCode::W);
  in.ReleaseMouse(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::W)) << "letting go of a stale key is no key-up";
  EXPECT_FALSE(Input::GetMouseButtonUp(1));
  Frames(1);
  Frame([&] {
    in.PressKey(KeyCode::W);
    feed.MouseButton(1, true, {510, 500});
  });
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetMouseButton(1));
  in.ReleaseAll();
}

TEST_F(Pointers, LosingFocusLetsGoOfEverything) {
  auto& stick = Area("joystickArea", {0, 0, 600, 600}).AddComponent<Joystick>();
  Frame([&] {
    feed.FingerDown(1, {300, 300});
    feed.MouseButton(0, true, {1000, 500});
    InputState::Get().PressKey(KeyCode::W);
  });
  Frame([&] { feed.FingerMotion(1, {400, 300}); });
  ASSERT_GT(Input::GetAxis("Horizontal"), 0);
  Frame([&] {
    feed.CancelAll();
    InputState::Get().ReleaseAll();
  });
  EXPECT_FLOAT_EQ(stick.value().x, 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace cs::test
