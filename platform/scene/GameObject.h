#pragma once
// A scene object: name, tag, layer, active flag, a Transform and an ordered list of components.
// Objects are owned by the Runtime; game code holds Ref<GameObject> handles or plain pointers
// that it does not keep past the current frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"

namespace cs {

class Component;
class Runtime;
class SceneHost;
class Transform;

class GameObject : public Object {
 public:
  // Makes an active object in the current runtime, optionally under a parent.
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Kept alive across scene loads (the runtime's own services use this).
  bool dontDestroyOnLoad = false;
  // Destroy was requested and happens at the end of this frame.
  bool destroyPending() const { return destroyPending_; }

  Transform& transform() const { return *transform_; }
  Runtime& runtime() const { return *runtime_; }
  // The runtime as scene code reaches it.
  SceneHost& host() const { return *host_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The first active object with this name, or with this path ("Parent/Child"), or null.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // "Root/Child/Grandchild" for logs and the script driver.
  std::string path() const;
  // True for its own name, or a path "B/C" that ends at this object through its parents.
  bool MatchesPath(std::string_view nameOrPath) const;

 private:
  friend class Runtime;
  friend class Transform;
  GameObject(Runtime& runtime, SceneHost& host, std::string name);
  Component& Attach(std::unique_ptr<Component> c);
  int childObjectCount() const;
  GameObject& childObject(int i) const;
  GameObject* parentObject() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Runtime* runtime_;
  SceneHost* host_;  // the same runtime
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace cs

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace cs {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  Attach(std::move(owned));
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (int i = 0, n = childObjectCount(); i < n; ++i) {
    childObject(i).CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* go = this; go; go = go->parentObject())
    if (auto* c = go->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace cs
