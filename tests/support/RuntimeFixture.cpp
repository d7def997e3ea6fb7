/*
 * Gives each test reset settings and input, steps the runtime frame by frame, and filters recorded
 * callbacks.
 */
#include "RuntimeFixture.h"

#include "platform/input/Input.h"
#include "platform/storage/SettingsStore.h"

namespace cs::test {

RuntimeFixture::RuntimeFixture() {
  SettingsStore::ResetForTests();
  InputState::Get().Reset();
}

RuntimeFixture::~RuntimeFixture() = default;

void RuntimeFixture::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) rt.Step(dt);
}

void RuntimeFixture::RunFor(double gameSeconds, float dt) {
  // The tiny slack spares an extra frame when the summed time lands a rounding error short of the
  // target.
  double end = rt.time().time + gameSeconds - 1e-9;
  while (rt.time().time < end) rt.Step(dt);
}

std::vector<std::string> Only(const std::vector<std::string>& journal,
                              std::initializer_list<std::string> steps) {
  std::vector<std::string> out;
  for (auto& e : journal) {
    // Splits at the last dot, so a label may contain dots: "Shelf.1.Update" has the step "Update".
    auto dot = e.rfind('.');
    std::string step = e.substr(dot + 1);
    for (auto& s : steps)
      if (s == step) out.push_back(e);
  }
  return out;
}

}  // namespace cs::test
