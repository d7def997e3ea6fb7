#pragma once
// A behaviour attached to a GameObject. The runtime calls the virtual steps at fixed moments:
// Awake and OnEnable on creation, Start once before the first Update, then Update / FixedUpdate /
// LateUpdate each frame, trigger and collision callbacks after each physics step, OnDisable and
// OnDestroy when it goes away, and the application quit and pause notices.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Task.h"

namespace cs {

class GameObject;
class Transform;
class Runtime;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Runs fn once after delay seconds of game time; `name` lets it be cancelled. A repeat period
  // above zero runs it again every period. Steps survive deactivation, not destruction.
  void Invoke(std::string name, float delay, std::function<void()> fn, float repeat = -1);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Starts a coroutine owned by this component; it runs at once up to its first wait and stops
  // when the object is deactivated or destroyed.
  TaskId StartCoroutine(Task task);
  void StopCoroutine(TaskId id);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame steps. A component that does not override one is skipped by that step after its
  // first frame: the runtime walks thousands of colliders, renderers and points every frame.
  // (So an override must not end in a call of these base versions.)
  virtual void Update() { quietSteps_ |= kQuietUpdate; }
  virtual void FixedUpdate() { quietSteps_ |= kQuietFixedUpdate; }
  virtual void LateUpdate() { quietSteps_ |= kQuietLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  // The player tapped (or clicked) this object's collider.
  virtual void OnTap() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Runtime;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and no OnDisable since
  bool destroying_ = false;
  bool pendingStart_ = false;
  static constexpr uint8_t kQuietUpdate = 1, kQuietFixedUpdate = 2, kQuietLateUpdate = 4;
  uint8_t quietSteps_ = 0;  // the frame steps this component's class leaves to the base
  uint8_t inSteps_ = 0;     // the frame steps whose lists hold it (the same bits)
  uint64_t seq_ = 0;        // its place in creation order
};

}  // namespace cs

#include "platform/scene/GameObject.h"

namespace cs {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
}  // namespace cs
