#include "floor/DoorBehaviour.h"

#include "core/SoundManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Tween.h"

namespace cs {

namespace {
constexpr const char* kOpen = "MainDoorOpen";
constexpr const char* kClose = "MainDoorClose";

bool OpensTheDoor(const GameObject& who) {
  return who.CompareTag("Player") || who.CompareTag("Highlighter");
}
}  // namespace

void DoorBehaviour::Start() {
  animator_ = Ref<Animator>(GetComponent<Animator>());
  if (animator_) shown_ = animator_->currentState();
}

void DoorBehaviour::Update() {
  if (!animator_) return;
  const std::string& state = animator_->currentState();
  if (state != shown_) {
    shown_ = state;
    Swing(state == kOpen);
  }
  // In a closed store the door stands open for as long as its open state lasts, and longer while
  // someone is still in the doorway, so it never shuts on the player.
  if (!open && state == kOpen && animator_->normalizedTime() >= 1 && inDoorway_ <= 0)
    animator_->Play(kClose);
}

void DoorBehaviour::Swing(bool opening) {
  for (const Leaf& leaf : leaves) {
    if (!leaf.hinge) continue;
    // The newer state takes the leaf over from wherever the older one left it.
    Tweens::KillAll(*leaf.hinge);
    Tweens::LocalEulerRotate(*leaf.hinge, {0, opening ? leaf.openYaw : leaf.closedYaw, 0},
                             swingTime);
  }
}

void DoorBehaviour::OnTriggerEnter(Collider& other) {
  GameObject& who = other.gameObject();
  if (OpensTheDoor(who)) {
    ++inDoorway_;
    if (!open && animator_) animator_->Play(kOpen);
  } else if (who.CompareTag("NPC")) {
    // The entry chime, from the sound table's door sound.
    PlaySound(&SoundManager::doorSound);
  }
}

void DoorBehaviour::OnTriggerExit(Collider& other) {
  if (OpensTheDoor(other.gameObject()) && inDoorway_ > 0) --inDoorway_;
}

}  // namespace cs
