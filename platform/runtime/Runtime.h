#pragma once
// The runtime under the game: it owns every scene object, runs the frame in a fixed order and
// keeps the clock, the scheduled steps (ScheduledSteps), the tasks (TaskScheduler), the tweens
// (TweenSystem) and what its scene puts on screen (RenderLists). Scene objects reach it as their
// SceneHost.
//
// One frame (Step):
//   1. clocks advance (game time = real time x timeScale)
//   2. Start of every component that has not started yet (creation order)
//   3. Update of every enabled component of every active object (creation order)
//   4. scheduled steps that are due, then tasks whose wait is over, then tweens
//   5. fixed steps of 0.02 s of game time: FixedUpdate, then each module's physics step
//      (which delivers trigger and collision callbacks)
//   6. LateUpdate, then each module's late step (drawing)
//   7. deferred destroys, then a pending scene load
//   8. the settings store commits what this frame changed; per-frame input state is cleared
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/RenderLists.h"
#include "platform/runtime/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneHost.h"

namespace cs {

// Backends (physics, navigation, rendering, audio) hook into the frame through this.
class RuntimeModule {
 public:
  virtual ~RuntimeModule() = default;
  virtual void OnFixedStep(float /*dt*/) {}
  virtual void OnLateFrame() {}
  virtual void OnRender() {}
  // Every object of the old scene is about to go away.
  virtual void OnSceneUnloading() {}
  virtual void OnSceneLoaded() {}
};

struct TimeState {
  double time = 0;          // game seconds since start
  double unscaledTime = 0;  // real seconds of simulated frames
  double fixedTime = 0;
  float deltaTime = 0;  // game seconds of this frame (fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

class ScheduledSteps;
class TaskScheduler;
class TweenSystem;

class Runtime : public SceneHost {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;

  // The runtime the game is running in; the newest living one.
  static Runtime& Current();
  static Runtime* CurrentOrNull();

  GameObject& CreateObject(std::string name, Transform* parent = nullptr) override;
  // Deferred to the end of the frame (or after delay seconds of game time).
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component);
  // Between frames only (scene unload, tests).
  void DestroyImmediate(GameObject& object);
  // Destroys every object, tasks and steps included (end of a run, test tear-down).
  void DestroyAll();

  // Runtime::Batch is SceneHost::Batch: what is made inside one wakes when the outermost closes.

  void Step(float realDeltaSeconds);
  bool inFrame() const { return inFrame_; }

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }

  // Scheduled named steps; see Component::Invoke.
  void Schedule(Component& owner, std::string name, float delay, std::function<void()> fn,
                float repeat = -1) override;
  void Cancel(Component& owner, std::string_view name) override;
  void CancelAll(Component& owner) override;
  bool IsScheduled(const Component& owner, std::string_view name) const override;

  // Tasks; owner may be null for tasks that belong to no object.
  TaskId StartTask(Component* owner, Task task) override;
  void StopTask(TaskId id) override;
  void StopTasksOf(const Component& owner) override;
  size_t taskCount() const;

  ScheduledSteps& steps() { return *steps_; }
  TaskScheduler& tasks() { return *tasks_; }
  TweenSystem& tweens() { return *tweens_; }
  // What this runtime's scene puts on screen (renderers, lights, outlines, bursts, debug lines).
  RenderLists& renderLists() { return renderLists_; }
  const RenderLists& renderLists() const { return renderLists_; }

  void AddModule(RuntimeModule& module);
  void RemoveModule(RuntimeModule& module);
  // Hands a backend to this runtime for the rest of its life: it joins the frame as AddModule
  // does and is destroyed after every object, so no component outlives the backend it sits in.
  RuntimeModule& AdoptModule(std::unique_ptr<RuntimeModule> module);
  // The first adopted backend of type T, or null.
  template <class T>
  T* FindModule() const {
    for (auto& m : ownedModules_)
      if (auto* t = dynamic_cast<T*>(m.get())) return t;
    return nullptr;
  }

  // Every object, in creation order (destroyed ones excluded).
  std::vector<GameObject*> objects() const override;
  std::vector<GameObject*> rootObjects() const;

  // Destroys every object not marked dontDestroyOnLoad, then runs build inside a batch.
  void ReplaceScene(const std::function<void()>& build) override;
  // Runs the scene replacement at the end of the current frame (or now between frames).
  void RequestSceneChange(std::function<void()> change) override;

