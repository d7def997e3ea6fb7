// Taps: a ray from the main camera through the tapped pixel reaches the tap handlers of the first
// collider it meets.
#include <gmock/gmock.h>

#include "PhysicsKit.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Screen.h"

namespace cs::test {
namespace {

class TapTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    GameObject& cam = GameObject::Create("Camera");
    cam.SetTag("MainCamera");
    // Tests put their targets at x = 0 and y = 1 to lie on the middle ray; a smaller z is nearer
    // to the camera.
    cam.transform().SetPosition({0, 1, -5});
    cam.AddComponent<Camera>();
  }
  // The middle of the screen looks straight along +z from the camera.
  static Vector2 Middle() {
    return {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2};
  }
  // Returns the object it was given, so it can wrap the call that creates it. All listeners write
  // to one journal, so the order of entries shows who heard a tap first.
  GameObject& Listening(GameObject& go) {
    go.AddComponent<Hearing>(&journal);
    return go;
  }
  std::vector<std::string> journal;
};

TEST_F(TapTest, FirstColliderUnderThePixelHearsItOnEveryEnabledComponent) {
  GameObject& near = Listening(MakeBox("Near", {0, 1, 0}, {1, 1, 1}));
  // Near now has three listeners, one of them disabled, so two entries are expected. Far lies on
  // the same ray behind it and must stay silent.
  near.AddComponent<Hearing>(&journal).SetEnabled(false);
  near.AddComponent<Hearing>(&journal);
  Listening(MakeBox("Far", {0, 1, 5}, {1, 1, 1}));
  EXPECT_TRUE(Physics::TapAt(Middle()));
  EXPECT_THAT(journal, ::testing::ElementsAre("Near.tap", "Near.tap"));
}

TEST_F(TapTest, TapOnNothingReturnsFalse) {
  Listening(MakeBox("Aside", {5, 1, 0}, {1, 1, 1}));
  EXPECT_FALSE(Physics::TapAt(Middle()));
  EXPECT_TRUE(journal.empty());
}

TEST_F(TapTest, TriggersAreTappedThroughUnlessMarkedTappable) {
  // The trigger stands between the camera and the counter. The first tap passes through it; once
  // it is tappable it takes the second tap, and the counter no longer hears anything.
  GameObject& zone = Listening(MakeBox("Zone", {0, 1, -2}, {1, 1, 1}, true));
  Listening(MakeBox("Counter", {0, 1, 0}, {1, 1, 1}));
  Physics::TapAt(Middle());
  zone.GetComponent<BoxCollider>()->tappable = true;
  Physics::TapAt(Middle());
  EXPECT_THAT(journal, ::testing::ElementsAre("Counter.tap", "Zone.tap"));
}

TEST_F(TapTest, ChildOfABodyAndTheBodysObjectBothHearIt) {
  GameObject& box = Listening(GameObject::Create("Box"));
  box.transform().SetPosition({0, 1, 0});
  // The body sits on the parent and the only collider on the child, so the ray meets Lid first and
  // the tap is then passed on to Box.
  box.AddComponent<Rigidbody>().isKinematic = true;
  GameObject& lid = Listening(GameObject::Create("Lid", &box.transform()));
  lid.AddComponent<BoxCollider>();
  Physics::TapAt(Middle());
  EXPECT_THAT(journal, ::testing::ElementsAre("Lid.tap", "Box.tap"));
}

TEST_F(TapTest, SeesWhereThingsAreNowNotAtTheLastStep) {
  GameObject& box = Listening(MakeBox("Box", {3, 1, 0}, {1, 1, 1}));
  Frames(2);
  // No frame runs after this move, so the tap succeeds only if it uses the new position and not
  // the one from the last step.
  box.transform().SetPosition({0, 1, 0});
  EXPECT_TRUE(Physics::TapAt(Middle()));
}

TEST_F(TapTest, WithoutAMainCameraNothingIsTappedAndALineIsLogged) {
  // A box on the ray makes sure that the false result comes from the missing camera and not from
  // an empty scene.
  Listening(MakeBox("Near", {0, 1, 0}, {1, 1, 1}));
  GameObject::Find("Camera")->SetActive(false);
  LogCapture log;
  EXPECT_FALSE(Physics::TapAt(Middle()));
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace cs::test
