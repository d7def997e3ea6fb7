#pragma once
// Small scenes for the physics and navigation tests: a floor, boxes, and a component that writes
// every physics callback it hears into a journal.
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace cs::test {

// "<receiver>.<callback>:<other object>", e.g. "Zone.enter:Walker".
class Hearing : public Component {
 public:
  explicit Hearing(std::vector<std::string>* journal) : journal_(journal) {}
  void OnTriggerEnter(Collider& other) override { Note("enter", other.gameObject().name()); }
  void OnTriggerStay(Collider& other) override { Note("stay", other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { Note("exit", other.gameObject().name()); }
  void OnCollisionEnter(const Collision& c) override {
    Note("collision", c.collider->gameObject().name());
    last = c;
  }
  void OnTap() override { Note("tap", ""); }
  Collision last;

 private:
  void Note(const char* what, const std::string& other) {
    journal_->push_back(gameObject().name() + "." + what + (other.empty() ? "" : ":" + other));
  }
  std::vector<std::string>* journal_;
};

inline GameObject& MakeBox(const std::string& name, Vector3 position, Vector3 size,
                           bool trigger = false) {
  GameObject& go = GameObject::Create(name);
  go.transform().SetPosition(position);
  go.AddComponent<BoxCollider>(size).isTrigger = trigger;
  return go;
}

// A 40 x 40 m floor whose top is at y = 0.
inline GameObject& MakeFloor() {
  return MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
}

inline size_t CountOf(const std::vector<std::string>& journal, const std::string& entry) {
  size_t n = 0;
  for (auto& e : journal) n += e == entry;
  return n;
}

// Entries that start with prefix, in order.
inline std::vector<std::string> Starting(const std::vector<std::string>& journal,
                                         const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& e : journal)
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

}  // namespace cs::test
