#pragma once
// The hired cashier's duty: a shift paid for with money lasts 840 game seconds, one paid for by an
// advertisement 180. The cashier stands at the desk with its remaining time over its head; the
// time left is saved as it runs, so a restart resumes the shift.
#include "core/DeskStaff.h"
#include "platform/scene/GameObject.h"

namespace cs {

class CashierDuty : public DeskStaff {
 public:
  static constexpr float kAdShift = 180;
  static constexpr float kPaidShift = 840;

  bool adCashier = false;  // on an advertisement's shift
  float adCashierTime = 0;
  float totalTimeCashier = kAdShift;
  bool isCashier = false;
  float totalTimeInMinutes = kPaidShift;  // seconds, despite the name
  Ref<GameObject> cashierStanding;

  void Awake() override { DeskStaff::instance = Ref<DeskStaff>(this); }
  bool cashierOnDuty() const override { return isCashier; }

  // Puts back on duty a cashier whose shift was running when the last run ended.
  void RestoreCashier();
  void Step(float dt);
  void DisableCashier();

 private:
  void ResumeAdvertisementCashier();
  bool AdvertisementCashierStep(float dt);
  void CashCashierStep(float dt);
  void ShowOnCashierBadge(float seconds);
};

}  // namespace cs
