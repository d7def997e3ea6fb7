#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <chrono>

#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Tween.h"
#include "platform/storage/SettingsStore.h"

namespace cs {

namespace {
Runtime* current = nullptr;
Runtime::TaskEntry* runningTask = nullptr;
const auto processStart = std::chrono::steady_clock::now();
}  // namespace

struct Runtime::Scheduled {
  Ref<Component> owner;
  const Component* ownerKey;
  std::string name;
  double due;
  float repeat;
  uint64_t seq;
  std::function<void()> fn;
  bool cancelled = false;
};

struct Runtime::TaskEntry {
  TaskId id;
  Ref<Component> owner;
  bool owned;
  Task::Handle root;
  std::coroutine_handle<> resumePoint;
  WakeKind kind = WakeKind::NextFrame;
  double wakeAt = 0;
  int64_t suspendedFrame = 0;
  std::function<bool()> until;
  bool cancelled = false;
  bool running = false;
};

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
  Runtime::TaskEntry* e = runningTask;
  if (!e) {
    Debug::LogError("A task waited outside the runtime's task runner; it will not resume");
    return;
  }
  Runtime& rt = Runtime::Current();
  e->resumePoint = h;
  e->kind = kind;
  e->suspendedFrame = rt.time().frameCount;
  e->until = std::move(until);
  if (kind == WakeKind::GameTime) e->wakeAt = rt.time().time + seconds;
  if (kind == WakeKind::RealTime) e->wakeAt = rt.time().unscaledTime + seconds;
}

Runtime::Runtime() : tweens_(std::make_unique<TweenSystem>(*this)) {
  previous_ = current;
  current = this;
}

Runtime::~Runtime() {
  DestroyAll();
  // Newest first: a backend made on demand by another may still be used by the older one.
  while (!ownedModules_.empty()) {
    RemoveModule(*ownedModules_.back());
    ownedModules_.pop_back();
  }
  if (current == this) current = previous_;
}

void Runtime::DestroyAll() {
  for (auto& e : tasks_)
    if (e->root) e->root.destroy();
  tasks_.clear();
  scheduled_.clear();
  // Tear down roots first; children go with their parents.
  for (GameObject* root : rootObjects()) DestroyNow(*root);
  Compact();
  objects_.clear();
}

Runtime& Runtime::Current() {
  if (!current) throw std::logic_error("no runtime is running");
  return *current;
}

Runtime* Runtime::CurrentOrNull() {
  return current;
}

float Time::realtimeSinceStartup() {
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - processStart).count();
}

// ---------------------------------------------------------------------------------------------
// Objects and components

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return Runtime::Current().CreateObject(std::move(name), parent);
}

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject& go = *objects_.back();
  Batch batch(*this);  // the transform wakes with the object, after it is parented
  go.transform_ = &go.AddComponent<Transform>();
  if (parent) {
    go.transform_->parent_ = parent;
    parent->children_.push_back(go.transform_);
    go.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
  }
  return go;
}

void Runtime::ComponentAdded(Component& c) {
  order_.push_back(&c);
  if (batchDepth_ > 0) {
    batchPending_.push_back(&c);
    return;
  }
  if (c.gameObject().activeInHierarchy()) Wake(c);
}

void Runtime::Wake(Component& c) {
  if (c.destroying_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
    if (!c.pendingStart_ && !c.started_) {
      c.pendingStart_ = true;
      needsStart_.push_back(&c);
    }
  }
  if (c.enabled_ && !c.enableCalled_ && c.gameObject().activeInHierarchy() && !c.destroying_) {
    c.enableCalled_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
  }
}

void Runtime::EndBatch() {
  if (--batchDepth_ > 0) return;
  // Waking may create more components; they join the list and wake in their turn.
  for (size_t i = 0; i < batchPending_.size(); ++i) {
    Component* c = batchPending_[i];
    if (c->isAlive() && c->gameObject().activeInHierarchy()) Wake(*c);
  }
  batchPending_.clear();
}

void Runtime::HierarchyActivityChanged(GameObject& object, bool wasActive) {
  // Recompute the cached flags of the subtree, then send the notices.
  struct Recompute {
    static void Run(GameObject& go) {
      Transform* p = go.transform().parent();
      go.activeInHierarchy_ = go.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
      for (Transform* c : go.transform().children_) Run(c->gameObject());
    }
  };
  Recompute::Run(object);
  bool nowActive = object.activeInHierarchy();
  if (wasActive == nowActive) return;
  if (nowActive)
    Activate(object);
  else
    Deactivate(object);
}

