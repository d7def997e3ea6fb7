#include "customers/CashierDuty.h"

#include <algorithm>

#include "core/StoredKeys.h"
#include "customers/Cashier.h"
#include "customers/CheckoutDesk.h"
#include "customers/StandingCashier.h"
#include "platform/text/Format.h"

namespace cs {

namespace {

bool Active(const Ref<GameObject>& go) {
  return go && go->activeSelf();
}

}  // namespace

void CashierDuty::BeginShift(Shift kind) {
  if (kind == Shift::paid) {
    stored::Set(stored::kPaidCashierOn, 1);
    stored::Set(stored::kPaidShiftLeft, kPaidShift);
    totalTimeInMinutes = kPaidShift;
  } else {
    stored::Set(stored::kAdCashierOn, 1);
    adCashierTime = 0;
    totalTimeCashier = kAdShift;
  }
}

void CashierDuty::ReachedDesk(Shift kind) {
  adCashier = kind == Shift::advertised;
  if (kind == Shift::paid) stored::Set(stored::kPaidCashierOn, 1);
}

void CashierDuty::RestoreCashier() {
  // A stored shift comes back whether or not the service is owned: from level 6 the end of an
  // ad shift offers the cash candidate without it, and its paid shift must survive a restart.
  if (stored::Get(stored::kPaidCashierOn) == 1) {
    if (cashierStanding) cashierStanding->SetActive(true);
    totalTimeInMinutes = stored::Get(stored::kPaidShiftLeft);
    isCashier = true;
  } else if (stored::Get(stored::kAdCashierOn) == 1) {
    ResumeAdvertisementCashier();
  } else if (stored::Get(stored::kService.For(1)) == 1) {
    EnableCashier();
    EnableCashierOnAd();
  }
}

void CashierDuty::ResumeAdvertisementCashier() {
  adCashier = true;
  adCashierTime = stored::Get(stored::kAdShiftWorked);
  totalTimeCashier -= adCashierTime;
  if (cashierStanding) cashierStanding->SetActive(true);
  isCashier = true;
}

bool CashierDuty::ShiftUnderway() const {
  return isCashier || adCashier || Active(cashierStanding) ||
         (cashier && cashier->WalkingToDesk()) || (cashierOnAd && cashierOnAd->WalkingToDesk());
}

void CashierDuty::Offer(const Ref<Cashier>& who) {
  if (!who) return;
  who->reject = false;
  who->firstPos = true;
  who->gameObject().SetActive(true);
}

void CashierDuty::EnableCashier() {
  // A candidate coming forward sends the standing cashier away, so an offer made during a
  // shift waits for its end.
  if (ShiftUnderway())
    cashOfferWaits_ = true;
  else
    Offer(cashier);
}

void CashierDuty::EnableCashierOnAd() {
  if (ShiftUnderway())
    adOfferWaits_ = true;
  else
    Offer(cashierOnAd);
}

void CashierDuty::OnLevelReached(int storedLevel) {
  if (storedLevel == kAdCandidateLevel) EnableCashierOnAd();
  if (storedLevel == kDirectingLevel) CashierDirecting();
}

void CashierDuty::CashierDirecting() {
  if (stored::Get(stored::kCashierPointerShown) != 0) return;
  if (storeBasketHand) storeBasketHand->SetActive(true);
  stored::Set(stored::kCashierPointerShown, 1);
}

void CashierDuty::GiveAdReward() {
  if (cashierOnAd) cashierOnAd->HireOnAdHelper();
}

void CashierDuty::TakeDesk() {
  if (!Active(cashierStanding)) return;
  if (playerAtDesk && playerAtDesk()) {
    // The player still serves the sale in progress; the cashier waits for the desk.
    waitsForDesk_ = true;
    return;
  }
  waitsForDesk_ = false;
  if (isCashier) return;
  isCashier = true;
  // A payment held out before the shift began is taken now, or the queue would stand still.
  if (desk && desk->PaymentHandedOver()) OnHandedOver();
}

void CashierDuty::OnHandedOver() {
  if (!isCashier) return;
  if (cashierStanding)
    if (auto* standing = cashierStanding->GetComponent<StandingCashier>()) standing->TakeMoney();
  Invoke("CashierHelper", kTakesPaymentAfter, [this] { CashierHelper(); });
}

// Customers carry both cash and a card; the cashier always takes the card. Once taken, the sale
// is credited even if the shift ends meanwhile.
void CashierDuty::CashierHelper() {
  if (!desk || !desk->CashierHandlingMoney()) return;
  Invoke("ConfirmCardCashier", kCreditsAfter, [this] {
    if (desk) desk->ConfirmCardCashier();
  });
}

float CashierDuty::RemainingSeconds() const {
  if (adCashier) return std::max(0.f, totalTimeCashier);
  return Active(cashierStanding) ? totalTimeInMinutes : 0;
}

void CashierDuty::Step(float dt) {
  if (waitsForDesk_) TakeDesk();
  if (!AdvertisementCashierStep(dt)) CashCashierStep(dt);
}

void CashierDuty::ShowOnCashierBadge(float seconds) {
  if (!cashierStanding) return;
  if (auto* standing = cashierStanding->GetComponent<StandingCashier>())
    if (standing->timeText) {
      int whole = static_cast<int>(std::max(0.f, seconds));
      standing->timeText->text = FormatCountdown(whole / 60, whole % 60);
    }
}

// The shift's time runs only while the cashier works the desk: not during the few seconds it
// settles in, nor while the player still serves there.
bool CashierDuty::AdvertisementCashierStep(float dt) {
  if (!adCashier) return false;
  if (!isCashier) {
    ShowOnCashierBadge(totalTimeCashier);
    return true;
  }
  if (adCashierTime < kAdShift) {
    adCashierTime += dt;
    totalTimeCashier -= dt;
    stored::Set(stored::kAdShiftWorked, adCashierTime);
    adCashierTime = stored::Get(stored::kAdShiftWorked);
    ShowOnCashierBadge(totalTimeCashier);
  } else {
    DisableCashier();
    adCashierTime = 0;
    stored::Set(stored::kAdShiftWorked, 0);
  }
  return adCashier;
}

void CashierDuty::CashCashierStep(float dt) {
  if (!Active(cashierStanding)) return;
  if (!isCashier) {
    ShowOnCashierBadge(totalTimeInMinutes);
    return;
  }
  if (totalTimeInMinutes > 0) {
    totalTimeInMinutes = std::max(0.f, totalTimeInMinutes - dt);
    stored::Set(stored::kPaidShiftLeft, totalTimeInMinutes);
    ShowOnCashierBadge(totalTimeInMinutes);
  } else {
    DisableCashier();
  }
}

void CashierDuty::DisableCashier() {
  waitsForDesk_ = false;
  isCashier = false;
  if (adCashier) {
    adCashierTime = 0;
    totalTimeCashier = kAdShift;
    Offer(cashierOnAd);
    if (stored::Get(stored::kLevel) > kBothAfterAdShiftAbove) {
      Offer(cashier);
    } else if (cashierOnAd) {
      // Below level 6 the short shift ends without a new offer.
      cashierOnAd->Reject();
    }
  } else {
    Offer(cashier);
    Offer(cashierOnAd);
    totalTimeInMinutes = kPaidShift;
  }
  if (cashierStanding) cashierStanding->SetActive(false);
  adCashier = false;
  stored::Set(stored::kPaidCashierOn, 0);
  stored::Set(stored::kAdCashierOn, 0);
  // The offers made during the shift come now.
  if (std::exchange(cashOfferWaits_, false)) Offer(cashier);
  if (std::exchange(adOfferWaits_, false)) Offer(cashierOnAd);
}

}  // namespace cs
