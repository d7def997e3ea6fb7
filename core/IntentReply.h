#pragma once
// The answer of the last intent that a HUD button or a tap on the world ran. Whoever pressed reads
// it afterwards: the script driver reports a refusal's reason with its reply.
#include <optional>

#include "core/Outcome.h"

namespace cs {

class IntentReply {
 public:
  static void Record(const Outcome& outcome) { Slot() = outcome; }
  static void Clear() { Slot().reset(); }
  // The answer recorded since the last Clear, if any.
  static const std::optional<Outcome>& Last() { return Slot(); }

 private:
  static std::optional<Outcome>& Slot() {
    static std::optional<Outcome> last;
    return last;
  }
};

}  // namespace cs
