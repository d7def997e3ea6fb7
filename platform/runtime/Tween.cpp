/*
 * Animates transforms toward a goal over time. The Tweens functions add a record to the runtime's
 * TweenSystem and return a handle that holds just the runtime pointer and an id, so a handle call
 * looks the record up again and does nothing once it is dead. Tick reads the start pose when the
 * delay is over, then writes the eased pose on its later passes too. Finished, killed or orphaned
 * records are only flagged dead until Tick erases them after its loop, which lets completion
 * callbacks add or kill tweens.
 */
#include "platform/runtime/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/runtime/Runtime.h"

namespace cs {

float EaseValue(Ease ease, float t) {
  // Progress outside 0 to 1 gives the end values of the curve.
  t = std::clamp(t, 0.f, 1.f);
  constexpr float pi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
      return std::sin(t * pi / 2);
    case Ease::InOutSine:
      return -(std::cos(pi * t) - 1) / 2;
    // Overshoots the goal before settling: t = 0.5 already gives about 1.09, so callers must
    // accept results above 1.
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    }
  }
  // Reached only by a value that is none of the enumerators; it is treated as linear.
  return t;
}

TweenHandle TweenSystem::Add(Transform& t, Kind kind, Vector3 toVector, Quaternion toRotation,
                             float duration, Ease ease) {
  auto tw = std::make_unique<Tween>();
  tw->id = nextId_++;
  tw->target = Ref<Transform>(t);
  tw->kind = kind;
  tw->toVector = toVector;
  tw->toRotation = toRotation;
  // A negative duration becomes zero, which Tick finishes in a single step.
  tw->duration = std::max(duration, 0.f);
  tw->ease = ease;
  uint64_t id = tw->id;
  tweens_.push_back(std::move(tw));
  return TweenHandle(&rt_, id);
}

// Skips dead records that are still in the list, so a handle turns inactive at once and not at the
// next erase.
TweenSystem::Tween* TweenSystem::Find(uint64_t id) {
  for (auto& tw : tweens_)
    if (tw->id == id && !tw->dead) return tw.get();
  return nullptr;
}

// Runs as late as possible, so a delayed tween starts from where the transform is then, not from
// where it was when Add was called.
void TweenSystem::Begin(Tween& tw) {
  Transform& t = *tw.target;
  tw.begun = true;
  switch (tw.kind) {
    case Kind::Position:
      tw.fromVector = t.position();
      break;
    case Kind::LocalPosition:
      tw.fromVector = t.localPosition();
      break;
    case Kind::Rotation:
      tw.fromRotation = t.rotation();
      break;
    case Kind::LocalRotation:
      tw.fromRotation = t.localRotation();
      break;
    case Kind::LocalEuler: {
      // Start from the current angles, unwrapped so each axis takes the way the caller asked.
      tw.fromVector = t.localEulerAngles();
      break;
    }
    case Kind::LocalScale:
      tw.fromVector = t.localScale();
      break;
  }
}

void TweenSystem::Apply(Tween& tw, float t) {
  Transform& tr = *tw.target;
  float e = EaseValue(tw.ease, t);
  switch (tw.kind) {
    case Kind::Position:
      // Unclamped because an overshooting curve passes e above 1.
      tr.SetPosition(Vector3::LerpUnclamped(tw.fromVector, tw.toVector, e));
      break;
    case Kind::LocalPosition:
      tr.SetLocalPosition(Vector3::LerpUnclamped(tw.fromVector, tw.toVector, e));
      break;
    case Kind::Rotation:
      tr.SetRotation(Quaternion::Slerp(tw.fromRotation, tw.toRotation, e));
      break;
    case Kind::LocalRotation:
      tr.SetLocalRotation(Quaternion::Slerp(tw.fromRotation, tw.toRotation, e));
      break;
    case Kind::LocalEuler:
      tr.SetLocalEulerAngles(Vector3::LerpUnclamped(tw.fromVector, tw.toVector, e));
      break;
    case Kind::LocalScale:
      tr.SetLocalScale(Vector3::LerpUnclamped(tw.fromVector, tw.toVector, e));
      break;
  }
}

