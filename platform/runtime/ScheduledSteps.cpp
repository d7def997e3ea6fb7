/*
 * Keeps delayed callbacks tied to components and runs the due ones against the game clock.
 * Schedule appends a step, Cancel and CancelAll only flag matches, and RunDue picks, runs and
 * finally erases them. Due times are in game time, so a time scale of 0 holds them back.
 */
#include "platform/runtime/ScheduledSteps.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace cs {

struct ScheduledSteps::Step {
  Ref<Component> owner;
  const Component* ownerKey;  // to cancel by owner after it is gone
  std::string name;
  double due;
  float repeat;
  // Breaks ties between equal due times: the step scheduled or re-armed earlier runs first.
  uint64_t seq;
  std::function<void()> fn;
  bool cancelled = false;
};

ScheduledSteps::ScheduledSteps(Runtime& rt) : rt_(rt) {}
ScheduledSteps::~ScheduledSteps() = default;

void ScheduledSteps::Schedule(Component& owner, std::string name, float delay,
                              std::function<void()> fn, float repeat) {
  auto s = std::make_unique<Step>();
  s->owner = Ref<Component>(owner);
  s->ownerKey = &owner;
  s->name = std::move(name);
  s->due = rt_.time().time + std::max(delay, 0.f);
  s->repeat = repeat;
  s->seq = nextSeq_++;
  s->fn = std::move(fn);
  steps_.push_back(std::move(s));
}

// Flags every match, as one name may be scheduled several times. Entries stay listed until RunDue
// erases them, so a callback can cancel while its loop is under way.
void ScheduledSteps::Cancel(const Component& owner, std::string_view name) {
  for (auto& s : steps_)
    if (s->ownerKey == &owner && s->name == name) s->cancelled = true;
}

void ScheduledSteps::CancelAll(const Component& owner) {
  for (auto& s : steps_)
    if (s->ownerKey == &owner) s->cancelled = true;
}

bool ScheduledSteps::IsScheduled(const Component& owner, std::string_view name) const {
  for (auto& s : steps_)
    if (s->ownerKey == &owner && s->name == name && !s->cancelled && s->owner) return true;
  return false;
}

void ScheduledSteps::RunDue() {
  std::erase_if(steps_, [](auto& s) { return s->cancelled || !s->owner; });
  // Run what is due now in due order; steps scheduled while running wait for their own time.
  for (;;) {
    Step* next = nullptr;
    for (auto& s : steps_)
      if (!s->cancelled && s->owner && s->due <= rt_.time().time + 1e-9 &&
          (!next || s->due < next->due || (s->due == next->due && s->seq < next->seq)))
        next = s.get();
    if (!next) break;
    auto fn = next->fn;
    // Re-armed or retired before the call, so a callback can cancel its own repeat. Missed periods
    // are caught up: at time 10, due 9.5 and repeat 0.25 give three runs, and 10.25 waits.
    if (next->repeat > 0) {
      next->due += next->repeat;
      next->seq = nextSeq_++;
    } else {
      next->cancelled = true;
    }
    Component& owner = *next->owner;
    rt_.Guard(owner, next->name.c_str(), fn);
  }
  std::erase_if(steps_, [](auto& s) { return s->cancelled || !s->owner; });
}

void ScheduledSteps::Clear() {
  steps_.clear();
}

}  // namespace cs
