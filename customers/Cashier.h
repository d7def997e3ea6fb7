#pragma once
// A cashier candidate: it walks in from its start point to its offering spot and waits there with
// the hire icon over its head. Walking up to it opens the hiring panel with its offer; hired, it
// walks to the desk and the standing cashier takes its place; turned away, it walks back out and
// is gone. The cash candidate is hired for its price, the ad candidate for a watched video.
#include <string>

#include "core/Enums.h"
#include "core/Outcome.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Task.h"

namespace cs {

class CashierDuty;
class HiringPanel;
class RewardFlags;

class Cashier : public Component {
 public:
  static constexpr float kWalkSpeed = 4;
  static constexpr float kPanelDelay = 0.5f;
  static constexpr float kAtDesk = 0.75f;
  static constexpr float kBackOut = 0.7f;
  static constexpr float kTurnRate = 3;
  static constexpr float kHandMoneySeconds = 2;
  static constexpr float kHiredAfterVideo = 1;
  static inline const std::string kCashOffer =
      "Hire me! i will ease your work by holding checkout position while you can do other chores "
      "like ordering and placing products for whole day.";
  static inline const std::string kAdOffer =
      "Hire me! i will ease your work by holding checkout position while you can do other chores "
      "like ordering and placing products for 1/4 of the day.";

  Ref<CashierDuty> duty;
  Ref<RewardFlags> rewards;  // the ad candidate is hired by a watched video
  Ref<Animator> anim;
  Ref<Transform> startPos;
  Ref<Transform> target;  // the offering spot; its first child marks it while the offer stands
  Ref<Transform> targetTable;
  Ref<GameObject> hireImage;
  Ref<GameObject> hiringPanel;  // holds the HiringPanel's widgets
  Ref<Collider> boxCollider;    // the trigger the player walks into
  Ref<Cashier> secondCashier;
  MaterialRef materialTex;  // this candidate's look, worn by the standing cashier once hired
  float cost = 0;
  bool onAd = false;
  bool firstPos = true;  // to the offering spot; false: to the desk
  bool reject = false;   // back to the start point, then gone
  bool isMoving = false;
  AnimState animState = AnimState::Look;

  void OnEnable() override;
  // Away from the store, its spot's marker goes with it.
  void OnDisable() override { HideMarker(); }
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Outcome HireOnCash();
  Outcome HireOnAd();
  // The watched video's reward: after a second the candidate is hired.
  void HireOnAdHelper();
  void Reject();
  void OnClose();
  void TakeMoney();

  // The offer stands: the candidate waits at its spot with the icon shown.
  bool OfferOpen() const;
  // Hired and on its way to the desk.
  bool WalkingToDesk() const { return gameObject().activeSelf() && !firstPos && !reject; }

 private:
  Ref<NavMeshAgent> agent_;
  Vector3 sentTarget_;
  bool sentKnown_ = false;

  Task HiringOnAd();
  void panelEnabler();
  void ShowPanel(bool shown);
  HiringPanel* Panel() const;
  void HideMarker();
  void ShowMarker(bool shown);
  void ArriveAtDesk();
  void Walk(Vector3 to);
  void ApplyAnimation();
};

}  // namespace cs
