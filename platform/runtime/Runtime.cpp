/*
 * Owns the scene objects and takes their components through waking, starting, the frame's steps
 * and destruction. ComponentAdded leads to Wake, which runs Awake and OnEnable and queues the
 * component for RunStarts; once started it joins the sorted lists that WalkStep visits.
 * Destruction is queued for ProcessDestroys: DestroyNow sends the last callbacks and marks things
 * dead, and Compact frees them later, so plain pointers stay readable in between. Callbacks may
 * come back into this code, so flags are set before the calls and loops work on copies, indexes or
 * version counters.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <chrono>

#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/runtime/RealClock.h"
#include "platform/runtime/ScheduledSteps.h"
#include "platform/runtime/TaskScheduler.h"
#include "platform/runtime/Tween.h"
#include "platform/storage/SettingsStore.h"

namespace cs {

namespace {
Runtime* current = nullptr;
}  // namespace

Runtime::Runtime()
    : steps_(std::make_unique<ScheduledSteps>(*this)),
      tasks_(std::make_unique<TaskScheduler>(*this)),
      tweens_(std::make_unique<TweenSystem>(*this)) {
  // Runtimes nest: the one that was current is remembered and becomes current again when this one
  // ends.
  previous_ = current;
  current = this;
}

Runtime::~Runtime() {
  // Objects go while the modules, steps_ and tasks_ still exist, because OnDestroy callbacks and
  // the cancelling in DestroyNow use them.
  DestroyAll();
  // Newest first: a backend made on demand by another may still be used by the older one.
  while (!ownedModules_.empty()) {
    RemoveModule(*ownedModules_.back());
    ownedModules_.pop_back();
  }
  if (current == this) current = previous_;
}

void Runtime::DestroyAll() {
  tasks_->Clear();
  steps_->Clear();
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
  return static_cast<float>(RealClock::SinceStartup());
}

// ---------------------------------------------------------------------------------------------
// Objects and components

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, *this, std::move(name))));
  GameObject& go = *objects_.back();
  Batch batch(*this);  // the transform wakes with the object, after it is parented
  go.transform_ = &go.AddComponent<Transform>();
  if (parent) {
    go.transform_->parent_ = parent;
    go.transform_->Touch();
    parent->children_.push_back(go.transform_);
    // An object made under an inactive parent starts inactive, so the end of the batch does not
    // wake its transform.
    go.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
  }
  return go;
}

void Runtime::ComponentAdded(Component& c) {
  order_.push_back(&c);
  // Numbers start at 1 and only grow, so they give creation order, and WalkStep can use 0 for
  // "nobody visited yet".
  c.seq_ = ++nextSeq_;
  if (batchDepth_ > 0) {
    batchPending_.push_back(&c);
    return;
  }
  if (c.gameObject().activeInHierarchy()) Wake(c);
}

void Runtime::Wake(Component& c) {
  if (c.destroying_) return;
  // A counter rather than a flag, because Awake may add components that wake inside this call.
  ++wakeDepth_;
  WakeSteps(c);
  --wakeDepth_;
}

void Runtime::WakeSteps(Component& c) {
  // Awake runs once, even for a disabled component. The flag is set before the call, so a nested
  // Wake of the same component does not run it again.
  if (!c.awoken_) {
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
    if (!c.pendingStart_ && !c.started_) {
      c.pendingStart_ = true;
      needsStart_.push_back(&c);
      startsDue_ = true;
    }
  }
  // Read after Awake, which may have disabled the component or deactivated its object.
  // enableCalled_ keeps OnEnable and OnDisable in pairs.
  if (c.enabled_ && !c.enableCalled_ && c.gameObject().activeInHierarchy() && !c.destroying_) {
    c.enableCalled_ = true;
    startsDue_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    // Does nothing on a first wake, since Start has not run and RunStarts joins the component
    // then. When a started component is activated again, it rejoins here.
    StepsJoin(c);
  }
}

void Runtime::StepsJoin(Component& c) {
  if (!c.started_ || !c.enableCalled_ || c.destroying_ || !c.isAlive()) return;
  for (int k = 0; k < 3; ++k) {
    uint8_t bit = static_cast<uint8_t>(1 << k);
    // Bit k stands for step k: 0 Update, 1 FixedUpdate, 2 LateUpdate. With quietSteps_ 1 and
    // inSteps_ 4 the union is 5, so only bit 1 is free and the component joins FixedUpdate alone.
    if ((c.quietSteps_ | c.inSteps_) & bit) continue;
    auto& list = stepLists_[k];
    // Inserting by seq_ keeps creation order when an old component is enabled late: 3 goes between
    // 2 and 5.
    auto at = std::lower_bound(list.begin(), list.end(), c.seq_,
                               [](const Component* a, uint64_t seq) { return a->seq_ < seq; });
    list.insert(at, &c);
    c.inSteps_ |= bit;
    ++stepVersion_[k];
  }
}

// steps is a mask: the default 7 = 1 + 2 + 4 leaves all three lists, while WalkStep passes a
// single bit. The version goes up with each removal, so a walk in progress knows its index may be
// stale.
void Runtime::StepsLeave(Component& c, uint8_t steps) {
  for (int k = 0; k < 3; ++k) {
    uint8_t bit = static_cast<uint8_t>(1 << k);
    if (!(c.inSteps_ & steps & bit)) continue;
    auto& list = stepLists_[k];
    auto at = std::lower_bound(list.begin(), list.end(), c.seq_,
                               [](const Component* a, uint64_t seq) { return a->seq_ < seq; });
    if (at != list.end() && *at == &c) list.erase(at);
    c.inSteps_ &= static_cast<uint8_t>(~bit);
    ++stepVersion_[k];
  }
}

template <class F>
void Runtime::WalkStep(int step, const char* name, F&& call) {
  const uint8_t bit = static_cast<uint8_t>(1 << step);
  std::vector<Component*>& list = stepLists_[step];
  uint64_t version = stepVersion_[step];
  uint64_t lastSeq = 0;  // the last component visited; the walk goes on after it
  for (size_t i = 0;; ++i) {
    if (version != stepVersion_[step]) {
      // Someone joined or left during the walk: find the place after the last one visited.
      version = stepVersion_[step];
      // Say the list is 2, 5, 9 and 5 was just visited at index 1. If 2 leaves, the list is 5, 9
      // and the next index, 2, would miss 9; searching after 5 gives index 1, which is 9. A 3 that
      // joins now lies behind the walk and waits for the next one.
      i = static_cast<size_t>(
          std::upper_bound(list.begin(), list.end(), lastSeq,
                           [](uint64_t seq, const Component* a) { return seq < a->seq_; }) -
          list.begin());
    }
    if (i >= list.size()) break;
    Component* c = list[i];
    lastSeq = c->seq_;
    if (!c->started_ || !c->enableCalled_ || c->destroying_ || (c->quietSteps_ & bit)) continue;
    Guard(*c, name, [&] { call(*c); });
    // The base version was called: this class has no work in the step.
    if (c->quietSteps_ & bit) StepsLeave(*c, bit);
  }
}

void Runtime::BeginBatch() {
  ++batchDepth_;
}

void Runtime::EndBatch() {
  if (--batchDepth_ > 0) return;
  // Waking may create more components; they join the list and wake in their turn.
  ++wakeDepth_;
  // An index, since the list can change during Wake. A CreateObject called from Awake closes a
  // batch of its own, and that pass wakes the rest of the list and clears it, after which this
  // loop ends.
  for (size_t i = 0; i < batchPending_.size(); ++i) {
    Component* c = batchPending_[i];
    if (c->isAlive() && c->gameObject().activeInHierarchy()) Wake(*c);
  }
  batchPending_.clear();
  --wakeDepth_;
}

void Runtime::HierarchyActivityChanged(GameObject& object, bool wasActive) {
  // Recompute the cached flags of the subtree, then send the notices.
  struct Recompute {
    static void Run(GameObject& go) {
      Transform* p = go.transform().parent();
      // The parent's flag must be settled first: an object with activeSelf_ true under an inactive
      // parent is still inactive.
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
  // Activate calls itself for every child unasked, so a child that is switched off itself, or was
  // turned off by a callback just run, ends the descent here.
  if (!object.activeInHierarchy()) return;
  if (batchDepth_ == 0) {
    // Copy: a callback may add components.
    std::vector<Component*> comps;
    for (auto& c : object.components_) comps.push_back(c.get());
    for (Component* c : comps) Wake(*c);
  } else {
    // Inside a batch waking is left to EndBatch; the search keeps a component that is already
    // waiting from being listed twice.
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
      // Cleared before the callback, so a change of activity or enablement made in OnDisable finds
      // the component already off and does not send the notice twice.
      c->enableCalled_ = false;
      StepsLeave(*c);
      Guard(*c, "OnDisable", [&] { c->OnDisable(); });
    }
    // Tasks stop even for a component that was disabled. Its scheduled steps are not cancelled
    // here, unlike in DestroyNow.
    StopTasksOf(*c);
  }
  std::vector<Transform*> children = object.transform().children_;
  for (Transform* child : children)
    if (child->gameObject().activeSelf()) Deactivate(child->gameObject());
}

void Runtime::ComponentEnabledChanged(Component& c) {
  // No notice is due on an inactive object or before Awake; Wake reads enabled_ when the time
  // comes.
  if (!c.gameObject().activeInHierarchy() || !c.awoken_) return;
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    startsDue_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    StepsJoin(c);
  } else if (!c.enabled_ && c.enableCalled_) {
    c.enableCalled_ = false;
    StepsLeave(c);
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void Runtime::Destroy(GameObject& object, float delay) {
  if (delay > 0) {
    // destroyPending_ stays unset until the delay is over, so objects() still lists the object.
    // The delay is game time: with timeScale 0 it does not run down.
    delayedDestroys_.push_back({Ref<GameObject>(object), time_.time + delay});
    return;
  }
  // A repeated request is ignored. Once the flag is set, objects() leaves the object out and
  // RunStarts no longer starts its components, though it lives until the queue is processed.
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue_.emplace_back(object);
  ProcessDestroysBetweenFrames();
}

void Runtime::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Debug::LogError("A Transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  componentDestroyQueue_.emplace_back(component);
  ProcessDestroysBetweenFrames();
}

void Runtime::ProcessDestroysBetweenFrames() {
  // A component that destroys its own object while it wakes (a second copy of a one-per-run
  // service) is still in the middle of being added: it goes at the end of the next frame, and
  // does not start.
  if (!inFrame_ && wakeDepth_ == 0) ProcessDestroys();
}

void Runtime::DestroyImmediate(GameObject& object) {
  DestroyNow(object);
  Compact();
}

// The whole subtree is deactivated first, so OnDisable goes out before any OnDestroy; then the
// children are destroyed, then this object's components. Memory is kept until Compact.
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
    StepsLeave(*c);
    if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
    // Comes after OnDestroy, so tasks and steps the callback started on this component are dropped
    // too.
    StopTasksOf(*c);
    CancelAll(*c);
  }
  if (Transform* p = object.transform().parent()) p->RemoveChild(&object.transform());
  object.transform().parent_ = nullptr;
  object.transform().Touch();
  // A separate pass, so each OnDestroy above still finds the other components of its object alive.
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
  StepsLeave(c);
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
    // The queues are taken over whole, so a Destroy called from a callback during the frame goes
    // into the emptied queue and is handled by the next round of this same pass.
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
  if (compactHolds_ > 0) {
    // needsCompact_ stays set here, so the call made by the last CompactHold gets past the first
    // check.
    compactHeld_ = true;
    return;
  }
  compactHeld_ = false;
  needsCompact_ = false;
  // This test reads through the pointer, so the lists of plain pointers are cleaned before the
  // owning lists free the components.
  auto dead = [](Component* c) { return !c->isAlive(); };
  std::erase_if(order_, dead);
  for (auto& list : stepLists_) std::erase_if(list, dead);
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
  // Objects waiting to be destroyed are included, unlike in objects(), so DestroyAll and
  // ReplaceScene reach them too.
  for (auto& go : objects_)
    if (go->isAlive() && !go->transform().parent()) out.push_back(go.get());
  return out;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Runtime::Step(float realDelta) {
  if (inFrame_) throw std::logic_error("Runtime::Step called from inside a frame");
  inFrame_ = true;
  // With the default maximum of a third of a second, a stall of 2 s counts as about 0.333 s; a
  // negative delta counts as 0.
  float dt = std::min(std::max(realDelta, 0.f), time_.maximumDeltaTime);
  time_.frameCount++;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  // Only game time is scaled: a dt of 0.02 at timeScale 0.5 moves time by 0.01 and unscaledTime by
  // 0.02.
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;

  RunStarts();
  WalkStep(0, "Update", [](Component& c) { c.Update(); });
  steps_->RunDue();
  tasks_->ResumeDue();
  tweens_->Tick(time_.deltaTime);
  RunFixedSteps();
  WalkStep(2, "LateUpdate", [](Component& c) { c.LateUpdate(); });
  for (RuntimeModule* m : std::vector<RuntimeModule*>(modules_)) m->OnLateFrame();
  for (RuntimeModule* m : std::vector<RuntimeModule*>(modules_)) m->OnRender();
  ProcessDestroys();
  inFrame_ = false;
  // inFrame_ is already false, so a change that requests another has it run at once and adds
  // nothing to this list.
  auto changes = std::move(sceneChanges_);
  sceneChanges_.clear();
  for (auto& change : changes) change();
  SettingsStore::EndFrame();
  InputState::Get().EndFrame();
}

void Runtime::RunStarts() {
  // Nothing woke or was enabled since the last pass: every waiting component still waits.
  if (!startsDue_) return;
  // Reset before the loop, so a component woken or enabled during the pass makes the next frame
  // look again.
  startsDue_ = false;
  // Starting may wake more components (objects made in Start); they start in the same pass.
  // The component's own flags are read first: most of those waiting are disabled (the parts of
  // pooled people and hidden panels), and their life tokens and objects lie elsewhere in memory.
  // A dead one is still in memory here: compaction takes it off this list before freeing it.
  for (size_t i = 0; i < needsStart_.size(); ++i) {
    Component* c = needsStart_[i];
    if (c->started_ || !c->enableCalled_) continue;  // started, or waits until enabled
    if (c->destroying_ || !c->isAlive() || c->gameObject().destroyPending_) continue;
    // Set before the call, so a Start that throws is not run again.
    c->started_ = true;
    Guard(*c, "Start", [&] { c->Start(); });
    // RunStarts comes before the Update walk, so a component gets its first Update in the frame it
    // starts.
    StepsJoin(*c);
  }
  // The dead go at the next compaction.
  std::erase_if(needsStart_, [](Component* c) { return c->started_; });
  for (Component* c : needsStart_) c->pendingStart_ = true;
}

void Runtime::RunFixedSteps() {
  int steps = 0;
  float frameDelta = time_.deltaTime;
  // From fixedTime 0 to time 0.05, steps run at 0.02 and 0.04 and the remaining 0.01 carries over;
  // the small margin absorbs rounding when a step falls due exactly now. A frame of 0.333 s would
  // owe 16 steps: ten run and the rest are dropped below.
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9 && steps < 10) {
    ++steps;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    // FixedUpdate reads the fixed step as its deltaTime; the frame's own value is put back after
    // each step, in time for LateUpdate.
    time_.deltaTime = time_.fixedDeltaTime;
    WalkStep(1, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    for (RuntimeModule* m : std::vector<RuntimeModule*>(modules_))
      m->OnFixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  // A long stall does not make the physics run a burst of catch-up steps later.
  if (steps == 10) time_.fixedTime = time_.time;
}

// ---------------------------------------------------------------------------------------------
// Steps and tasks of components

void Runtime::Schedule(Component& owner, std::string name, float delay, std::function<void()> fn,
                       float repeat) {
  steps_->Schedule(owner, std::move(name), delay, std::move(fn), repeat);
}
void Runtime::Cancel(Component& owner, std::string_view name) {
  steps_->Cancel(owner, name);
}
void Runtime::CancelAll(Component& owner) {
  steps_->CancelAll(owner);
}
bool Runtime::IsScheduled(const Component& owner, std::string_view name) const {
  return steps_->IsScheduled(owner, name);
}

TaskId Runtime::StartTask(Component* owner, Task task) {
  return tasks_->Start(owner, std::move(task));
}
void Runtime::StopTask(TaskId id) {
  tasks_->Stop(id);
}
void Runtime::StopTasksOf(const Component& owner) {
  tasks_->StopAllOf(owner);
}
size_t Runtime::taskCount() const {
  return tasks_->count();
}

// ---------------------------------------------------------------------------------------------
// Modules, scenes, application notices

void Runtime::AddModule(RuntimeModule& module) {
  // A plain pointer: unless the module came through AdoptModule, the caller owns it and must call
  // RemoveModule before it ends.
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
  // Only a root's flag counts; children stay or go with their root.
  for (GameObject* root : rootObjects())
    if (!root->dontDestroyOnLoad) DestroyNow(*root);
  Compact();
  {
    // Everything build makes wakes when this batch closes, so Awake finds the complete scene, and
    // OnSceneLoaded follows after that.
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

// Disabled components and those on inactive objects get the notice too, as long as their Awake has
// run.
void Runtime::SendApplicationQuit() {
  for (size_t i = 0; i < order_.size(); ++i) {
    Component* c = order_[i];
    if (c->isAlive() && c->awoken_) Guard(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
  // Flushed after the handlers, so settings they change are included.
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
  // Null is ignored. The object's own runtime does the work, which need not be the current one.
  if (object) object->runtime().Destroy(*object, delay);
}

void Destroy(Component* component) {
  if (component) component->gameObject().runtime().Destroy(*component);
}

}  // namespace cs
