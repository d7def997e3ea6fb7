/*
 * Creates objects through the current SceneHost, attaches components, and answers lookups by name,
 * path or tag. Changes of components and activity are reported to the host, which does the
 * follow-up work. The static searches walk the host's object list, in creation order, and pass
 * over inactive objects.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/SceneHost.h"

namespace cs {

GameObject::GameObject(Runtime& runtime, SceneHost& host, std::string name)
    : runtime_(&runtime), host_(&host), name_(std::move(name)) {}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return SceneHost::Current().CreateObject(std::move(name), parent);
}

GameObject::~GameObject() = default;

Component& GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // The back pointer and the list entry must be in place before the host is told, because
  // component calls go through gameObject_. The reference outlives the move, which transfers
  // ownership and not the component.
  ref.gameObject_ = this;
  components_.push_back(std::move(c));
  host_->ComponentAdded(ref);
  return ref;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !isAlive()) return;
  // Only activeSelf_ changes here; the host gets the earlier hierarchy state so that it can tell
  // whether the effective activity changed.
  bool was = activeInHierarchy_;
  activeSelf_ = active;
  host_->HierarchyActivityChanged(*this, was);
}

int GameObject::childObjectCount() const {
  return transform_->childCount();
}
GameObject& GameObject::childObject(int i) const {
  return transform_->GetChild(i).gameObject();
}
GameObject* GameObject::parentObject() const {
  Transform* p = transform_->parent();
  return p ? &p->gameObject() : nullptr;
}

std::string GameObject::path() const {
  std::string p = name_;
  for (Transform* t = transform_->parent(); t; t = t->parent())
    p = t->gameObject().name() + "/" + p;
  return p;
}

bool GameObject::MatchesPath(std::string_view path) const {
  // "A/B/C" matches an object C whose parent is B whose parent is A.
  const Transform* t = transform_;
  // Compares from the last name upward: for "B/C", C is checked against this object, then "B"
  // against its parent. Ancestors above B are not looked at, and an empty path matches any object.
  while (!path.empty()) {
    // Names are left over but the root has been passed.
    if (!t) return false;
    size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (t->gameObject().name() != last) return false;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    t = t->parent();
  }
  return true;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  // Each call fetches a fresh list and scans it, so the oldest match wins and frequent callers
  // should keep a Ref.
  for (GameObject* go : SceneHost::Current().objects())
    if (go->activeInHierarchy() && go->MatchesPath(nameOrPath)) return go;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* go : SceneHost::Current().objects())
    if (go->activeInHierarchy() && go->tag_ == tag) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : SceneHost::Current().objects())
    if (go->activeInHierarchy() && go->tag_ == tag) out.push_back(go);
  return out;
}

}  // namespace cs
