// Order of the callbacks the game relies on: creation, start, the frame, activation, destruction.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "platform/log/Debug.h"
#include "platform/scene/Templates.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks callback order by letting Spy components write "name.Callback" lines into one shared log,
// so the order between objects shows as well as the order within one. Tests build objects, run
// frames with Frames or rt.Step, and compare the log, often clearing it first to drop the lines
// from creation. Where a log line is not enough, a test defines a small component of its own that
// counts calls or acts during Update.
class Lifecycle : public RuntimeFixture {
 protected:
  std::vector<std::string> log;
  Spy& AddSpy(const std::string& name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent).AddComponent<Spy>(&log);
  }
};

TEST_F(Lifecycle, CreationWakesAtOnceAndStartRunsBeforeTheFirstUpdate) {
  AddSpy("a");
  EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
  Frames(1);
  // Only keeps just the callbacks named, so the lines from creation and any fixed steps do not
  // matter here.
  EXPECT_THAT(Only(log, {"Start", "Update", "LateUpdate"}),
              ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(Lifecycle, ABatchWakesOnlyOnceTheWholeTreeExists) {
  {
    // The batch lasts as long as this block. Leaving it is what wakes the objects, so the log must
    // still be empty inside it.
    Runtime::Batch batch(rt);
    auto& parent = AddSpy("parent");
    AddSpy("child", &parent.transform());
    EXPECT_THAT(log, IsEmpty());
  }
  // Each object is woken and enabled before the next one wakes, parent first.
  EXPECT_THAT(log, ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"));
}

TEST_F(Lifecycle, StartSeesEveryObjectOfTheSameLoad) {
  struct Finder : Component {
    bool found = false;
    // Awake would be too early for this lookup outside a batch; Start waits for the frame, by
    // which time the later object exists.
    void Start() override { found = GameObject::Find("made-later") != nullptr; }
  };
  Finder* finder;
  {
    Runtime::Batch batch(rt);
    finder = &GameObject::Create("finder").AddComponent<Finder>();
    GameObject::Create("made-later");
  }
  Frames(1);
  EXPECT_TRUE(finder->found);
}

TEST_F(Lifecycle, UpdatesRunInCreationOrderThenFixedStepsThenLateUpdate) {
  AddSpy("a");
  AddSpy("b");
  log.clear();
  // 0.05 s of game time holds two whole fixed steps of 0.02 s.
  rt.Step(0.05f);
  // Every object gets one fixed step before any gets the next. The 0.01 s left over is too short
  // for a third.
  EXPECT_THAT(log, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.FixedUpdate",
                               "b.FixedUpdate", "a.FixedUpdate", "b.FixedUpdate", "a.LateUpdate",
                               "b.LateUpdate"));
}

// A component is left out of the frame steps it does not override, after its first frame; the
// steps it does override keep coming every frame, through deactivation and back.
TEST_F(Lifecycle, AComponentGetsEveryFrameStepItOverridesAndOnlyThose) {
  struct LateOnly : Component {
    int late = 0;
    void LateUpdate() override { ++late; }
  };
  struct FixedOnly : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  struct Counter : LateOnly {
    int updates = 0;
    void Update() override { ++updates; }  // a subclass adds Update to a LateUpdate-only parent
  };
  auto& go = GameObject::Create("steps");
  auto& late = go.AddComponent<LateOnly>();
  auto& fixed = go.AddComponent<FixedOnly>();
  auto& counter = go.AddComponent<Counter>();
  // Each 0.02 s step holds exactly one fixed step, so all counters move together: 5 before, none
  // while inactive, 5 after, 10 in all.
  for (int i = 0; i < 5; ++i) rt.Step(0.02f);
  go.SetActive(false);
  rt.Step(0.02f);
  go.SetActive(true);
  for (int i = 0; i < 5; ++i) rt.Step(0.02f);
  EXPECT_EQ(late.late, 10);
  EXPECT_EQ(counter.late, 10);
  EXPECT_EQ(counter.updates, 10);
  EXPECT_EQ(fixed.fixed, 10);

  // One added long after the others, and started only frames later, is stepped like them, and
  // the others keep their steps once the frame has learnt what the newcomer leaves out.
  auto& later = GameObject::Create("later");
  later.SetActive(false);
  // Added to an inactive object, so the five steps that follow must not reach it.
  auto& lateComer = later.AddComponent<Counter>();
  for (int i = 0; i < 5; ++i) rt.Step(0.02f);
  later.SetActive(true);
  for (int i = 0; i < 3; ++i) rt.Step(0.02f);
  EXPECT_EQ(lateComer.updates, 3);
  EXPECT_EQ(lateComer.late, 3);
  // 10 from before, 5 while the newcomer was inactive and 3 with it active.
  EXPECT_EQ(counter.updates, 18);
  EXPECT_EQ(fixed.fixed, 18);
}

TEST_F(Lifecycle, FixedStepsFollowGameTime) {
  AddSpy("a");
  Frames(60);  // one real second at time scale 1
  EXPECT_EQ(Only(log, {"FixedUpdate"}).size(), 50u);
  log.clear();
  Time::SetTimeScale(2);
  Frames(60);
  EXPECT_EQ(Only(log, {"FixedUpdate"}).size(), 100u);
  log.clear();
  // At scale 0 no game time passes, so no fixed step comes due, yet Update still runs once in each
  // of the 60 frames.
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_THAT(Only(log, {"FixedUpdate"}), IsEmpty());
  EXPECT_EQ(Only(log, {"Update"}).size(), 60u);
}

TEST_F(Lifecycle, DeactivationDisablesTheWholeHierarchyAndReactivationEnablesIt) {
  auto& root = AddSpy("root");
  auto& child = AddSpy("child", &root.transform());
  AddSpy("grandchild", &child.transform());
  Frames(1);
  log.clear();
  root.gameObject().SetActive(false);
  EXPECT_THAT(log, ElementsAre("root.OnDisable", "child.OnDisable", "grandchild.OnDisable"));
  // Only the root was switched off. The child keeps its own active flag, which is why switching
  // the root back on is enough to enable it again.
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  EXPECT_TRUE(child.gameObject().activeSelf());
  log.clear();
  Frames(1);
  EXPECT_THAT(log, IsEmpty());
  root.gameObject().SetActive(true);
  EXPECT_THAT(log, ElementsAre("root.OnEnable", "child.OnEnable", "grandchild.OnEnable"));
}

TEST_F(Lifecycle, AnObjectCreatedInactiveWakesAndStartsWhenFirstActivated) {
  GameObject* go;
  {
    // Without the batch the spy would wake as soon as it was added, before SetActive(false) could
    // prevent it.
    Runtime::Batch batch(rt);
    go = &GameObject::Create("late");
    go->AddComponent<Spy>(&log);
    go->SetActive(false);
  }
  Frames(3);
  EXPECT_THAT(log, IsEmpty());
  go->SetActive(true);
  Frames(1);
  EXPECT_THAT(Only(log, {"Awake", "OnEnable", "Start"}),
              ElementsAre("late.Awake", "late.OnEnable", "late.Start"));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
  auto& a = AddSpy("a");
  a.SetEnabled(false);
  Frames(2);
  EXPECT_THAT(Only(log, {"Start", "Update"}), IsEmpty());
  a.SetEnabled(true);
  Frames(1);
  // The first OnEnable and the OnDisable date from before any frame ran. Start was held back
  // through both disabled frames and comes once, ahead of the first Update.
  EXPECT_THAT(Only(log, {"OnDisable", "OnEnable", "Start", "Update"}),
              ElementsAre("a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update"));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  struct SelfDestroyer : Component {
    Ref<GameObject> victim;
    bool stillThereAfterDestroy = false;
    void Update() override {
      // The reference reads as empty once its object is destroyed, so later frames do nothing.
      if (!victim) return;
      Destroy(victim.get());
      stillThereAfterDestroy = static_cast<bool>(victim);
    }
  };
  auto& victim = AddSpy("victim");
  auto& killer = GameObject::Create("killer").AddComponent<SelfDestroyer>();
  killer.victim = Ref<GameObject>(victim.gameObject());
  // A reference to a component goes empty together with the object that carries it.
  Ref<Spy> handle(victim);
  Frames(1);
  EXPECT_TRUE(killer.stillThereAfterDestroy);
  EXPECT_TRUE(handle == nullptr);
  EXPECT_THAT(Only(log, {"OnDisable", "OnDestroy"}),
              ElementsAre("victim.OnDisable", "victim.OnDestroy"));
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildren) {
  auto& parent = AddSpy("parent");
  auto& child = AddSpy("child", &parent.transform());
  Ref<GameObject> childRef(child.gameObject());
  // Outside a frame there is nothing to wait for: the child is already gone on the next line, with
  // no Frames call between.
  Destroy(&parent.gameObject());
  EXPECT_TRUE(childRef == nullptr);
  // Destruction reports children before their parent, the reverse of the parent-first order of
  // OnDisable on deactivation.
  EXPECT_THAT(Only(log, {"OnDestroy"}), ElementsAre("child.OnDestroy", "parent.OnDestroy"));
}

TEST_F(Lifecycle, ApplicationNoticesReachEveryComponentEvenInactiveOnes) {
  AddSpy("a");
  AddSpy("b").gameObject().SetActive(false);
  // Drops the creation lines and the OnDisable that switching b off has just logged.
  log.clear();
  rt.SendApplicationPause(true);
  rt.SendApplicationQuit();
  EXPECT_THAT(log, ElementsAre("a.Pause", "b.Pause", "a.OnApplicationQuit", "b.OnApplicationQuit"));
}

TEST_F(Lifecycle, AStaleHandleIsACheckedErrorThatTheFrameLogsAndSurvives) {
  struct UsesStale : Component {
    Ref<Transform> target;
    int updates = 0;
    void Update() override {
      // Counted before the stale access, which throws, so the count shows that Update was entered.
      ++updates;
      target->SetPosition({1, 2, 3});
    }
  };
  auto& gone = GameObject::Create("gone");
  auto& user = GameObject::Create("user").AddComponent<UsesStale>();
  user.target = Ref<Transform>(gone.transform());
  Destroy(&gone);
  LogCapture capture;
  Frames(2);
  // Two updates in two frames: a failing Update is logged, and the component is called again in
  // the next frame.
  EXPECT_EQ(user.updates, 2);
  EXPECT_TRUE(capture.Contains(
      "Update of user failed: the object behind this reference has been destroyed"));
  Ref<Transform> empty;
  EXPECT_THROW(empty->position(), MissingReferenceError);
}

TEST_F(Lifecycle, FindResolvesNamesAndPathsOfActiveObjectsOnly) {
  auto& shop = GameObject::Create("Shop");
  auto& rack = GameObject::Create("Rack", &shop.transform());
  auto& shelf = GameObject::Create("Shelf", &rack.transform());
  // A second Shelf, at the top level, so that a path has to pick the right one by its parents and
  // not by the last name alone.
  GameObject::Create("Shelf");
  // A path may start below the top level: Rack is itself a child of Shop.
  EXPECT_EQ(GameObject::Find("Rack/Shelf"), &shelf);
  EXPECT_EQ(GameObject::Find("Shop/Rack/Shelf"), &shelf);
  EXPECT_EQ(GameObject::Find("Other/Shelf"), nullptr);
  rack.SetActive(false);
  EXPECT_EQ(GameObject::Find("Rack/Shelf"), nullptr);
  // Unlike GameObject::Find, a search from a transform also reaches inactive children. Its path
  // starts below the transform itself.
  EXPECT_EQ(shop.transform().Find("Rack/Shelf"), &shelf.transform());
  EXPECT_EQ(shelf.path(), "Shop/Rack/Shelf");
  EXPECT_THROW(shop.transform().GetChild(3), std::out_of_range);
}

TEST_F(Lifecycle, TemplatesBuildNamedClonesAndTheRegistryReachesNoFiles) {
  Templates::Register("Crate", []() -> GameObject& {
    auto& root = GameObject::Create("Crate");
    GameObject::Create("lid", &root.transform());
    GameObject::Create("label", &root.transform());
    return root;
  });
  const Template* t = Resources::Load("RerodUvadThings/Crate");
  ASSERT_NE(t, nullptr);
  auto& copy = Instantiate(*t, {1, 0, 2}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(copy.name(), "Crate(Clone)");
  EXPECT_EQ(copy.transform().GetChild(1).gameObject().name(), "label");
  // The lid was never moved from its parent, so it sits where the clone was placed, at z = 2.
  EXPECT_NEAR(copy.transform().GetChild(0).position().z, 2, 1e-5);
  // The prefix must be there and the rest must be a registered name exactly: wrong case, an empty
  // name, a trailing slash or a ".." all find nothing.
  for (const char* bad : {"Crate", "RerodUvadThings/../Crate", "RerodUvadThings/crate",
                          "RerodUvadThings/", "/etc/passwd", "RerodUvadThings/Crate/"})
    EXPECT_EQ(Resources::Load(bad), nullptr) << bad;
  Templates::Clear();
}

// What holds a template (a catalog row loaded once for the whole run) keeps it through a cleared
// registry, which finds the name again once it is registered again, in the same place.
TEST_F(Lifecycle, ATemplateHandedOutOutlivesAClearedRegistry) {
  // The builders capture these counters by reference, so they must not run after this test has
  // ended.
  int first = 0, second = 0;
  Templates::Register("Tin", [&]() -> GameObject& {
    ++first;
    return GameObject::Create("Tin");
  });
  const Template* held = Templates::Find("Tin");
  ASSERT_NE(held, nullptr);
  Templates::Clear();
  EXPECT_EQ(Templates::Find("Tin"), nullptr);
  EXPECT_TRUE(Templates::Names().empty());
  EXPECT_EQ(Instantiate(*held).name(), "Tin(Clone)");
  // One call, from Instantiate: registering, finding and clearing do not run the builder.
  EXPECT_EQ(first, 1);
  Templates::Register("Tin", [&]() -> GameObject& {
    ++second;
    return GameObject::Create("Tin");
  });
  // The same address as before, so a pointer kept from the first registration now builds with the
  // second builder.
  EXPECT_EQ(Templates::Find("Tin"), held);
  Instantiate(*held);
  EXPECT_EQ(second, 1) << "the name registered again builds the new way";
  Templates::Clear();
}

}  // namespace
}  // namespace cs::test
