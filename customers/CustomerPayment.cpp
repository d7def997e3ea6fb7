// The customer's side of paying at the desk: holding out cash or a card, and reacting to the
// payment the player takes.
#include "core/SoundManager.h"
#include "customers/NpcCustomer.h"
#include "platform/runtime/Random.h"

namespace cs {

namespace {
constexpr float kGrinSeconds = 1;
constexpr float kLeavesAfterApproval = 2;
}  // namespace

// Shows one payment object and starts the hand-out pose; without payment methods it does nothing.
// The guided run always uses entry 0, the cash.
void NpcCustomer::Pay(bool tutorial, bool cashReceiving) {
  if (methodPayemet.empty()) return;
  if (tutorial) {
    if (auto& cash = methodPayemet[0]) {
      cash->SetActive(true);
      if (!cashReceiving && cash->transform().childCount() > 0)
        cash->transform().GetChild(0).gameObject().SetActive(true);
    }
  } else {
    // The upper bound is exclusive, so two methods give index 0 or 1.
    auto& shown = methodPayemet[static_cast<size_t>(
        Random::Range(0, static_cast<int>(methodPayemet.size())))];
    if (shown) shown->SetActive(true);
  }
  animState = AnimState::HandMoney;
  if (anim) anim->SetBool("HandMoney", true);
}

// Hides all the methods, after which HeldPayment returns null and further taps are refused.
void NpcCustomer::UnPay() {
  for (auto& p : methodPayemet)
    if (p) p->SetActive(false);
  if (anim) anim->SetBool("HandMoney", false);
}

void NpcCustomer::Grin() {
  if (anim) anim->SetBool("Grin", true);
  PlaySound(&SoundManager::angrySound);
  Invoke("Normal", kGrinSeconds, [this] {
    if (anim) anim->SetBool("Grin", false);
  });
}

// The customer nods for two seconds and only then leaves, so it still holds the front of the queue
// meanwhile.
void NpcCustomer::Approval(bool cashierHired) {
  if (anim) anim->SetBool("approval", true);
  PlaySound(&SoundManager::approvalSound);
  Invoke("Setleave", kLeavesAfterApproval, [this, cashierHired] {
    if (anim) anim->SetBool("approval", false);
    Leave();
    SoundManager* table = SoundManager::instance.get();
    // The spoken line is skipped for a hired cashier, after Leave has already run.
    if (cashierHired || !table || !table->audioSource || table->userVoice.empty()) return;
    table->audioSource->PlayOneShot(table->userVoice[static_cast<size_t>(
        Random::Range(0, static_cast<int>(table->userVoice.size())))]);
  });
}

// Pay shows at most one method, so the first active one is the payment held out.
GameObject* NpcCustomer::HeldPayment() const {
  for (auto& p : methodPayemet)
    if (p && p->activeSelf()) return p.get();
  return nullptr;
}

}  // namespace cs
