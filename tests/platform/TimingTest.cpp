// Time scale, scheduled steps, tasks, events, tweens and random draws.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Tween.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;

// These tests advance a runtime by hand, in frames of 1/60 s, and check what happens on which
// clock. Scheduled steps, task waits and tweens are started on a component or transform, then
// frames are run and the effects are read back from counters, logs or positions captured by
// reference. Time scale, the frame counter and the random generator are reached through static
// calls, so a test sets the scale or seed before the work that depends on it.
struct Host : Component {};

class Timing : public RuntimeFixture {
 protected:
  Host& host = GameObject::Create("host").AddComponent<Host>();
};

TEST_F(Timing, TimeScaleScalesGameTimeOnly) {
  // At scale 2, sixty frames of 1/60 s add 2 s of game time but only 1 s of unscaled time.
  Time::SetTimeScale(2);
  Frames(60);
  EXPECT_NEAR(rt.time().time, 2.0, 1e-4);
  EXPECT_NEAR(rt.time().unscaledTime, 1.0, 1e-4);
  // Scale 0 freezes the game clock at 2.0 and makes its delta zero, while the unscaled delta keeps
  // running.
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_NEAR(rt.time().time, 2.0, 1e-4);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
  EXPECT_GT(Time::unscaledDeltaTime(), 0);
}

TEST_F(Timing, AScheduledStepRunsOnceAfterItsDelayOfGameTime) {
  int runs = 0;
  host.Invoke("CloseTheStore", 1.f, [&] { ++runs; });
  // The checks fall at 0.95 s and 1.05 s, either side of the 1 s delay, so rounding in the summed
  // frame times cannot decide the result.
  RunFor(0.95);
  EXPECT_EQ(runs, 0);
  RunFor(0.1);
  EXPECT_EQ(runs, 1);
  RunFor(5);
  EXPECT_EQ(runs, 1);
}

TEST_F(Timing, DoubleSpeedHalvesTheRealWaitOfAStep) {
  int frameRan = -1;
  Time::SetTimeScale(2);
  host.Invoke("Step", 2.f, [&] { frameRan = static_cast<int>(Time::frameCount()); });
  // Two seconds of game time at double speed take 60 frames. One extra frame is run, and the
  // recorded frame number, not the total run, proves when the step fired.
  Frames(61);
  EXPECT_EQ(frameRan, 60);
}

TEST_F(Timing, CancelDropsEveryPendingStepOfThatNameOnThatComponentOnly) {
  auto& other = GameObject::Create("other").AddComponent<Host>();
  std::vector<std::string> ran;
  host.Invoke("A", 0.5f, [&] { ran.push_back("host A 1"); });
  host.Invoke("A", 0.7f, [&] { ran.push_back("host A 2"); });
  host.Invoke("B", 0.5f, [&] { ran.push_back("host B"); });
  other.Invoke("A", 0.5f, [&] { ran.push_back("other A"); });
  EXPECT_TRUE(host.IsInvoking("A"));
  // Both "A" steps on host go, though their delays differ. "B" on host and "A" on the other
  // component stay, and as both are due at 0.5 s they run in the order they were scheduled.
  host.CancelInvoke("A");
  EXPECT_FALSE(host.IsInvoking("A"));
  RunFor(1);
  EXPECT_THAT(ran, ElementsAre("host B", "other A"));
}

TEST_F(Timing, StepsSurviveDeactivationButNotDestruction) {
  int runs = 0;
  auto& keeper = GameObject::Create("keeper").AddComponent<Host>();
  keeper.Invoke("Tick", 0.2f, [&] { ++runs; });
  keeper.gameObject().SetActive(false);
  host.Invoke("Tick", 0.2f, [&] { ++runs; });
  Destroy(&host.gameObject());
  // Only keeper's step counts: its object is merely inactive, while host's step went with its
  // destroyed object. A result of 2 or 0 would mean one of the two rules broke.
  RunFor(0.5);
  EXPECT_EQ(runs, 1);
}

