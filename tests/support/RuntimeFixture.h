#pragma once
// A headless runtime per test, with helpers to run frames and a spy component that records every
// callback it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace cs::test {

class RuntimeFixture : public ::testing::Test {
 protected:
  RuntimeFixture();
  ~RuntimeFixture() override;
  // Objects go before the test's own members, which their callbacks may still touch.
  void TearDown() override { rt.DestroyAll(); }

  // Runs n frames of 1/60 s real time.
  void Frames(int n, float dt = 1.f / 60.f);
  // Runs frames until at least this much game time has passed.
  void RunFor(double gameSeconds, float dt = 1.f / 60.f);

  Runtime rt;
};

// Records "Name.Step" for every callback into a shared journal.
class Spy : public Component {
 public:
  explicit Spy(std::vector<std::string>* journal, std::string label = "")
      : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }

  std::string label() const { return label_.empty() ? gameObject().name() : label_; }

 private:
  void Note(const char* step) { journal_->push_back(label() + "." + step); }
  std::vector<std::string>* journal_;
  std::string label_;
};

// Only the entries whose step is one of `steps` (e.g. {"Awake", "Start"}).
std::vector<std::string> Only(const std::vector<std::string>& journal,
                              std::initializer_list<std::string> steps);

}  // namespace cs::test
