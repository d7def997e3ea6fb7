#pragma once
// The cashier standing at the desk while one is on duty; its badge shows the time left. Five
// seconds after it appears it asks to take the desk, and it works there until it is hidden.
#include <vector>

#include "core/Enums.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Widgets.h"

namespace cs {

class CashierDuty;

class StandingCashier : public Component {
 public:
  static constexpr float kTakesDeskAfter = 5;
  static constexpr float kHandMoneySeconds = 2;

  Ref<Text> timeText;
  Ref<Transform> badge;  // carries timeText, turned to the camera
  Ref<Animator> anim;
  std::vector<Ref<MeshRenderer>> material;  // its shirt, dressed in the hired candidate's look
  Ref<CashierDuty> duty;
  AnimState animState = AnimState::Look;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetCashier();
  // Takes the customer's payment: the hand reaches out for two seconds.
  void TakeMoney();
  void Back() { animState = AnimState::Look; }
};

}  // namespace cs