TEST_F(Timing, StepsRunInDueOrder) {
  std::vector<int> order;
  host.Invoke("x", 0.3f, [&] { order.push_back(3); });
  host.Invoke("x", 0.1f, [&] { order.push_back(1); });
  host.Invoke("x", 0.2f, [&] { order.push_back(2); });
  // One long step makes all three due in the same frame, so the order has to come from the due
  // times 0.1, 0.2, 0.3 and not from the order of scheduling.
  rt.Step(0.3f);
  EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

// The coroutine keeps only a reference to the log, so the caller's vector must outlive the task.
Task Counting(std::vector<std::string>& log) {
  log.push_back("first step");
  co_await Wait(1.0);
  log.push_back("after 1 s");
  co_await NextFrame();
  log.push_back("next frame");
}

TEST_F(Timing, ATaskRunsItsFirstStepAtOnceThenWaitsGameTime) {
  std::vector<std::string> log;
  host.StartCoroutine(Counting(log));
  // No frame has run yet: the body up to its first wait executes inside StartCoroutine.
  EXPECT_THAT(log, ElementsAre("first step"));
  RunFor(0.9);
  EXPECT_EQ(log.size(), 1u);
  while (log.size() < 2 && rt.time().time < 2) Frames(1);
  // The loop above stops on the first frame that adds the second entry, with a 2 s limit so a lost
  // wake-up fails instead of hanging. The wait may end up to one frame away from 1 s.
  EXPECT_NEAR(rt.time().time, 1.0, 1.0 / 60);
  EXPECT_THAT(log, ElementsAre("first step", "after 1 s"));
  Frames(1);
  EXPECT_EQ(log.back(), "next frame");
  EXPECT_EQ(rt.taskCount(), 0u);
}

Task Inner(std::vector<std::string>& log) {
  log.push_back("inner start");
  co_await Wait(0.5);
  log.push_back("inner end");
}

Task Outer(std::vector<std::string>& log) {
  // Inner starts at once, and Outer resumes only after Inner has run to its end.
  co_await Inner(log);
  log.push_back("outer resumed");
  co_await WaitRealtime(0.5);
  log.push_back("outer end");
}

TEST_F(Timing, ATaskAwaitsAnotherAndRealtimeWaitsIgnoreTheTimeScale) {
  std::vector<std::string> log;
  host.StartCoroutine(Outer(log));
  EXPECT_THAT(log, ElementsAre("inner start"));
  RunFor(0.6);
  EXPECT_THAT(log, ElementsAre("inner start", "inner end", "outer resumed"));
  Time::SetTimeScale(0);
  // 32 frames are about 0.53 s of real time, enough for the 0.5 s wait. With the scale at 0, a
  // wait on game time would never finish.
  Frames(32);
  EXPECT_EQ(log.back(), "outer end");
}

// The loop has no exit, so this task ends only when the runtime drops it.
Task Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

TEST_F(Timing, TasksStopWhenTheirObjectIsDeactivatedOrDestroyed) {
  int a = 0, b = 0;
  host.StartCoroutine(Forever(a));
  auto& other = GameObject::Create("other").AddComponent<Host>();
  other.StartCoroutine(Forever(b));
  Frames(3);
  // One tick comes from the start itself and one from each of the three frames.
  EXPECT_EQ(a, 4);
  host.gameObject().SetActive(false);
  Destroy(&other.gameObject());
  Frames(3);
  // Reactivating the object does not bring its task back: deactivation ended it for good, unlike a
  // scheduled step, so the count stays at 4.
  host.gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(rt.taskCount(), 0u);
}

Task Throws() {
  co_await NextFrame();
  throw std::runtime_error("box template missing");
}

TEST_F(Timing, AFailingTaskIsLoggedAndTheGameGoesOn) {
  LogCapture capture;
  // The exception is thrown after the first wait, so it surfaces while frames are running and not
  // in this call.
  host.StartCoroutine(Throws());
  Frames(2);
  EXPECT_TRUE(capture.Contains("task of host failed: box template missing"));
}

TEST_F(Timing, EventsRunEachSubscriptionAndRemoveOneAtATime) {
  struct Listener {
    int calls = 0;
    void OnPrice(float) { ++calls; }
  } listener;
  Event<float> updatePrice;
  updatePrice += Bind(&listener, &Listener::OnPrice);
  // Binding the same method twice makes two subscriptions, so one call counts 2.
  updatePrice += Bind(&listener, &Listener::OnPrice);
  updatePrice(1.5f);
  EXPECT_EQ(listener.calls, 2);
  // A freshly built Bind matches by object and method, and takes away one subscription: the next
  // call adds 1, giving 3.
  updatePrice -= Bind(&listener, &Listener::OnPrice);
  updatePrice(1.5f);
  EXPECT_EQ(listener.calls, 3);
  updatePrice -= Bind(&listener, &Listener::OnPrice);
  // Nothing is left to remove here, and the extra removal is harmless.
  updatePrice -= Bind(&listener, &Listener::OnPrice);
  updatePrice(1.5f);
  EXPECT_EQ(listener.calls, 3);
}

TEST_F(Timing, TweensFollowTheirCurveOnGameTimeAndStopWithTheirTarget) {
  auto& t = host.transform();
  bool done = false;
  Tweens::Move(t, {0, 0, 10}, 1.f, Ease::InQuad).OnComplete([&] { done = true; });
  RunFor(0.5);
  EXPECT_NEAR(t.position().z, 2.5, 0.1);  // InQuad is a quarter of the way at half time
  // The total of 1.05 s passes the end of the tween, which must land exactly on 10 without
  // overshooting.
  RunFor(0.55);
  EXPECT_FLOAT_EQ(t.position().z, 10);
  EXPECT_TRUE(done);

  auto& door = GameObject::Create("door").transform();
  Tweens::LocalEulerRotate(door, {0, 270, 0}, 1.f, Ease::Linear);
  RunFor(0.5);
  // Half of 270 is 135, so the angles themselves are interpolated. Turning the short way round,
  // through -90, would read 315 here.
  EXPECT_NEAR(door.localEulerAngles().y, 135, 0.5);
  // Destroying the target halfway must end its tween too, or later frames would write to a
  // transform that is gone.
  Destroy(&door.gameObject());
  EXPECT_NO_THROW(RunFor(1));
  EXPECT_EQ(rt.tweens().activeCount(), 0u);
}

TEST_F(Timing, RandomDrawsAreRepeatableAndKeepTheirBounds) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  // Seeding again with the same number must replay the same 20 draws.
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);

  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);  // the upper bound is never drawn
    sawLow |= v == 3;
    sawHigh |= v == 5;
    float f = Random::Range(0.5f, 0.75f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 0.75f);
  }
  // With only 3, 4 and 5 possible, 2000 draws make missing either end practically impossible.
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty range returns its bound, for whole numbers and floats alike.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_FLOAT_EQ(Random::Range(2.f, 2.f), 2.f);
}

}  // namespace
}  // namespace cs::test
