/*
 * Times the cashier's two delayed steps, asking duty for the desk and lowering the paying hand,
 * while Update mirrors animState into the animator.
 */
#include "customers/StandingCashier.h"

#include "customers/CashierDuty.h"
#include "customers/FacingCamera.h"

namespace cs {

void StandingCashier::OnEnable() {
  animState = AnimState::Look;
  Invoke("SetCashier", kTakesDeskAfter, [this] { SetCashier(); });
}

// Cancelling stops a cashier hidden within its first five seconds from still taking the desk.
void StandingCashier::OnDisable() {
  CancelInvoke();
  if (duty) duty->isCashier = false;
}

void StandingCashier::SetCashier() {
  if (duty) duty->TakeDesk();
}

void StandingCashier::TakeMoney() {
  animState = AnimState::HandMoney;
  Invoke("Back", kHandMoneySeconds, [this] { Back(); });
}

void StandingCashier::Update() {
  if (badge) TurnToCamera(*badge);
  if (!anim) return;
  anim->SetFloat("Speed", 0);
  anim->SetBool("HandMoney", animState == AnimState::HandMoney);
}

}  // namespace cs