void Runtime::Activate(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  if (batchDepth_ == 0) {
    // Copy: a callback may add components.
    std::vector<Component*> comps;
    for (auto& c : object.components_) comps.push_back(c.get());
    for (Component* c : comps) Wake(*c);
  } else {
    for (auto& c : object.components_)
      if (std::find(batchPending_.begin(), batchPending_.end(), c.get()) == batchPending_.end())
        batchPending_.push_back(c.get());
  }
  std::vector<Transform*> children = object.transform().children_;
  for (Transform* child : children) Activate(child->gameObject());
}

void Runtime::Deactivate(GameObject& object) {
  std::vector<Component*> comps;
  for (auto& c : object.components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      Guard(*c, "OnDisable", [&] { c->OnDisable(); });
    }
    StopTasksOf(*c);
  }
  std::vector<Transform*> children = object.transform().children_;
  for (Transform* child : children)
    if (child->gameObject().activeSelf()) Deactivate(child->gameObject());
}

void Runtime::ComponentEnabledChanged(Component& c) {
  if (!c.gameObject().activeInHierarchy() || !c.awoken_) return;
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
  } else if (!c.enabled_ && c.enableCalled_) {
    c.enableCalled_ = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void Runtime::Destroy(GameObject& object, float delay) {
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(object), time_.time + delay});
    return;
  }
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue_.emplace_back(object);
  if (!inFrame_) ProcessDestroys();
}

void Runtime::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Debug::LogError("A Transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  componentDestroyQueue_.emplace_back(component);
  if (!inFrame_) ProcessDestroys();
}

void Runtime::DestroyImmediate(GameObject& object) {
  DestroyNow(object);
  Compact();
}

void Runtime::DestroyNow(GameObject& object) {
  if (!object.isAlive()) return;
  if (object.activeInHierarchy()) {
    object.activeSelf_ = false;
    HierarchyActivityChanged(object, true);
  }
  std::vector<Transform*> children = object.transform().children_;
  for (Transform* child : children) DestroyNow(child->gameObject());
  for (auto& c : object.components_) {
    c->destroying_ = true;
    if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    StopTasksOf(*c);
    CancelAll(*c);
  }
  if (Transform* p = object.transform().parent()) p->RemoveChild(&object.transform());
  object.transform().parent_ = nullptr;
  for (auto& c : object.components_) c->MarkDead();
  object.MarkDead();
  needsCompact_ = true;
}

void Runtime::DestroyComponentNow(Component& c) {
  if (!c.isAlive() || c.destroying_) return;
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
  c.destroying_ = true;
  if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
  StopTasksOf(c);
  CancelAll(c);
  c.MarkDead();
  needsCompact_ = true;
}

void Runtime::ProcessDestroys() {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (!it->object) {
      it = delayedDestroys_.erase(it);
    } else if (time_.time >= it->at) {
      GameObject& go = *it->object;
      it = delayedDestroys_.erase(it);
      if (!go.destroyPending_) {
        go.destroyPending_ = true;
        destroyQueue_.emplace_back(go);
      }
    } else {
      ++it;
    }
  }
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : objects)
      if (r) DestroyNow(*r);
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : comps)
      if (r) DestroyComponentNow(*r);
  }
  Compact();
}

void Runtime::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  auto dead = [](Component* c) { return !c->isAlive(); };
  std::erase_if(order_, dead);
  std::erase_if(needsStart_, dead);
  std::erase_if(batchPending_, dead);
  for (auto& go : objects_)
    if (go && go->isAlive()) std::erase_if(go->components_, [](auto& c) { return !c->isAlive(); });
  std::erase_if(objects_, [](auto& go) { return !go->isAlive(); });
}

std::vector<GameObject*> Runtime::objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& go : objects_)
    if (go->isAlive() && !go->destroyPending_) out.push_back(go.get());
  return out;
}

std::vector<GameObject*> Runtime::rootObjects() const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (go->isAlive() && !go->transform().parent()) out.push_back(go.get());
  return out;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Runtime::Step(float realDelta) {
  if (inFrame_) throw std::logic_error("Runtime::Step called from inside a frame");
  inFrame_ = true;
  float dt = std::min(std::max(realDelta, 0.f), time_.maximumDeltaTime);
  time_.frameCount++;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;

  RunStarts();
  for (size_t i = 0, n = order_.size(); i < n; ++i) {
    Component* c = order_[i];
    if (c->started_ && c->enableCalled_ && !c->destroying_)
      Guard(*c, "Update", [&] { c->Update(); });
  }
  RunScheduled();
  RunTasks();
  tweens_->Tick(time_.deltaTime);
  RunFixedSteps();
  for (size_t i = 0, n = order_.size(); i < n; ++i) {
    Component* c = order_[i];
    if (c->started_ && c->enableCalled_ && !c->destroying_)
      Guard(*c, "LateUpdate", [&] { c->LateUpdate(); });
  }
  for (RuntimeModule* m : std::vector<RuntimeModule*>(modules_)) m->OnLateFrame();
  for (RuntimeModule* m : std::vector<RuntimeModule*>(modules_)) m->OnRender();
  ProcessDestroys();
  inFrame_ = false;
  auto changes = std::move(sceneChanges_);
  sceneChanges_.clear();
  for (auto& change : changes) change();
  SettingsStore::EndFrame();
  InputState::Get().EndFrame();
}

