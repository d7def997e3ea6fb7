#pragma once
// Tweens of positions and rotations over a duration, on game time, with easing curves.
// A tween whose transform is destroyed stops quietly.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/scene/Object.h"

namespace cs {

class Runtime;
class Transform;

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  OutBack
};

float EaseValue(Ease ease, float t);

class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Runtime* rt, uint64_t id) : rt_(rt), id_(id) {}
  TweenHandle& OnComplete(std::function<void()> fn);
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // Stops the tween where it is; with complete it jumps to the end and runs OnComplete.
  void Kill(bool complete = false);
  bool IsActive() const;
  uint64_t id() const { return id_; }

 private:
  Runtime* rt_ = nullptr;
  uint64_t id_ = 0;
};

class TweenSystem {
 public:
  enum class Kind { Position, LocalPosition, Rotation, LocalRotation, LocalEuler, LocalScale };
  struct Tween {
    uint64_t id;
    Ref<Transform> target;
    Kind kind;
    Vector3 toVector;
    Quaternion toRotation;
    Vector3 fromVector;
    Quaternion fromRotation;
    float duration;
    float delay = 0;
    float elapsed = 0;
    bool begun = false;
    bool dead = false;
    Ease ease;
    std::function<void()> onComplete;
  };

  explicit TweenSystem(Runtime& rt) : rt_(rt) {}
  TweenHandle Add(Transform& t, Kind kind, Vector3 toVector, Quaternion toRotation, float duration,
                  Ease ease);
  void Tick(float dt);
  Tween* Find(uint64_t id);
  void Kill(uint64_t id, bool complete);
  void KillAll(const Transform& t);
  size_t activeCount() const;

 private:
  void Apply(Tween& tw, float t);
  void Begin(Tween& tw);
  Runtime& rt_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  uint64_t nextId_ = 1;
};

namespace Tweens {
TweenHandle Move(Transform& t, Vector3 to, float duration, Ease ease = Ease::OutQuad);
TweenHandle LocalMove(Transform& t, Vector3 to, float duration, Ease ease = Ease::OutQuad);
// Shortest-path rotation to these world / local Euler angles.
TweenHandle Rotate(Transform& t, Vector3 euler, float duration, Ease ease = Ease::OutQuad);
TweenHandle LocalRotate(Transform& t, Vector3 euler, float duration, Ease ease = Ease::OutQuad);
TweenHandle RotateQuaternion(Transform& t, Quaternion to, float duration,
                             Ease ease = Ease::OutQuad);
// Interpolates each local Euler angle on its own, so a swing of more than 180 degrees keeps its
// direction (door swings).
TweenHandle LocalEulerRotate(Transform& t, Vector3 euler, float duration,
                             Ease ease = Ease::OutQuad);
TweenHandle LocalScale(Transform& t, Vector3 to, float duration, Ease ease = Ease::OutQuad);
void KillAll(Transform& t);
}  // namespace Tweens

}  // namespace cs
