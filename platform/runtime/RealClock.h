#pragma once
// The game's readings of real time: seconds since the process started and the system's wall
// clock. Apart from input and frame times these are all that can make two runs of the same seed
// differ, so each reading goes through here: a recording keeps it, a replay answers it.
#include <chrono>
#include <functional>

namespace cs {

class RealClock {
 public:
  enum class Reading { sinceStartup, wall };
  // Given each reading and its real value; returns the value the game gets.
  using Tap = std::function<double(Reading, double real)>;

  static double SinceStartup();
  static std::chrono::system_clock::time_point Wall();
  // Null puts the real clock back.
  static void SetTap(Tap tap);
};

}  // namespace cs