  void SendApplicationQuit();
  void SendApplicationPause(bool paused);

  // Runs a component callback, turning an escaping exception into a debug-log line.
  template <class F>
  void Guard(Component& c, const char* step, F&& f);

  // While one is held, what is destroyed stays in memory, marked dead, and is freed when the last
  // hold ends: a caller that runs callbacks on a list of components may keep plain pointers to
  // them and ask isAlive() before each, where handles would cost a count taken and given back.
  class CompactHold {
   public:
    explicit CompactHold(Runtime& rt) : rt_(rt) { ++rt_.compactHolds_; }
    ~CompactHold() {
      if (--rt_.compactHolds_ == 0 && rt_.compactHeld_) rt_.Compact();
    }
    CompactHold(const CompactHold&) = delete;
    CompactHold& operator=(const CompactHold&) = delete;

   private:
    Runtime& rt_;
  };

  // Called by GameObject / Transform / Component when activity or enablement changes.
  void HierarchyActivityChanged(GameObject& object, bool wasActiveInHierarchy) override;
  void ComponentEnabledChanged(Component& c) override;
  void ComponentAdded(Component& c) override;

  // Logs that a step of a component (or of no component) failed.
  static void ReportError(Component* c, const char* step, const char* what);

 private:
  void BeginBatch() override;
  void EndBatch() override;
  void Wake(Component& c);
  void WakeSteps(Component& c);
  void ProcessDestroysBetweenFrames();
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void RunStarts();
  void RunFixedSteps();
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void Compact();

  TimeState time_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> order_;  // every component, in creation order
  // For each frame step (Update, FixedUpdate, LateUpdate), the components that take part in it
  // now, in creation order: started, enabled on an active object, not being destroyed, and not
  // of a class that leaves that step to the base (found by its first call). Thousands of
  // colliders, renderers and the widgets of hidden panels are never walked. A component joins
  // when it starts or is enabled again and leaves when it is disabled, deactivated or destroyed;
  // a walk follows creation order through such changes, so who runs in a frame is as if every
  // component were visited in creation order and asked.
  std::vector<Component*> stepLists_[3];
  uint64_t stepVersion_[3] = {};
  uint64_t nextSeq_ = 0;
  void StepsJoin(Component& c);
  void StepsLeave(Component& c, uint8_t steps = 7);
  template <class F>
  void WalkStep(int step, const char* name, F&& call);
  std::vector<Component*> needsStart_;
  // Something happened that may let a waiting component start (one woke, one was enabled).
  bool startsDue_ = false;
  std::vector<Component*> batchPending_;
  int batchDepth_ = 0;
  int wakeDepth_ = 0;
  bool inFrame_ = false;
  bool needsCompact_ = false;
  int compactHolds_ = 0;
  bool compactHeld_ = false;  // a compaction waits for the holds to end

  struct DelayedDestroy {
    Ref<GameObject> object;
    double at;
  };
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<std::function<void()>> sceneChanges_;
  std::vector<RuntimeModule*> modules_;
  std::vector<std::unique_ptr<RuntimeModule>> ownedModules_;
  std::unique_ptr<ScheduledSteps> steps_;
  std::unique_ptr<TaskScheduler> tasks_;
  std::unique_ptr<TweenSystem> tweens_;
  RenderLists renderLists_;
  Runtime* previous_ = nullptr;
};

template <class F>
void Runtime::Guard(Component& c, const char* step, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportError(&c, step, e.what());
  } catch (...) {
    ReportError(&c, step, "unknown error");
  }
}

// Frame clock for game code.
class Time {
 public:
  static float deltaTime() { return Runtime::Current().time().deltaTime; }
  static float unscaledDeltaTime() { return Runtime::Current().time().unscaledDeltaTime; }
  static float fixedDeltaTime() { return Runtime::Current().time().fixedDeltaTime; }
  static float timeScale() { return Runtime::Current().time().timeScale; }
  static void SetTimeScale(float s) { Runtime::Current().time().timeScale = s < 0 ? 0 : s; }
  static float time() { return static_cast<float>(Runtime::Current().time().time); }
  static float unscaledTime() { return static_cast<float>(Runtime::Current().time().unscaledTime); }
  static float realtimeSinceStartup();
  static int64_t frameCount() { return Runtime::Current().time().frameCount; }
};

// Instantiated templates and scene code destroy through these, as game code expects.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component);

}  // namespace cs
