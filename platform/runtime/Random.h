#pragma once
// The one random generator of the game. A seed on the command line makes a run repeatable.
#include <cstdint>

namespace cs {

class Random {
 public:
  static void InitState(uint32_t seed);
  // A whole number in [min, max): max is never drawn; returns min when max <= min.
  static int Range(int min, int max);
  // A real number in [min, max], both ends included.
  static float Range(float min, float max);
  // A real number in [0, 1].
  static float value();
};

}  // namespace cs
