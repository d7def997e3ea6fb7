// The street's small behaviours, run frame by frame on the headless runtime: the billboard's
// pictures and its developer tuning, the scrolling ticker, the awning's ripple, icons facing the
// camera, the spinning marker and the objects that hide themselves.
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "RuntimeFixture.h"
#include "ambient/AutoTextureChanger.h"
#include "ambient/SceneryTriggers.h"
#include "ambient/ScenicMotion.h"
#include "ambient/SelfHiding.h"
#include "core/RunState.h"
#include "hud/DeveloperOverlay.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Runtime.h"

namespace cs::test {
namespace {

class ScenicTest : public RuntimeFixture {};

// The samples fall at about 1, 3, 5 and 7 s against an interval of 2 s, so each lands in the
// middle of a picture's turn. The fourth one proves that the index wraps from the last picture to
// the first.
TEST_F(ScenicTest, TheBillboardShowsEachPictureInTurnEveryInterval) {
  auto& board = GameObject::Create("Billboard");
  auto& renderer = board.AddComponent<MeshRenderer>();
  renderer.sharedMaterial = Material::Create(Color::white());
  auto& changer = board.AddComponent<AutoTextureChanger>();
  for (int i = 0; i < 3; ++i)
    changer.textures.push_back(Texture::Create("poster" + std::to_string(i), 1, 1,
                                               [](int, int) { return Color::white(); }));
  changer.changeInterval = 2;
  Frames(1);
  // Turns the renderer's current texture back into its index. A texture that is none of the three
  // gives -1, which fails the comparison below instead of passing for a picture.
  auto shown = [&] {
    for (int i = 0; i < 3; ++i)
      if (renderer.material().mainTexture == changer.textures[static_cast<size_t>(i)]) return i;
    return -1;
  };
  // Sampled halfway through each interval, clear of where the timer runs out.
  RunFor(1.0, 0.05f);
  std::vector<int> seen{shown()};
  for (int step = 0; step < 3; ++step) {
    RunFor(2.0, 0.05f);
    seen.push_back(shown());
  }
  EXPECT_THAT(seen, ::testing::ElementsAre(0, 1, 2, 0));
}

TEST_F(ScenicTest, ABillboardWithoutPicturesOnlyCountsItsTimerDown) {
  auto& board = GameObject::Create("Billboard");
  board.AddComponent<MeshRenderer>().sharedMaterial = Material::Create(Color::white());
  auto& changer = board.AddComponent<AutoTextureChanger>();
  changer.changeInterval = 2;
  RunFor(10, 0.1f);
  EXPECT_EQ(changer.currentTextureIndex, 0);
  // A timer refilled with the 2 s interval would hover around zero. A reading under -9 after 10 s
  // shows that it is never refilled when there is nothing to show.
  EXPECT_LT(changer.timer, -9.f);
}

TEST_F(ScenicTest, TheIntervalStaysAtATenthOfASecondAtLeast) {
  auto& changer = GameObject::Create("Billboard").AddComponent<AutoTextureChanger>();
  // 1.5 is kept, 0.1 sits exactly on the limit, and 0.05 and -3 are raised to it. The timer check
  // shows that the count restarts from the limited value and not from the argument.
  for (float v : {1.5f, 0.1f, 0.05f, -3.f}) {
    changer.SetChangeInterval(v);
    EXPECT_FLOAT_EQ(changer.changeInterval, std::max(v, 0.1f));
    EXPECT_FLOAT_EQ(changer.timer, changer.changeInterval);
  }
}

TEST_F(ScenicTest, TheArrowKeysTuneTheIntervalOnlyWithTheDeveloperOverlayOpen) {
  auto& changer = GameObject::Create("Billboard").AddComponent<AutoTextureChanger>();
  DeveloperOverlay::SetOpen(false);
  // One frame with the key down and one with it up make every repetition a press of its own; a key
  // held throughout would count as a single press.
  auto press = [&](KeyCode key, int times) {
    for (int i = 0; i < times; ++i) {
      InputState::Get().PressKey(key);
      Frames(1);
      InputState::Get().ReleaseKey(key);
      Frames(1);
    }
  };
  // Walking with the arrows leaves the billboard alone.
  press(KeyCode::DownArrow, 3);
  // The counts differ on purpose: three presses down and five up would not cancel out, so an
  // interval still at 2 means that none of them was heeded.
  press(KeyCode::UpArrow, 5);
  EXPECT_FLOAT_EQ(changer.changeInterval, 2.f);
  DeveloperOverlay::SetOpen(true);
  // Two presses take the interval from 2 to 3, so a press is worth half a second. The twenty
  // presses down that follow would reach -7 without the lower limit.
  press(KeyCode::UpArrow, 2);
  EXPECT_FLOAT_EQ(changer.changeInterval, 3.f);
  press(KeyCode::DownArrow, 20);
  EXPECT_FLOAT_EQ(changer.changeInterval, AutoTextureChanger::kMinInterval);
  // Closed again, the arrows only walk.
  DeveloperOverlay::SetOpen(false);
  press(KeyCode::UpArrow, 2);
  EXPECT_FLOAT_EQ(changer.changeInterval, AutoTextureChanger::kMinInterval);
}

TEST_F(ScenicTest, TheBillboardRepeatsItsPictureByItsTiling) {
  auto& board = GameObject::Create("Billboard");
  auto& renderer = AttachMesh(board, Mesh::Box(), Material::Create(Color::white()));
  auto& changer = board.AddComponent<AutoTextureChanger>();
  changer.textures.push_back(
      Texture::Create("poster", 1, 1, [](int, int) { return Color::white(); }));
  // The two axes get different values, so a mix-up of x and y would fail.
  changer.tiling = {2, 3};
  Frames(1);
  EXPECT_FLOAT_EQ(renderer.material().GetTextureScale("_MainTex").x, 2.f);
  EXPECT_FLOAT_EQ(renderer.material().GetTextureScale("_MainTex").y, 3.f);
}

TEST_F(ScenicTest, TheTickerScrollsWithinOneRepeatOfItsTexture) {
  auto& ticker = GameObject::Create("Ticker");
  auto& renderer = AttachMesh(ticker, Mesh::Box(), Material::Create(Color::white()));
  renderer.material().SetTextureOffset("_MainTex", {0.25f, 0.5f});
  auto& scroll = ticker.AddComponent<TextureScroller>();
  scroll.scrollSpeed = 0.7f;
  // A frame of zero length lets the scroller start before any time has passed, so the expected
  // offset can be worked out from the starting 0.25 and the total time alone.
  Frames(1, 0.f);
  // An hour of scrolling: the offset is where an ever-growing one would be, modulo 1.
  RunFor(3600.05, 0.1f);
  // At 3600 s, for example, this is 0.25 + 2520 = 2520.25, and the part after the point, 0.25, is
  // the expected offset.
  double grown = 0.25 + 0.7 * rt.time().time;
  float expected = static_cast<float>(grown - std::floor(grown));
  Vector2 offset = renderer.material().GetTextureOffset("_MainTex");
  EXPECT_GE(offset.x, 0.f);
  EXPECT_LT(offset.x, 1.f);
  // remainder measures the distance across the wrap: 0.9999 and 0.0001 count as 0.0002 apart, not
  // 0.9998.
  EXPECT_NEAR(std::remainder(offset.x - expected, 1.f), 0.f, 1e-3f);
  EXPECT_FLOAT_EQ(offset.y, 0.5f) << "only x scrolls";
}

TEST_F(ScenicTest, AScrollerWithoutARendererSaysSoAndDoesNothing) {
  // Made before the component, so that a message logged as early as its waking is caught too.
  LogCapture log;
  auto& scroll = GameObject::Create("Bare").AddComponent<TextureScroller>();
  RunFor(1);
  EXPECT_TRUE(log.Contains("TextureScroller: no renderer on Bare"));
  EXPECT_FLOAT_EQ(scroll.offset.x, 0.f);
}

// Both awnings share one mesh and one material. A ripple written to either would show in r2, in
// cloth or in the vertices, so the checks look for it in the first renderer's own drawn material
// and nowhere else.
TEST_F(ScenicTest, EachAwningRipplesItsOwnWayAndAnotherUserOfTheMeshStaysFlat) {
  MeshRef mesh = Mesh::Box({4, 0.1f, 1});
  MaterialRef cloth = Material::Create(Color::white());
  auto& rippling = GameObject::Create("Awning1");
  auto& flat = GameObject::Create("Awning2");
  auto& r1 = AttachMesh(rippling, mesh, cloth);
  auto& r2 = AttachMesh(flat, mesh, cloth);
  auto& wave = rippling.AddComponent<WindWaveEffect>();
  wave.waveAmplitude = 0.2f;
  wave.waveFrequency = 2;
  wave.waveSpeed = 3;
  // A copy and not a reference: a reference would follow any rewriting of the mesh, and the
  // comparison at the end could never fail.
  const std::vector<Vertex> made = mesh->vertices();
  Frames(1, 0.f);
  RunFor(1000.05, 0.1f);
  // The phase is t * speed within one wave, 2 pi / frequency.
  const double period = 2 * std::numbers::pi / 2;
  // With a frequency of 2 the period is pi. At 1000 s, for example, the phase has grown to 3000,
  // which is 954 whole periods and about 2.92 left over.
  double grown = 3 * rt.time().time;
  float expected = static_cast<float>(grown - period * std::floor(grown / period));
  EXPECT_GE(wave.phase(), 0.f);
  EXPECT_LT(wave.phase(), static_cast<float>(period));
  EXPECT_NEAR(std::remainder(wave.phase() - expected, static_cast<float>(period)), 0.f, 2e-3f);
  EXPECT_FLOAT_EQ(r1.drawnMaterial().ripple.amplitude, 0.2f);
  EXPECT_FLOAT_EQ(r1.drawnMaterial().ripple.phase, wave.phase());
  EXPECT_FLOAT_EQ(r2.drawnMaterial().ripple.amplitude, 0.f);
  EXPECT_FLOAT_EQ(cloth->ripple.amplitude, 0.f) << "the shared material stays still";
  ASSERT_EQ(mesh->vertices().size(), made.size());
  for (size_t i = 0; i < made.size(); ++i)
    EXPECT_EQ(mesh->vertices()[i].position, made[i].position) << "the mesh is never rewritten";
  // What is drawn: the rippling one's bounds reach as high and low as the wave lifts it.
  for (const RenderItem& it : GatherRenderItems(rt)) {
    // Half of the box's height of 0.1 is 0.05. The amplitude of 0.2 widens that to 0.25 above and
    // below, for the rippling renderer only.
    float half = it.renderer == &r1 ? 0.05f + 0.2f : 0.05f;
    EXPECT_NEAR(it.bounds.max.y, half, 1e-4f) << it.renderer->gameObject().name();
    EXPECT_NEAR(it.bounds.min.y, -half, 1e-4f) << it.renderer->gameObject().name();
  }
}

TEST_F(ScenicTest, AnIconTurnsToFaceTheCameraAndStaysUpright) {
  auto& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  auto& icon = GameObject::Create("offerIcon");
  icon.transform().SetPosition({0, 2, 0});
  icon.AddComponent<ImageRotation>();
  // The expected yaw is the angle of the camera as seen from the icon, atan2(x, z): an offset of
  // (5, 0) gives 90, and (-4, 4) gives -45, which is 315. Two of the cameras stand above or below
  // the icon's height of 2, where an icon that simply looked at the camera would tilt.
  const struct {
    const char* where;
    Vector3 camera;
    float yaw;
  } cases[] = {
      {"in front, level", {0, 2, 5}, 0},
      {"to the right, above", {5, 6, 0}, 90},
      {"behind, below", {0, 0, -3}, 180},
      {"front left", {-4, 2, 4}, 315},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    eye.transform().SetPosition(c.camera);
    Frames(1);
    Vector3 e = icon.transform().eulerAngles();
    // remainder folds whole turns away, so an angle read as 359.99 still counts as 0.
    EXPECT_NEAR(std::remainder(e.y - c.yaw, 360.f), 0.f, 0.05f);
    EXPECT_NEAR(std::remainder(e.x, 360.f), 0.f, 0.05f);
    EXPECT_NEAR(std::remainder(e.z, 360.f), 0.f, 0.05f);
  }
}

TEST_F(ScenicTest, TheMarkerSpinsAHundredDegreesASecondWithinOneTurn) {
  auto& marker = GameObject::Create("spinner");
  auto& spin = marker.AddComponent<Rotate>();
  Frames(1, 0.f);
  // Ten minutes of spinning: the kept angle stays within one turn and the pose is where the
  // spinning has taken it.
  RunFor(600.5, 0.1f);
  EXPECT_GE(spin.angle.y, 0.f);
  EXPECT_LT(spin.angle.y, 360.f);
  // At 600 s, for example, the marker has turned 60000 degrees, that is 166 full turns and 240
  // degrees. The one degree allowed below leaves room for rounding gathered over some 6000 frames.
  float turned = std::fmod(100.f * static_cast<float>(rt.time().time), 360.f);
  float yaw = marker.transform().eulerAngles().y;
  float off = std::fabs(std::remainder(yaw - turned, 360.f));
  EXPECT_LT(off, 1.f) << yaw << " vs " << turned;
}

// The self-hiding objects.
class SelfHidingTest : public ScenicTest {
 protected:
  // Makes the run state that the hiding objects decide by. With decided false it stands for a
  // scene still starting up, where the value of tutorial does not count yet.
  RunState& Controller(bool tutorial, bool decided) {
    auto& run = GameObject::Create("GameManager").AddComponent<RunState>();
    run.isTutorial = tutorial;
    run.decided = decided;
    return run;
  }
};

TEST_F(SelfHidingTest, AGuidedRunObjectWaitsForStartUpAndGoesOnlyOutsideTheGuidedRun) {
  const struct {
    const char* what;
    bool tutorial;
    bool shown;
  } cases[] = {{"the guided run", true, true}, {"a normal run", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // At load the run is not decided yet, and reads as no guided run.
    RunState& run = Controller(false, false);
    auto& sign = GameObject::Create("WelcomeSign");
    {
      // Wired before it wakes, as the scene's build does it.
      Runtime::Batch build(rt);
      sign.AddComponent<AutoDisabler>().run = Ref<RunState>(run);
    }
    Frames(1);
    EXPECT_TRUE(sign.activeSelf()) << "nothing decided before start-up has";
    run.isTutorial = c.tutorial;
    run.decided = true;
    Frames(1);
    EXPECT_EQ(sign.activeSelf(), c.shown);
    // Shown again later in the run, the decision is made at once.
    sign.SetActive(true);
    // No frame runs between the showing and this check, so the object has to decide while
    // SetActive is still at work, without being seen for a frame.
    EXPECT_EQ(sign.activeSelf(), c.shown);
    // Removes this case's controller and sign, so that the next case starts from an empty scene.
    rt.DestroyAll();
  }
}

TEST_F(SelfHidingTest, WithoutAControllerTheyLogAndAPopupStillHides) {
  LogCapture log;
  auto& sign = GameObject::Create("WelcomeSign");
  sign.AddComponent<AutoDisabler>();
  auto& popup = GameObject::Create("busTimetable");
  popup.AddComponent<SelfDisable>();
  // Long enough to pass the popup's two seconds. The popup needs no controller to run out its
  // time, while the sign has nothing to decide by and stays.
  RunFor(2.5, 0.1f);
  EXPECT_TRUE(log.Contains("AutoDisabler: no game controller in the scene"));
  EXPECT_TRUE(log.Contains("SelfDisable: no game controller in the scene"));
  EXPECT_TRUE(sign.activeSelf());
  EXPECT_FALSE(popup.activeSelf());
}

TEST_F(SelfHidingTest, APopupShownAgainStaysItsWholeTwoSeconds) {
  Controller(false, true);
  auto& popup = GameObject::Create("busTimetable");
  popup.AddComponent<SelfDisable>();
  RunFor(1.0, 0.05f);
  ASSERT_TRUE(popup.activeSelf());
  // Closed early and shown again half a second later: the first showing's wait is dropped.
  popup.SetActive(false);
  RunFor(0.5, 0.05f);
  popup.SetActive(true);
  // This ends at 3.0 s. The first showing's wait would have run out at 2.0 s, after the popup came
  // back at 1.5 s, and hidden it too soon. The second one runs out at 3.5 s, which the last 0.6 s
  // pass.
  RunFor(1.5, 0.05f);
  EXPECT_TRUE(popup.activeSelf()) << "2 s after the first showing it is still up";
  RunFor(0.6, 0.05f);
  EXPECT_FALSE(popup.activeSelf());
  // The popup is only deactivated; a destroyed one could not be shown again.
  EXPECT_FALSE(popup.destroyPending());
}

TEST_F(SelfHidingTest, ANoticeHidesAfterItsOwnTimeAndCanBeShownAgain) {
  // Made hidden, as the scene makes it, and shown when a car honks.
  auto& mark = GameObject::Create("hornMark");
  mark.AddComponent<selfDistruct>().timeTaken = 1.5f;
  // Hidden before its first frame, so its time has to count from the showing and not from the
  // making.
  mark.SetActive(false);
  Frames(1);
  mark.SetActive(true);
  // The checks at 1.4 and 1.6 s enclose the 1.5 s set above, with two frames of 0.05 s to spare on
  // either side. The second round repeats them to show that the count starts afresh with each
  // showing.
  RunFor(1.4, 0.05f);
  EXPECT_TRUE(mark.activeSelf());
  RunFor(0.2, 0.05f);
  EXPECT_FALSE(mark.activeSelf());
  mark.SetActive(true);
  RunFor(1.4, 0.05f);
  EXPECT_TRUE(mark.activeSelf());
  RunFor(0.2, 0.05f);
  EXPECT_FALSE(mark.activeSelf());
}

TEST_F(ScenicTest, ScenerySwitchesAndTheTriggerShowOnlyForThePlayer) {
  auto& group = GameObject::Create("StreetProps");
  auto& timetable = GameObject::Create("busTimetable");
  timetable.SetActive(false);
  auto& on = GameObject::Create("StreetPropsShow").AddComponent<EnvEnableDisable>();
  auto& off = GameObject::Create("StreetPropsHide").AddComponent<EnvEnableDisable>();
  on.envToAct = off.envToAct = Ref<GameObject>(group);
  on.enable = true;
  off.enable = false;
  auto& stop = GameObject::Create("BusStopZone").AddComponent<TriggerBeahvior>();
  stop.objectToDisable = Ref<GameObject>(timetable);
  // Nobody has entered a zone by the end of this frame, so the group, which was made active, is
  // hidden by the switches' own start.
  Frames(1);
  EXPECT_FALSE(group.activeSelf()) << "hidden from the start";
  auto& customer = GameObject::Create("Customer0");
  customer.SetTag("NPC");
  auto& someone = customer.AddComponent<BoxCollider>();
  auto& player = GameObject::Create("Player");
  player.SetTag("Player");
  auto& body = player.AddComponent<BoxCollider>();
  // The trigger methods are called directly, so no physics contact is needed and only the tag
  // tells the two visitors apart. The customer goes first, while both targets are hidden, so a
  // wrong reaction would show at once.
  on.OnTriggerEnter(someone);
  stop.OnTriggerEnter(someone);
  EXPECT_FALSE(group.activeSelf());
  EXPECT_FALSE(timetable.activeSelf());
  on.OnTriggerEnter(body);
  EXPECT_TRUE(group.activeSelf());
  off.OnTriggerEnter(body);
  EXPECT_FALSE(group.activeSelf());
  stop.OnTriggerEnter(body);
  EXPECT_TRUE(timetable.activeSelf());
}

}  // namespace
}  // namespace cs::test
