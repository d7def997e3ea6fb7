/*
 * Moves a cashier candidate between its start point, its offering spot and the desk, and carries
 * out its hiring. Two flags steer it: each Update picks the goal from reject first and firstPos
 * second, so the other methods redirect the candidate just by setting them. Standing at the spot
 * turns on the icon and the trigger, the trigger opens the shared panel after a delay, and the
 * panel's hire button leads to HireOnCash or HireOnAd. Either way of hiring starts the shift in
 * CashierDuty at once, while the standing cashier appears only when the candidate gets to the
 * desk.
 */
#include "customers/Cashier.h"

#include "core/DayAmounts.h"
#include "core/IntentButton.h"
#include "core/Money.h"
#include "core/Pref.h"
#include "core/SoundManager.h"
#include "customers/CashierDuty.h"
#include "customers/FacingCamera.h"
#include "customers/HiringPanel.h"
#include "customers/StandingCashier.h"
#include "hud/UIManager.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"
#include "platform/text/Format.h"
#include "services/MyAdsFunctions.h"
#include "services/RewardFlags.h"

namespace cs {

namespace {

constexpr float kOnTarget = 1e-3f;

void Show(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void EnableCollider(const Ref<Collider>& c, bool on) {
  if (c) c->SetEnabled(on);
}

}  // namespace

// Null when the panel object is unset or carries no HiringPanel, so callers test the result before
// touching its widgets.
HiringPanel* Cashier::Panel() const {
  return hiringPanel ? hiringPanel->GetComponent<HiringPanel>() : nullptr;
}

void Cashier::ShowPanel(bool shown) {
  Show(hiringPanel, shown);
}

void Cashier::HideMarker() {
  ShowMarker(false);
}

void Cashier::ShowMarker(bool shown) {
  if (target && target->childCount() > 0) target->GetChild(0).gameObject().SetActive(shown);
}

// The icon comes on only once the candidate stands at its spot, so one still walking in has no
// open offer.
bool Cashier::OfferOpen() const {
  return gameObject().activeSelf() && firstPos && !reject && hireImage && hireImage->activeSelf();
}

void Cashier::OnEnable() {
  firstPos = true;
  // Forgets the destination of an earlier visit; otherwise Walk could take the same spot as
  // already sent and leave the agent without a path.
  sentKnown_ = false;
  if (startPos) transform().SetPosition(startPos->position());
  agent_ = Ref<NavMeshAgent>(GetComponent<NavMeshAgent>());
  if (duty) Show(duty->cashierStanding, false);
  Show(hireImage, false);
  EnableCollider(boxCollider, false);
}

void Cashier::Walk(Vector3 to) {
  if (!agent_) return;
  if (sentKnown_ && sentTarget_ == to) return;
  // A destination is remembered only when the agent accepts it, so a refused one is tried again on
  // the next frame.
  if (agent_->SetDestination(to)) {
    sentTarget_ = to;
    sentKnown_ = true;
  }
}

void Cashier::ApplyAnimation() {
  if (!anim) return;
  switch (animState) {
    case AnimState::Walk:
      anim->SetFloat("Speed", kWalkSpeed);
      break;
    case AnimState::HandMoney:
      anim->SetFloat("Speed", 0);
      anim->SetBool("HandMoney", true);
      break;
    default:
      anim->SetFloat("Speed", 0);
      anim->SetBool("HandMoney", false);
      break;
  }
}

void Cashier::Update() {
  float dt = Time::deltaTime();
  // Applied before the state is chosen below, so a new state reaches the animator one frame later.
  ApplyAnimation();
  if (hireImage && hireImage->activeSelf()) TurnToCamera(hireImage->transform());
  Transform* goal = reject ? startPos.get() : firstPos ? target.get() : targetTable.get();
  if (!goal) return;
  Vector3 here = transform().position();
  Vector3 there = goal->position();
  // Only x and z count: a height difference between the agent and its goal must not keep it
  // walking forever.
  isMoving = std::fabs(here.x - there.x) > kOnTarget || std::fabs(here.z - there.z) > kOnTarget;
  Walk(there);
  // The spot is marked on the floor while the offer stands, from the moment the candidate comes.
  ShowMarker(!reject && firstPos);
  if (!reject && !firstPos) {
    // On its way to the desk the offer is over.
    Show(hireImage, false);
    EnableCollider(boxCollider, false);
    ShowPanel(false);
    HideMarker();
  }
  // The agent turns it while it walks; standing, it turns to face the way its spot faces.
  if (agent_) agent_->updateRotation = isMoving;
  if (isMoving) {
    animState = AnimState::Walk;
  } else if (animState != AnimState::HandMoney) {
    animState = AnimState::Look;
    transform().SetRotation(
        Quaternion::Slerp(transform().rotation(), goal->rotation(), kTurnRate * dt));
    // The trigger opens together with the icon, on arrival, so the player cannot call up the panel
    // while the candidate is still walking in.
    if (!reject && firstPos && hireImage && !hireImage->activeSelf()) {
      Show(hireImage, true);
      EnableCollider(boxCollider, true);
    }
  }
  // The desk counts as reached within 0.75, well before isMoving turns false at 0.001, so the swap
  // does not wait for an exact stop.
  if (!reject && !firstPos && Vector3::Distance(here, there) < kAtDesk) {
    ArriveAtDesk();
  } else if (reject && Vector3::Distance(here, startPos->position()) < kBackOut) {
    gameObject().SetActive(false);
    reject = false;
  }
}

void Cashier::ArriveAtDesk() {
  // The standing cashier is switched on before this object goes off. CashierDuty::ShiftUnderway
  // sees one or the other, with no gap in which a new offer could slip in.
  if (duty && duty->cashierStanding) {
    GameObject& standing = *duty->cashierStanding;
    standing.SetActive(true);
    if (auto* s = standing.GetComponent<StandingCashier>(); s && materialTex)
      for (const Ref<MeshRenderer>& part : s->material)
        if (part) part->sharedMaterial = materialTex;
  }
  if (duty) duty->ReachedDesk(onAd ? CashierDuty::Shift::advertised : CashierDuty::Shift::paid);
  Show(hireImage, false);
  gameObject().SetActive(false);
}

void Cashier::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The name must match the one in OnTriggerExit, which cancels the pending opening by it.
  Invoke("panelEnabler", kPanelDelay, [this] { panelEnabler(); });
}

void Cashier::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // Walking away within the half second opens no panel after the player has gone.
  CancelInvoke("panelEnabler");
  ShowPanel(false);
}

