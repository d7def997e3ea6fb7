#pragma once
// The runtime's coroutines (Component::StartCoroutine, Runtime::StartTask): a task runs at once
// up to its first wait, and the frame's step 4 resumes every task whose wait is over. A task
// stops when its owner's object is deactivated or destroyed.
#include <memory>
#include <vector>

#include "platform/runtime/Task.h"
#include "platform/scene/Component.h"

namespace cs {

class Runtime;

class TaskScheduler {
 public:
  explicit TaskScheduler(Runtime& rt);
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;

  // Owner may be null for tasks that belong to no object.
  TaskId Start(Component* owner, Task task);
  void Stop(TaskId id);
  void StopAllOf(const Component& owner);
  size_t count() const;
  // Resumes every task whose wait is over (the frame's step 4, after the scheduled steps).
  void ResumeDue();
  // Destroys every task where it stands.
  void Clear();

  struct Entry;

 private:
  void Resume(Entry& entry);
  void FinishIfDone(Entry& entry);

  Runtime& rt_;
  std::vector<std::unique_ptr<Entry>> tasks_;
  TaskId nextId_ = 1;
};

}  // namespace cs
