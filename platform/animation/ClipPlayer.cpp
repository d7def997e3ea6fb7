/*
 * Moves or turns parts of an object by blending each track of a named clip between two local
 * poses. Play picks the clip and applies its start pose, then Update advances it and lets go once
 * the end pose is set.
 */
#include "platform/animation/ClipPlayer.h"

#include <algorithm>

#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"

namespace cs {

bool ClipPlayer::Play(const std::string& clipName) {
  for (const AnimationClip& c : clips)
    if (c.name == clipName) {
      // Points into clips, so that list must not be changed or reallocated while a clip is
      // playing.
      playing_ = &c;
      lastPlayed_ = clipName;
      elapsed_ = 0;
      Apply(c, 0);
      return true;
    }
  Debug::LogWarning("The animation clip " + clipName + " could not be played on " +
                    gameObject().path() + " because it does not exist");
  return false;
}

void ClipPlayer::Update() {
  if (!playing_) return;
  elapsed_ += Time::deltaTime();
  // Capping at 1 makes the last step land exactly on the end pose; 0.2 seconds into a 0.5 second
  // clip gives 0.4, and a zero duration finishes on the next Update.
  float t = playing_->duration > 0 ? std::min(elapsed_ / playing_->duration, 1.f) : 1.f;
  Apply(*playing_, t);
  if (t >= 1.f) playing_ = nullptr;
}

void ClipPlayer::Apply(const AnimationClip& clip, float t) {
  for (const ClipTrack& track : clip.tracks) {
    Transform* target = track.childPath.empty() ? &transform() : transform().Find(track.childPath);
    if (!target) continue;
    Vector3 v = Vector3::LerpUnclamped(track.from, track.to, t);
    if (track.rotates)
      target->SetLocalEulerAngles(v);
    else
      target->SetLocalPosition(v);
  }
}

}  // namespace cs
