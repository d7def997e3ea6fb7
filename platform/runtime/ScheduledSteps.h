#pragma once
// Named steps that run once (or every period) after a delay of game time, on behalf of a
// component (Component::Invoke). They keep running while the component's object is inactive or
// the component disabled, and are dropped when the component is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"

namespace cs {

class Component;
class Runtime;

class ScheduledSteps {
 public:
  explicit ScheduledSteps(Runtime& rt);
  ~ScheduledSteps();
  ScheduledSteps(const ScheduledSteps&) = delete;

  void Schedule(Component& owner, std::string name, float delay, std::function<void()> fn,
                float repeat = -1);
  void Cancel(const Component& owner, std::string_view name);
  void CancelAll(const Component& owner);
  bool IsScheduled(const Component& owner, std::string_view name) const;
  // Runs every step that is due now, earliest first (the frame's step 4).
  void RunDue();
  void Clear();

 private:
  struct Step;
  Runtime& rt_;
  std::vector<std::unique_ptr<Step>> steps_;
  uint64_t nextSeq_ = 0;
};

}  // namespace cs
