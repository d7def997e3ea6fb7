/*
 * Forwards a component's requests to its GameObject or, for enabling, scheduled steps and
 * coroutines, to that object's SceneHost. The object pointer is set by GameObject::Attach after
 * construction, so a component's constructor must not use these calls; Awake is the earliest step
 * for them.
 */
#include "platform/scene/Component.h"

#include "platform/scene/SceneHost.h"

namespace cs {

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}

const std::string& Component::name() const {
  return gameObject_->name();
}

bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  // Stored before the notice, so the host already sees the new state. Setting the same value again
  // sends no notice.
  enabled_ = on;
  gameObject_->host().ComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy() && !destroying_;
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn, float repeat) {
  gameObject_->host().Schedule(*this, std::move(name), delay, std::move(fn), repeat);
}

void Component::CancelInvoke(std::string_view name) {
  gameObject_->host().Cancel(*this, name);
}

void Component::CancelInvoke() {
  gameObject_->host().CancelAll(*this);
}

bool Component::IsInvoking(std::string_view name) const {
  return gameObject_->host().IsScheduled(*this, name);
}

TaskId Component::StartCoroutine(Task task) {
  // Passing this as the owner is what lets StopAllCoroutines find the task later.
  return gameObject_->host().StartTask(this, std::move(task));
}

void Component::StopCoroutine(TaskId id) {
  gameObject_->host().StopTask(id);
}

void Component::StopAllCoroutines() {
  gameObject_->host().StopTasksOf(*this);
}

}  // namespace cs
