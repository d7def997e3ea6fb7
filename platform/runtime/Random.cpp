/*
 * All draws share one engine, so each draw shifts the numbers that later callers get.
 */
#include "platform/runtime/Random.h"

#include <random>

namespace cs {

namespace {
std::mt19937& Engine() {
  static std::mt19937 engine(5489u);
  return engine;
}
}  // namespace

void Random::InitState(uint32_t seed) {
  Engine().seed(seed);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends, so max - 1 keeps max out: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(Engine());
}

float Random::value() {
  // 2^24 + 1 evenly spaced steps so that both 0 and 1 can come out.
  constexpr uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint32_t> d(0, kSteps);
  return static_cast<float>(d(Engine())) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
  return min + (max - min) * value();
}

}  // namespace cs