void Cashier::panelEnabler() {
  HiringPanel* panel = Panel();
  ShowPanel(true);
  if (!panel) return;
  // Hides the message that a refused hire may have left from the last opening.
  Show(panel->notEnoughMoney, false);
  // The panel is shared: each opening makes its buttons this candidate's, one listener each.
  if (panel->hire) {
    panel->hire->onClick.Clear();
    BindIntent(*panel->hire, [this] { return onAd ? HireOnAd() : HireOnCash(); });
  }
  // Both buttons merely put the panel away. Neither calls Reject, so the candidate stays and its
  // offer stands.
  for (const Ref<Button>& closing : {panel->rejectButton, panel->closeButton})
    if (closing) {
      closing->onClick.Clear();
      closing->onClick += [this] {
        ShowPanel(false);
        OnClose();
      };
    }
  if (panel->objectiveText) panel->objectiveText->text = onAd ? kAdOffer : kCashOffer;
}

void Cashier::OnClose() {
  if (secondCashier && secondCashier->gameObject().activeSelf())
    EnableCollider(secondCashier->boxCollider, true);
}

Outcome Cashier::HireOnCash() {
  float balance = Prefs::Pref::GetPrefsFloat(Prefs::Pref::PREF_MONEY_COUNT);
  // Checked before anything changes, so a refusal leaves the balance, the offer and the other
  // candidate as they were.
  if (!money::AtLeast(balance, cost)) {
    if (HiringPanel* panel = Panel()) Show(panel->notEnoughMoney, true);
    return Refused("not enough money");
  }
  HideMarker();
  EnableCollider(boxCollider, false);
  if (secondCashier) EnableCollider(secondCashier->boxCollider, false);
  Prefs::Pref::DecreaseFloatPref(Prefs::Pref::PREF_MONEY_COUNT, cost);
  day_amounts::AddSpent(cost);
  if (UIManager* ui = UIManager::instance.get()) ui->CashOut(FormatGeneral(double(cost)));
  ShowPanel(false);
  // From the next Update on, the goal is the desk instead of the offering spot.
  firstPos = false;
  // The shift is stored at hiring, not at arrival, so a restart during the walk still brings back
  // the paid cashier.
  if (duty) duty->BeginShift(CashierDuty::Shift::paid);
  if (secondCashier && secondCashier->gameObject().activeSelf()) {
    // Reject leaves the marker alone, so it is hidden separately here rather than at the other
    // candidate's next Update.
    secondCashier->Reject();
    secondCashier->HideMarker();
  }
  PlaySound(&SoundManager::buyClickSound, "Sound Manager is inaccessible on cashier");
  MyAdsFunctions::ReportEvent("Cashier_hired_on_cash");
  return Outcome::Done();
}

// Only asks for the video. The hiring itself follows in HireOnAdHelper, once the reward is given.
Outcome Cashier::HireOnAd() {
  PlaySound(&SoundManager::addButtonClickSound, "Sound Manager is inaccessible on cashier");
  return RequestVideo(rewards, RewardFlags::Flag::hireCashierReward);
}

void Cashier::HireOnAdHelper() {
  StartCoroutine(HiringOnAd());
}

// Takes the same steps as the cash hiring but without a price. Until the wait ends the candidate
// still stands at its spot with its offer open.
Task Cashier::HiringOnAd() {
  co_await Wait(kHiredAfterVideo);
  EnableCollider(boxCollider, false);
  if (secondCashier) EnableCollider(secondCashier->boxCollider, false);
  Show(hireImage, false);
  firstPos = false;
  ShowPanel(false);
  HideMarker();
  if (duty) duty->BeginShift(CashierDuty::Shift::advertised);
  if (secondCashier && secondCashier->gameObject().activeSelf()) {
    secondCashier->Reject();
    secondCashier->HideMarker();
  }
  MyAdsFunctions::ReportEvent("Cashier_hired_on_ad");
}

// Only flags the way out: Update walks the candidate to startPos and switches it off within 0.7 of
// it. The reject flag is cleared after that, ready for the next offer.
void Cashier::Reject() {
  reject = true;
  Show(hireImage, false);
  EnableCollider(boxCollider, false);
}

// Update leaves HandMoney in place while the cashier stands still, so the delayed call is what
// ends the gesture after two seconds.
void Cashier::TakeMoney() {
  animState = AnimState::HandMoney;
  Invoke("Back", kHandMoneySeconds, [this] { animState = AnimState::Look; });
}

}  // namespace cs
