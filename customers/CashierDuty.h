#pragma once
// The hired cashier's duty: a shift paid for with money lasts 840 game seconds, one paid for by an
// advertisement 180. The cashier stands at the desk with its remaining time over its head; the
// time left is saved as it runs, so a restart resumes the shift. The duty also decides when the
// two candidates are offered: the ad candidate from level 2, both once the cashier service is
// taken into use, at start-up with the service owned and nobody on duty, and after every shift.
#include <functional>

#include "core/DeskStaff.h"
#include "platform/scene/GameObject.h"

namespace cs {

class Cashier;
class CheckoutDesk;

class CashierDuty : public DeskStaff {
 public:
  static constexpr float kAdShift = 180;
  static constexpr float kPaidShift = 840;
  static constexpr int kAdCandidateLevel = 2;
  static constexpr int kDirectingLevel = 6;
  static constexpr int kBothAfterAdShiftAbove = 5;
  static constexpr float kTakesPaymentAfter = 2;
  static constexpr float kCreditsAfter = 1;

  bool adCashier = false;  // on an advertisement's shift
  float adCashierTime = 0;
  float totalTimeCashier = kAdShift;
  bool isCashier = false;                 // the cashier works the desk
  float totalTimeInMinutes = kPaidShift;  // seconds, despite the name
  Ref<GameObject> cashierStanding;
  Ref<Cashier> cashier;             // the cash candidate
  Ref<Cashier> cashierOnAd;         // the ad candidate, the one a watched video hires
  Ref<GameObject> storeBasketHand;  // the pointing hand on the store basket button
  // Whether the player serves at the desk now; the cashier takes the desk only once it is free.
  std::function<bool()> playerAtDesk;
  Ref<CheckoutDesk> desk;

  void Awake() override { DeskStaff::instance = Ref<DeskStaff>(this); }
  bool cashierOnDuty() const override { return isCashier; }

  enum class Shift { paid, advertised };
  // A hired candidate's shift begins: the stored flag of its kind is raised and its time starts
  // full, so a restart from now on resumes it. A paid shift's flag is raised again when the
  // cashier reaches the desk.
  void BeginShift(Shift kind);
  void ReachedDesk(Shift kind);

  // Puts back on duty a cashier whose shift was running when the last run ended, or offers both
  // candidates when the service is owned and nobody is on duty.
  void RestoreCashier();
  void Step(float dt);
  // The end of a shift: the offers come back.
  void DisableCashier();
  void EnableCashier();
  void EnableCashierOnAd();
  // What a reached level brings: the ad candidate at level 2, the pointing hand at level 6.
  void OnLevelReached(int storedLevel);
  void CashierDirecting();
  // The watched video's reward for the ad candidate.
  void GiveAdReward();
  // A shift is under way: a hired candidate walks to the desk or the cashier stands there.
  bool ShiftUnderway() const;
  // The standing cashier asks to take the desk; it does once the player has left it.
  void TakeDesk();
  float RemainingSeconds() const;
  // The served customer holds out its payment: the cashier reaches for it and, two seconds
  // later, takes it (CashierHelper); a second after that the sale is credited.
  void OnHandedOver();
  void CashierHelper();

 private:
  bool cashOfferWaits_ = false;
  bool adOfferWaits_ = false;
  bool waitsForDesk_ = false;

  void Offer(const Ref<Cashier>& who);
  void ResumeAdvertisementCashier();
  bool AdvertisementCashierStep(float dt);
  void CashCashierStep(float dt);
  void ShowOnCashierBadge(float seconds);
};

}  // namespace cs