void Runtime::RunStarts() {
  // Starting may wake more components (objects made in Start); they start in the same pass.
  for (size_t i = 0; i < needsStart_.size(); ++i) {
    Component* c = needsStart_[i];
    if (!c->isAlive() || c->destroying_ || c->started_) continue;
    if (!c->enableCalled_) continue;  // waits until enabled
    c->started_ = true;
    Guard(*c, "Start", [&] { c->Start(); });
  }
  std::erase_if(needsStart_, [](Component* c) { return c->started_ || !c->isAlive(); });
  for (Component* c : needsStart_) c->pendingStart_ = true;
}

void Runtime::RunFixedSteps() {
  int steps = 0;
  float frameDelta = time_.deltaTime;
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9 && steps < 10) {
    ++steps;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    for (size_t i = 0, n = order_.size(); i < n; ++i) {
      Component* c = order_[i];
      if (c->started_ && c->enableCalled_ && !c->destroying_)
        Guard(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
    for (RuntimeModule* m : std::vector<RuntimeModule*>(modules_))
      m->OnFixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  // A long stall does not make the physics run a burst of catch-up steps later.
  if (steps == 10) time_.fixedTime = time_.time;
}

// ---------------------------------------------------------------------------------------------
// Scheduled steps

void Runtime::Schedule(Component& owner, std::string name, float delay, std::function<void()> fn,
                       float repeat) {
  auto s = std::make_unique<Scheduled>();
  s->owner = Ref<Component>(owner);
  s->ownerKey = &owner;
  s->name = std::move(name);
  s->due = time_.time + std::max(delay, 0.f);
  s->repeat = repeat;
  s->seq = scheduleSeq_++;
  s->fn = std::move(fn);
  scheduled_.push_back(std::move(s));
}

void Runtime::Cancel(Component& owner, std::string_view name) {
  for (auto& s : scheduled_)
    if (s->ownerKey == &owner && s->name == name) s->cancelled = true;
}

void Runtime::CancelAll(Component& owner) {
  for (auto& s : scheduled_)
    if (s->ownerKey == &owner) s->cancelled = true;
}

bool Runtime::IsScheduled(const Component& owner, std::string_view name) const {
  for (auto& s : scheduled_)
    if (s->ownerKey == &owner && s->name == name && !s->cancelled && s->owner) return true;
  return false;
}

void Runtime::RunScheduled() {
  std::erase_if(scheduled_, [](auto& s) { return s->cancelled || !s->owner; });
  // Run what is due now in due order; steps scheduled while running wait for their own time.
  for (;;) {
    Scheduled* next = nullptr;
    for (auto& s : scheduled_)
      if (!s->cancelled && s->owner && s->due <= time_.time + 1e-9 &&
          (!next || s->due < next->due || (s->due == next->due && s->seq < next->seq)))
        next = s.get();
    if (!next) break;
    auto fn = next->fn;
    if (next->repeat > 0) {
      next->due += next->repeat;
      next->seq = scheduleSeq_++;
    } else {
      next->cancelled = true;
    }
    Component& owner = *next->owner;
    Guard(owner, next->name.c_str(), fn);
  }
  std::erase_if(scheduled_, [](auto& s) { return s->cancelled || !s->owner; });
}

// ---------------------------------------------------------------------------------------------
// Tasks

TaskId Runtime::StartTask(Component* owner, Task task) {
  if (!task.valid()) return 0;
  if (owner && !owner->gameObject().activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                    owner->gameObject().name() + "' is inactive");
    return 0;
  }
  auto e = std::make_unique<TaskEntry>();
  e->id = nextTaskId_++;
  e->owner = owner ? Ref<Component>(owner) : Ref<Component>();
  e->owned = owner != nullptr;
  e->root = task.release();
  e->resumePoint = e->root;
  TaskEntry& entry = *e;
  tasks_.push_back(std::move(e));
  TaskId id = entry.id;
  ResumeTask(entry);
  return id;
}

void Runtime::ResumeTask(TaskEntry& entry) {
  TaskEntry* previous = runningTask;
  runningTask = &entry;
  entry.running = true;
  auto point = std::exchange(entry.resumePoint, {});
  point.resume();
  entry.running = false;
  runningTask = previous;
  FinishTaskIfDone(entry);
}

void Runtime::FinishTaskIfDone(TaskEntry& entry) {
  if (!entry.root) return;
  bool done = entry.root.done();
  if (done && entry.root.promise().error) {
    try {
      std::rethrow_exception(entry.root.promise().error);
    } catch (const std::exception& ex) {
      ReportError(entry.owner.get(), "task", ex.what());
    } catch (...) {
      ReportError(entry.owner.get(), "task", "unknown error");
    }
  }
  if (done || entry.cancelled || !entry.resumePoint) {
    if (!done && !entry.cancelled && !entry.resumePoint) {
      // Suspended on something that is not one of our waits; nothing would ever resume it.
      Debug::LogError("A task suspended without a runtime wait and was stopped");
    }
    entry.root.destroy();
    entry.root = {};
  }
}

void Runtime::StopTask(TaskId id) {
  for (auto& e : tasks_)
    if (e->id == id) e->cancelled = true;
}

void Runtime::StopTasksOf(const Component& owner) {
  for (auto& e : tasks_)
    if (e->owned && e->owner.unchecked() == &owner) e->cancelled = true;
}

size_t Runtime::taskCount() const {
  size_t n = 0;
  for (auto& e : tasks_)
    if (e->root && !e->cancelled) ++n;
  return n;
}

void Runtime::RunTasks() {
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    TaskEntry& e = *tasks_[i];
    if (!e.root || e.running) continue;
    if (e.cancelled || (e.owned && !e.owner)) {
      e.cancelled = true;
      FinishTaskIfDone(e);
      continue;
    }
    if (time_.frameCount <= e.suspendedFrame) continue;
    bool ready = false;
    switch (e.kind) {
      case WakeKind::NextFrame:
        ready = true;
        break;
      case WakeKind::GameTime:
        ready = time_.time + 1e-9 >= e.wakeAt;
        break;
      case WakeKind::RealTime:
        ready = time_.unscaledTime + 1e-9 >= e.wakeAt;
        break;
      case WakeKind::Until: {
        try {
          ready = !e.until || e.until();
        } catch (const std::exception& ex) {
          ReportError(e.owner.get(), "task condition", ex.what());
          e.cancelled = true;
        }
        break;
      }
    }
    if (ready && !e.cancelled) ResumeTask(*tasks_[i]);
  }
  // Entries started during the pass (and cancelled ones) are settled; drop finished ones.
  for (auto& e : tasks_)
    if (e->root && !e->running && e->cancelled) FinishTaskIfDone(*e);
  std::erase_if(tasks_, [](auto& e) { return !e->root; });
}

