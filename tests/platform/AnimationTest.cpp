// Clip playback for object animations and the characters' state machines.
#include <gmock/gmock.h>

#include "RuntimeFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/log/Debug.h"

namespace cs::test {
namespace {

// Plays clips and state machines frame by frame and checks the resulting pose or state. ClipPlayer
// turns a named child part over a clip's duration. Animator picks a state per layer from
// parameters and triggers when a frame runs. Both answer an unknown name with one log line and
// keep what they had.
class Animation : public RuntimeFixture {};

TEST_F(Animation, AClipMovesItsPartsOverItsDurationAndStopsAtTheEnd) {
  auto& box = GameObject::Create("box");
  auto& lid = GameObject::Create("lid", &box.transform()).transform();
  auto& player = box.AddComponent<ClipPlayer>();
  player.clips = {{"Open", 0.5f, {{"lid", true, {0, 0, 0}, {-110, 0, 0}}}},
                  {"Close", 0.5f, {{"lid", true, {-110, 0, 0}, {0, 0, 0}}}}};
  EXPECT_TRUE(player.Play("Open"));
  RunFor(0.25);
  // Half of the 0.5 s clip has run, so the lid is at half of 110 degrees; the tolerance allows for
  // frame timing.
  EXPECT_NEAR(Quaternion::Angle(lid.localRotation(), Quaternion::identity()), 55, 3);
  RunFor(0.3);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_NEAR(Quaternion::Angle(lid.localRotation(), Quaternion::Euler(-110, 0, 0)), 0, 0.1);
  LogCapture capture;
  EXPECT_FALSE(player.Play("Wobble"));
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(player.lastPlayed(), "Open");
}

TEST_F(Animation, TransitionsFollowParametersAndTriggersFireOnce) {
  auto& a = GameObject::Create("customer").AddComponent<Animator>();
  a.AddState(0, {"Idle", 2});
  a.AddState(0, {"Walk", 1});
  a.AddState(0, {"Pickup", 1.5f, false});
  a.AddState(1, {"Face", 1});
  a.AddTransition(
      {0, "Idle", "Walk", [](const Animator& x) { return x.GetFloat("Speed") > 0.1f; }, ""});
  a.AddTransition(
      {0, "Walk", "Idle", [](const Animator& x) { return x.GetFloat("Speed") <= 0.1f; }, ""});
  // The empty source state lets this fire from Walk here. The last field names the trigger it uses
  // up, which is why IsTriggerSet is false afterwards.
  a.AddTransition(
      {0, "", "Pickup", [](const Animator& x) { return x.IsTriggerSet("Pickup"); }, "Pickup"});
  Frames(1);
  EXPECT_EQ(a.currentState(), "Idle");
  a.SetFloat("Speed", 1.2f);
  Frames(1);
  EXPECT_EQ(a.currentState(), "Walk");
  a.SetTrigger("Pickup");
  Frames(1);
  EXPECT_EQ(a.currentState(), "Pickup");
  EXPECT_FALSE(a.IsTriggerSet("Pickup"));
  // Jumps to the middle of Walk at once, without a frame.
  a.Play("Walk", 0, 0.5f);
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
  EXPECT_EQ(a.currentState(1), "Face");
  LogCapture capture;
  a.Play("Dance", 3);
  EXPECT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(a.currentState(), "Walk");
}

}  // namespace
}  // namespace cs::test
