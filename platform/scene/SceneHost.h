#pragma once
// What scene objects need from the runtime that owns them: making objects, the notices they send
// when they wake, change activity or are enabled, creation batches, scene changes, and the
// scheduled steps and tasks of components. The Runtime implements it; scene code reaches the
// runtime only through this, so the runtime can sit above the scene and drive it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Task.h"

namespace cs {

class Component;
class GameObject;
class Transform;

class SceneHost {
 public:
  // The host of the newest living runtime; Current() throws std::logic_error when there is none.
  static SceneHost& Current();
  static SceneHost* CurrentOrNull();

  virtual GameObject& CreateObject(std::string name, Transform* parent = nullptr) = 0;
  // Every object, in creation order (destroyed ones excluded).
  virtual std::vector<GameObject*> objects() const = 0;
  // Destroys every object not kept across loads, then runs build inside a batch.
  virtual void ReplaceScene(const std::function<void()>& build) = 0;
  // Runs the scene replacement at the end of the current frame (or now between frames).
  virtual void RequestSceneChange(std::function<void()> change) = 0;

  // Objects and components made inside a batch get Awake/OnEnable when the outermost batch
  // closes, so that a whole loaded tree exists before any of it wakes up.
  class Batch {
   public:
    explicit Batch(SceneHost& host) : host_(host) { host_.BeginBatch(); }
    ~Batch() { host_.EndBatch(); }
    Batch(const Batch&) = delete;

   private:
    SceneHost& host_;
  };

  // Notices from GameObject / Transform / Component.
  virtual void ComponentAdded(Component& c) = 0;
  virtual void HierarchyActivityChanged(GameObject& object, bool wasActiveInHierarchy) = 0;
  virtual void ComponentEnabledChanged(Component& c) = 0;

  // Component::Invoke and its cancels.
  virtual void Schedule(Component& owner, std::string name, float delay, std::function<void()> fn,
                        float repeat = -1) = 0;
  virtual void Cancel(Component& owner, std::string_view name) = 0;
  virtual void CancelAll(Component& owner) = 0;
  virtual bool IsScheduled(const Component& owner, std::string_view name) const = 0;

  // Component::StartCoroutine and its stops; owner may be null for tasks of no object.
  virtual TaskId StartTask(Component* owner, Task task) = 0;
  virtual void StopTask(TaskId id) = 0;
  virtual void StopTasksOf(const Component& owner) = 0;

 protected:
  // A new host becomes the current one; when it goes, the one before it is current again.
  SceneHost();
  ~SceneHost();
  SceneHost(const SceneHost&) = delete;
  SceneHost& operator=(const SceneHost&) = delete;

  virtual void BeginBatch() = 0;
  virtual void EndBatch() = 0;

 private:
  SceneHost* previous_ = nullptr;
};

}  // namespace cs
