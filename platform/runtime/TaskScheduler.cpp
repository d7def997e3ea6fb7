/*
 * Runs coroutines as tasks: Start takes over the coroutine and resumes it at once, and ResumeDue
 * later resumes those whose wait is over. While a task runs, a file-level record points at its
 * entry, and a wait's await_suspend writes the wake condition there. FinishIfDone then reports an
 * escaped exception and destroys the coroutine frame when the task has ended or was cancelled.
 * Entries with an empty root are finished and stay listed until ResumeDue erases them.
 */
#include "platform/runtime/TaskScheduler.h"

#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"

namespace cs {

struct TaskScheduler::Entry {
  TaskId id;
  Ref<Component> owner;
  // Tells a task that never had an owner from one whose owner is gone; only the latter is
  // cancelled for it.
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

namespace {
// The task being resumed and the clock it waits on; a wait reaches its task through this.
struct Running {
  TaskScheduler::Entry* entry = nullptr;
  const TimeState* clock = nullptr;
};
Running running;
}  // namespace

// Stores the handle and wake condition in the running entry. Returning void leaves the coroutine
// suspended, and control goes back to Resume.
void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
  TaskScheduler::Entry* e = running.entry;
  if (!e) {
    Debug::LogError("A task waited outside the runtime's task runner; it will not resume");
    return;
  }
  const TimeState& clock = *running.clock;
  e->resumePoint = h;
  e->kind = kind;
  e->suspendedFrame = clock.frameCount;
  e->until = std::move(until);
  if (kind == WakeKind::GameTime) e->wakeAt = clock.time + seconds;
  if (kind == WakeKind::RealTime) e->wakeAt = clock.unscaledTime + seconds;
}

TaskScheduler::TaskScheduler(Runtime& rt) : rt_(rt) {}

TaskScheduler::~TaskScheduler() {
  Clear();
}

// Returns 0 when the task is invalid or its owner's object is inactive. The first stretch runs
// before this returns, so the id may belong to a task that has already finished.
TaskId TaskScheduler::Start(Component* owner, Task task) {
  if (!task.valid()) return 0;
  if (owner && !owner->gameObject().activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                    owner->gameObject().name() + "' is inactive");
    return 0;
  }
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = owner ? Ref<Component>(owner) : Ref<Component>();
  e->owned = owner != nullptr;
  e->root = task.release();
  e->resumePoint = e->root;
  Entry& entry = *e;
  tasks_.push_back(std::move(e));
  TaskId id = entry.id;
  Resume(entry);
  return id;
}

void TaskScheduler::Resume(Entry& entry) {
  // A task may start another from its body, which nests Resume; the outer record is put back so
  // the outer task's next wait reaches its own entry.
  Running previous = running;
  running = {&entry, &rt_.time()};
  entry.running = true;
  // Emptied before resuming, so a handle found afterwards can only come from a new wait.
  // FinishIfDone relies on this.
  auto point = std::exchange(entry.resumePoint, {});
  point.resume();
  entry.running = false;
  running = previous;
  FinishIfDone(entry);
}

void TaskScheduler::FinishIfDone(Entry& entry) {
  if (!entry.root) return;
  bool done = entry.root.done();
  if (done && entry.root.promise().error) {
    try {
      std::rethrow_exception(entry.root.promise().error);
    } catch (const std::exception& ex) {
      Runtime::ReportError(entry.owner.get(), "task", ex.what());
    } catch (...) {
      Runtime::ReportError(entry.owner.get(), "task", "unknown error");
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

// Only flags the entry, since a task may stop itself while running; its frame is destroyed once it
// has suspended.
void TaskScheduler::Stop(TaskId id) {
  for (auto& e : tasks_)
    if (e->id == id) e->cancelled = true;
}

void TaskScheduler::StopAllOf(const Component& owner) {
  for (auto& e : tasks_)
    if (e->owned && e->owner.unchecked() == &owner) e->cancelled = true;
}

size_t TaskScheduler::count() const {
  size_t n = 0;
  for (auto& e : tasks_)
    if (e->root && !e->cancelled) ++n;
  return n;
}

void TaskScheduler::ResumeDue() {
  const TimeState& clock = rt_.time();
  // Tasks started during the pass are appended beyond this count and have already run to their
  // first wait.
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *tasks_[i];
    if (!e.root || e.running) continue;
    if (e.cancelled || (e.owned && !e.owner)) {
      e.cancelled = true;
      FinishIfDone(e);
      continue;
    }
    // No wait ends in the frame it began: a task suspended in frame 7 resumes in frame 8 at the
    // earliest, even with Wait(0).
    if (clock.frameCount <= e.suspendedFrame) continue;
    bool ready = false;
    switch (e.kind) {
      case WakeKind::NextFrame:
        ready = true;
        break;
      case WakeKind::GameTime:
        ready = clock.time + 1e-9 >= e.wakeAt;
        break;
      case WakeKind::RealTime:
        ready = clock.unscaledTime + 1e-9 >= e.wakeAt;
        break;
      case WakeKind::Until: {
        try {
          // A condition that throws cancels its task, and the sweep below destroys it.
          ready = !e.until || e.until();
        } catch (const std::exception& ex) {
          Runtime::ReportError(e.owner.get(), "task condition", ex.what());
          e.cancelled = true;
        }
        break;
      }
    }
    if (ready && !e.cancelled) Resume(*tasks_[i]);
  }
  // Entries started during the pass (and cancelled ones) are settled; drop finished ones.
  for (auto& e : tasks_)
    if (e->root && !e->running && e->cancelled) FinishIfDone(*e);
  std::erase_if(tasks_, [](auto& e) { return !e->root; });
}

// Destroys suspended coroutines without resuming them, which runs the destructors of their locals.
void TaskScheduler::Clear() {
  for (auto& e : tasks_)
    if (e->root) e->root.destroy();
  tasks_.clear();
}

}  // namespace cs
