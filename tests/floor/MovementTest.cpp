// Walking and looking: constant speed, flat walking under a pitched camera, the pitch limits,
// and the zoom's resting field of view.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "floor/FirstPersonLook.h"
#include "floor/FirstPersonMovement.h"
#include "floor/UI_Drag_New.h"
#include "floor/Zoom.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace cs::test {
namespace {

class Movement : public RuntimeFixture {
 protected:
  Movement() {
    auto& bodyObject = GameObject::Create("Player");
    body = &bodyObject.transform();
    walker = &bodyObject.AddComponent<FirstPersonMovement>();
    auto& eye = GameObject::Create("Main Camera", body);
    eye.transform().SetLocalPosition({0, 1.6f, 0});
    camera = &eye.AddComponent<Camera>();
    look = &eye.AddComponent<FirstPersonLook>();
    zoom = &eye.AddComponent<Zoom>();
    auto& surface = GameObject::Create("uidrag");
    drag = &surface.AddComponent<UI_Drag_New>();
    drag->FPL = Ref<FirstPersonLook>(look);
    Frames(1);
  }
  // InputState is a singleton that outlives the fixture, so axes or scroll left in it would move
  // the next test's player.
  ~Movement() override { InputState::Get().Reset(); }

  // Real speed of one second of walking with this stick deflection.
  float SpeedWith(float h, float v) {
    InputState::Get().virtualAxes["Horizontal"] = h;
    InputState::Get().virtualAxes["Vertical"] = v;
    // The walk lasts exactly one second, so the distance covered equals the speed in units per
    // second.
    Vector3 start = body->position();
    RunFor(1.0);
    InputState::Get().virtualAxes.clear();
    Vector3 d = body->position() - start;
    EXPECT_NEAR(d.y, 0, 1e-4);
    return d.magnitude();
  }

  Transform* body;
  FirstPersonMovement* walker;
  Camera* camera;
  FirstPersonLook* look;
  Zoom* zoom;
  UI_Drag_New* drag;
};

TEST_F(Movement, AnyDeflectionWalksAtFullSpeedEvenWithTheCameraPitched) {
  // These deflections have lengths from 0.05 to 1, yet each has to give a speed of 5.
  for (auto [h, v] : {std::pair{0.f, 1.f}, std::pair{0.05f, 0.f}, std::pair{-0.03f, -0.04f},
                      std::pair{0.7f, 0.7f}})
    EXPECT_NEAR(SpeedWith(h, v), 5, 0.15) << h << "," << v;
  look->RotateWithTouch({0, -50});  // look down
  EXPECT_NEAR(SpeedWith(0, 1), 5, 0.15);
  EXPECT_NEAR(SpeedWith(0, 0.02f), 5, 0.15);  // the direction is normalised before the speed
  EXPECT_NEAR(SpeedWith(0, 0), 0, 1e-6);
}

TEST_F(Movement, DraggingTurnsTheBodyAndTheCameraPitchStopsAtSixtyDegrees) {
  drag->OnDrag(PointerEventData{0, {}, {90, 0}, {}, 0});
  EXPECT_NEAR(body->forward().x, 1, 1e-4);  // dragging right turns right
  // Ten drags of 40 ask for 400 degrees, far past the limit. The stored angle itself has to be
  // clamped: had it reached 400, the 400 back up would end at 0 instead of -60.
  for (int i = 0; i < 10; ++i) drag->OnDrag(PointerEventData{0, {}, {0, -40}, {}, 0});
  EXPECT_FLOAT_EQ(look->verticalRotation, 60);
  for (int i = 0; i < 10; ++i) drag->OnDrag(PointerEventData{0, {}, {0, 40}, {}, 0});
  EXPECT_FLOAT_EQ(look->verticalRotation, -60);
  EXPECT_NEAR(look->transform().localEulerAngles().z, 0, 1e-3);  // pitched, never rolled
  EXPECT_TRUE(drag->isDraging);
  drag->OnEndDrag({});
  Frames(1);
  EXPECT_EQ(drag->dragValue, (Vector2{}));
}

TEST_F(Movement, TheFieldOfViewRestsWithoutScrollAndNarrowsWithIt) {
  camera->fieldOfView = 60;
  Frames(10);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
  // A scroll of 10 gives a zoom of 0.5, which takes 22.5 degrees off the resting 60.
  InputState::Get().scrollDelta = {0, 10};
  Frames(1);
  EXPECT_FLOAT_EQ(zoom->currentZoom, 0.5f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 37.5f);
}

TEST(StandaloneDrag, ValuesDecayTowardsZeroAfterRelease) {
  Runtime rt;
  auto& d = GameObject::Create("drag").AddComponent<UIDrag>();
  d.OnDrag(PointerEventData{0, {}, {0.5f, 0}, {}, 0});
  // The two drags add up to 1.4 and are capped at 1.
  d.OnDrag(PointerEventData{0, {}, {0.9f, 0}, {}, 0});
  EXPECT_FLOAT_EQ(d.dragValue, 1);
  d.OnEndDrag({});
  // A hundred steps are about 1.7 seconds. The comparison with 0 allows only a few units of
  // rounding, so a small leftover would fail.
  for (int i = 0; i < 100; ++i) rt.Step(1.f / 60);
  EXPECT_FLOAT_EQ(d.dragValue, 0);
}

}  // namespace
}  // namespace cs::test
