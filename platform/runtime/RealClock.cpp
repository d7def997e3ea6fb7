/*
 * Reads the monotonic clock and the system clock as seconds and lets one installed function
 * replace either value before the game gets it.
 */
#include "platform/runtime/RealClock.h"

namespace cs {

namespace {

const auto processStart = std::chrono::steady_clock::now();
RealClock::Tap tap;

double Through(RealClock::Reading reading, double real) {
  return tap ? tap(reading, real) : real;
}

}  // namespace

double RealClock::SinceStartup() {
  return Through(
      Reading::sinceStartup,
      std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count());
}

std::chrono::system_clock::time_point RealClock::Wall() {
  using namespace std::chrono;
  double seconds =
      Through(Reading::wall, duration<double>(system_clock::now().time_since_epoch()).count());
  // The cast truncates to the system clock's tick, so a fraction finer than that is dropped.
  return system_clock::time_point(duration_cast<system_clock::duration>(duration<double>(seconds)));
}

void RealClock::SetTap(Tap t) {
  tap = std::move(t);
}

}  // namespace cs