// ---------------------------------------------------------------------------------------------
// Modules, scenes, application notices

void Runtime::AddModule(RuntimeModule& module) {
  modules_.push_back(&module);
}

void Runtime::RemoveModule(RuntimeModule& module) {
  std::erase(modules_, &module);
}

RuntimeModule& Runtime::AdoptModule(std::unique_ptr<RuntimeModule> module) {
  RuntimeModule& m = *module;
  ownedModules_.push_back(std::move(module));
  AddModule(m);
  return m;
}

void Runtime::ReplaceScene(const std::function<void()>& build) {
  for (RuntimeModule* m : std::vector<RuntimeModule*>(modules_)) m->OnSceneUnloading();
  for (GameObject* root : rootObjects())
    if (!root->dontDestroyOnLoad) DestroyNow(*root);
  Compact();
  {
    Batch batch(*this);
    build();
  }
  for (RuntimeModule* m : std::vector<RuntimeModule*>(modules_)) m->OnSceneLoaded();
}

void Runtime::RequestSceneChange(std::function<void()> change) {
  if (inFrame_)
    sceneChanges_.push_back(std::move(change));
  else
    change();
}

void Runtime::SendApplicationQuit() {
  for (size_t i = 0; i < order_.size(); ++i) {
    Component* c = order_[i];
    if (c->isAlive() && c->awoken_) Guard(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
  SettingsStore::Flush();
}

void Runtime::SendApplicationPause(bool paused) {
  for (size_t i = 0; i < order_.size(); ++i) {
    Component* c = order_[i];
    if (c->isAlive() && c->awoken_)
      Guard(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
  if (paused) SettingsStore::Flush();
}

void Runtime::ReportError(Component* c, const char* step, const char* what) {
  std::string where = c ? c->gameObject().path() : std::string("(no object)");
  Debug::LogError(std::string(step) + " of " + where + " failed: " + what);
}

void Destroy(GameObject* object, float delay) {
  if (object) object->runtime().Destroy(*object, delay);
}

void Destroy(Component* component) {
  if (component) component->gameObject().runtime().Destroy(*component);
}

}  // namespace cs