void TweenSystem::Tick(float dt) {
  // Tweens added by a callback during the loop lie beyond n and wait for the next Tick. Growing
  // the vector leaves tw valid, since each record has its own heap allocation.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Tween& tw = *tweens_[i];
    if (tw.dead) continue;
    // The transform is gone, so the record is dropped without running its completion callback.
    if (!tw.target) {
      tw.dead = true;
      continue;
    }
    if (tw.delay > 0) {
      tw.delay -= dt;
      if (tw.delay > 0) continue;
      dt = -tw.delay;
      tw.delay = 0;
    }
    if (!tw.begun) Begin(tw);
    tw.elapsed += dt;
    // Avoids dividing by zero and completes at once. Otherwise 0.5 s elapsed of 2 s gives 0.25.
    float t = tw.duration <= 0 ? 1.f : tw.elapsed / tw.duration;
    Apply(tw, std::min(t, 1.f));
    if (t >= 1.f) {
      // Set before the callback runs, so inside it the handle is inactive and killing the same
      // tween does nothing.
      tw.dead = true;
      if (tw.onComplete) {
        auto fn = std::move(tw.onComplete);
        Component& owner = *tw.target;
        rt_.Guard(owner, "tween completion", fn);
      }
    }
  }
  // Erasing waits until here because removal inside the loop would shift the indexes and break the
  // bound n.
  std::erase_if(tweens_, [](auto& tw) { return tw->dead; });
}

void TweenSystem::Kill(uint64_t id, bool complete) {
  Tween* tw = Find(id);
  if (!tw) return;
  // Flagged first, so a callback that kills this tween again finds nothing and cannot recurse.
  tw->dead = true;
  if (complete && tw->target) {
    // Apply reads the start values even at the end of the curve, so a tween still waiting out its
    // delay must take them now.
    if (!tw->begun) Begin(*tw);
    Apply(*tw, 1.f);
    if (tw->onComplete) {
      auto fn = std::move(tw->onComplete);
      fn();
    }
  }
}

void TweenSystem::KillAll(const Transform& t) {
  // Compares the raw pointer, which works without a living target. Completion callbacks are not
  // run.
  for (auto& tw : tweens_)
    if (tw->target.unchecked() == &t) tw->dead = true;
}

size_t TweenSystem::activeCount() const {
  size_t n = 0;
  for (auto& tw : tweens_) n += tw->dead ? 0 : 1;
  return n;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (auto* tw = rt_ ? rt_->tweens().Find(id_) : nullptr) tw->onComplete = std::move(fn);
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  // Changing the curve midway keeps the elapsed time, so the pose can jump at the next step.
  if (auto* tw = rt_ ? rt_->tweens().Find(id_) : nullptr) tw->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Replaces whatever delay is left. On a tween already moving it acts as a pause: the elapsed
  // time and start pose are kept.
  if (auto* tw = rt_ ? rt_->tweens().Find(id_) : nullptr) tw->delay = seconds;
  return *this;
}

void TweenHandle::Kill(bool complete) {
  if (rt_) rt_->tweens().Kill(id_, complete);
}

bool TweenHandle::IsActive() const {
  return rt_ && rt_->tweens().Find(id_) != nullptr;
}

namespace Tweens {
using K = TweenSystem::Kind;
static TweenSystem& Sys(Transform& t) {
  return t.gameObject().runtime().tweens();
}

TweenHandle Move(Transform& t, Vector3 to, float d, Ease e) {
  return Sys(t).Add(t, K::Position, to, {}, d, e);
}
TweenHandle LocalMove(Transform& t, Vector3 to, float d, Ease e) {
  return Sys(t).Add(t, K::LocalPosition, to, {}, d, e);
}
TweenHandle Rotate(Transform& t, Vector3 euler, float d, Ease e) {
  // The angles become one orientation here, so full turns are lost: 370 degrees ends and travels
  // as 10. LocalEulerRotate keeps the angles as numbers.
  return Sys(t).Add(t, K::Rotation, {}, Quaternion::Euler(euler), d, e);
}
TweenHandle LocalRotate(Transform& t, Vector3 euler, float d, Ease e) {
  return Sys(t).Add(t, K::LocalRotation, {}, Quaternion::Euler(euler), d, e);
}
TweenHandle RotateQuaternion(Transform& t, Quaternion to, float d, Ease e) {
  return Sys(t).Add(t, K::Rotation, {}, to, d, e);
}
TweenHandle LocalEulerRotate(Transform& t, Vector3 euler, float d, Ease e) {
  return Sys(t).Add(t, K::LocalEuler, euler, {}, d, e);
}
TweenHandle LocalScale(Transform& t, Vector3 to, float d, Ease e) {
  return Sys(t).Add(t, K::LocalScale, to, {}, d, e);
}
void KillAll(Transform& t) {
  Sys(t).KillAll(t);
}
}  // namespace Tweens

}  // namespace cs
