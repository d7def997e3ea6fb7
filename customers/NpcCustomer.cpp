#include "customers/NpcCustomer.h"

#include <algorithm>
#include <cmath>

#include "catalog/PriceBook.h"
#include "catalog/PricePanel.h"
#include "catalog/ProductName.h"
#include "core/DeskStaff.h"
#include "core/Money.h"
#include "core/RunState.h"
#include "core/SoundManager.h"
#include "customers/CheckoutLine.h"
#include "customers/CustomerPool.h"
#include "floor/InteractableObjects.h"
#include "floor/ShelfManager.h"
#include "floor/StoreShelves.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"

namespace cs {

namespace {

constexpr float kTakenHides = 1.5f;   // a taken product shows in the hand this long
// Shorter than the default delayTime of 2, so the shopper is sent on before it would reach for the
// same product again.
constexpr float kNextShelfAfter = 1;  // after a refusal
constexpr float kToDeskAfter = 2;     // after the last wanted product
// The agent stops on its destination's x and z; this only absorbs the float round trip
// through the object's transform.
constexpr float kOnTarget = 1e-3f;
constexpr int kTutorialWants = 3;
constexpr int kMostWanted = 3;

// Gives null for a missing pool, a bad index, an empty entry or an object without a ShelfManager.
// The tour relies on this: GoNextShelf can raise ShelfIndex to the number of units, one past the
// last, and GotoShelf then ends the shopping.
ShelfManager* UnitAt(const CustomerPool* pool, int index) {
  if (!pool || !pool->shelves || index < 0) return nullptr;
  const auto& units = pool->shelves->shelfes;
  if (static_cast<size_t>(index) >= units.size() || !units[static_cast<size_t>(index)])
    return nullptr;
  return units[static_cast<size_t>(index)]->GetComponent<ShelfManager>();
}

int UnitCount(const CustomerPool* pool) {
  return pool && pool->shelves ? static_cast<int>(pool->shelves->shelfes.size()) : 0;
}

// Height is left out, so a stand point above or below the walker's own origin still counts as
// reached.
bool SameXZ(Vector3 a, Vector3 b) {
  return std::fabs(a.x - b.x) <= kOnTarget && std::fabs(a.z - b.z) <= kOnTarget;
}

// The product line a level shows, for the day's count of refusals.
std::string LineOf(const InteractableObjects* shelf) {
  if (!shelf || shelf->productPlacedShelf.empty() || !shelf->productPlacedShelf.front()) return {};
  return CleanProductName(shelf->productPlacedShelf.front()->name());
}

// A level of a rack or fridge the player is carrying: its products travel with the hidden piece
// and are out of reach until it is put down.
bool BeingCarried(const InteractableObjects& level) {
  if (level.carried) return true;
  const auto* unit =
      level.furnitureShelf ? level.furnitureShelf->GetComponent<InteractableObjects>() : nullptr;
  return unit && unit->carried;
}

}  // namespace

bool NpcCustomer::AcceptsPrice(float market, float marked, int arrival) {
  // In whole cents: in floats, 1.69 less one cent comes out above 1.68 and a fair price is
  // refused.
  return money::PriceCents(market) >= money::PriceCents(marked) - kPriceToleranceCents ||
         arrival >= kBuysAtAnyPrice;
}

// The walk goes to a random stand point of the unit, but the level is exactly the one asked for.
// When the unit does not exist, only the two numbers are stored and target and targetShelf keep
// their earlier values.
void NpcCustomer::ResetDistination(int shelfUnit, int shelfLevel) {
  shelfNo = shelfUnit;
  shelfPos = shelfLevel;
  ShelfManager* unit = UnitAt(pool.get(), shelfUnit);
  if (!unit) return;
  if (!unit->shelfPositions.empty())
    target = unit->shelfPositions[static_cast<size_t>(Random::Range(
                                      0, static_cast<int>(unit->shelfPositions.size())))]
                 ->position();
  if (shelfLevel >= 0 && static_cast<size_t>(shelfLevel) < unit->shelfList.size())
    targetShelf = unit->shelfList[static_cast<size_t>(shelfLevel)];
}

bool NpcCustomer::IsArrived() const {
  if (SameXZ(transform().position(), target)) return true;
  return customerState == CustomerState::Shoping && standsInCrowd_ && approachTarget_ == target;
}

void NpcCustomer::FollowApproach(float dt) {
  // Two or three shoppers sent to one standing point push one another off it: each comes to
  // rest a body's width or so away and would wait there until its stay ran out.
  constexpr float kNearer = 0.02f;  // what counts as coming closer
  if (customerState != CustomerState::Shoping) {
    standsInCrowd_ = false;
    return;
  }
  Vector3 p = transform().position();
  float d = std::hypot(p.x - target.x, p.z - target.z);
  if (!(approachTarget_ == target)) {
    approachTarget_ = target;
    closest_ = d;
    stillFor_ = 0;
    standsInCrowd_ = false;
    return;
  }
  if (d < closest_ - kNearer) {
    closest_ = d;
    stillFor_ = 0;
  } else {
    stillFor_ += dt;
  }
  standsInCrowd_ = d <= kCrowdReach && stillFor_ >= kStillSeconds;
}

bool NpcCustomer::Guided() const {
  return run && run->isTutorial;
}

void NpcCustomer::OnEnable() {
  enter = false;
  inGame = true;
  sentKnown_ = false;
  agent = Ref<NavMeshAgent>(GetComponent<NavMeshAgent>());
  if (!anim) anim = Ref<Animator>(GetComponentInChildren<Animator>(true));
  customerState = CustomerState::Shoping;
  numberProductToBuy = Guided() ? kTutorialWants : Random::Range(1, kMostWanted + 1);
  if (shoppingBasket) shoppingBasket->SetActive(false);
  rnd =
      pool && !pool->killNPC.empty() ? Random::Range(0, static_cast<int>(pool->killNPC.size())) : 0;
  if (pool) productValue = pool->productValue++;
  timeEnable = 0;
  timer = 0;
  visitLevels_.clear();
  approachTarget_ = Vector3{std::nanf(""), 0, 0};
  standsInCrowd_ = false;
  UnPay();
}

void NpcCustomer::Update() {
  if (!pool) return;
  float dt = Time::deltaTime();
  // 1. At this visit's exit: back to the pool.
  if (customerState == CustomerState::Leave && static_cast<size_t>(rnd) < pool->killNPC.size() &&
      pool->killNPC[static_cast<size_t>(rnd)] &&
      SameXZ(transform().position(), pool->killNPC[static_cast<size_t>(rnd)]->position())) {
    pool->CustomersPush(gameObject());
    return;
  }
  // 2. Standing only once arrived.
  FollowApproach(dt);
  isMoving = !IsArrived();
  // 3. Last frame's animation request.
  ApplyAnimation();
  // 4. The walk goes where the target is; a path is asked for only when the target changes.
  if (inGame && agent && (!sentKnown_ || !(sentTarget_ == target)) &&
      agent->SetDestination(target)) {
    sentTarget_ = target;
    sentKnown_ = true;
  }
  // 5. The stay limit, at or past it; a queued customer waits however long it takes.
  if (timeEnable < pool->customerEnableTime) {
    timeEnable += dt;
  } else if (customerState != CustomerState::CheckOut) {
    if (customerState == CustomerState::Shoping && held() < numberProductToBuy)
      Refuse(LineOf(targetShelf.get()), RefusalReason::stayLimit);
    Leave();
    timeEnable = 0;
  }
  // 6. Walking, or looking at the shelf and reaching for a product every delayTime.
  if (isMoving) {
    animState = AnimState::Walk;
    return;
  }
  animState = AnimState::Look;
  if (customerState != CustomerState::Shoping) return;
  if (timer <= delayTime) {
    timer += dt;
  } else {
    timer = 0;
    GetProduct();
  }
}

// Update calls this before it chooses Walk or Look for the next frame, so a HandMoney or Grin set
// from outside is applied once and then replaced. The pose still holds, because the Look and Walk
// cases leave those two flags alone; UnPay and the delayed step in Grin clear them.
void NpcCustomer::ApplyAnimation() {
  if (!anim) return;
  switch (animState) {
    case AnimState::Walk:
      anim->SetFloat("Speed", kWalkSpeed);
      break;
    case AnimState::Pickup:
      anim->Play("PickUp");
      anim->SetFloat("Speed", 0);
      break;
    case AnimState::Look:
      anim->SetFloat("Speed", 0);
      break;
    case AnimState::Expensive:
      anim->SetFloat("Speed", 0);
      anim->SetTrigger("Expensive");
      break;
    case AnimState::HandMoney:
      anim->ResetTrigger("PickUpLow");
      anim->SetFloat("Speed", 0);
      anim->SetBool("HandMoney", true);
      break;
    case AnimState::Grin:
      anim->SetFloat("Speed", 0);
      anim->SetBool("Grin", true);
      break;
  }
}

void NpcCustomer::Refuse(const std::string& product, RefusalReason reason) {
  if (pool) pool->CountRefusal(product, reason);
}

void NpcCustomer::GetProduct() {
  if (held() < numberProductToBuy) {
    if (!targetShelf) return;
    // Waits where the piece stood: put back, it is there again; put down elsewhere, the pool's
    // ShelfMoved sends this customer after it.
    if (BeingCarried(*targetShelf)) return;
    if (targetShelf->productPlacedShelf.empty()) {
      // The level's saved line names what this customer came for.
      Refuse(CleanProductName(targetShelf->LoaldProductName()), RefusalReason::shelfEmpty);
      GoNextSection();
      return;
    }
    Ref<GameObject> product = targetShelf->productPlacedShelf.back();
    if (!product) return;
    float market = PricePanel::GetMarketePrice(*product);
    float marked = PricePanel::GetMarkedPrice(*product);
    if (AcceptsPrice(market, marked, productValue)) {
      // Clothes are folded as they go into the basket, as they travel in boxes.
      if (PriceBook::IsClothing(CleanProductName(product->name())))
        if (auto* folds = product->GetComponentInChildren<Animator>(true)) {
          folds->Play("shirt_Close");
          folds->Play("pent_Close");
        }
      // Lent, not gone: the level still counts it until it is paid for.
      targetShelf->Lend(product);
      boughtProducts.push_back({product, targetShelf});
      if (std::find(visitLevels_.begin(), visitLevels_.end(), targetShelf) == visitLevels_.end())
        visitLevels_.push_back(targetShelf);
      if (productValue > kCountRestartsAbove && pool) pool->productValue = 1;
      if (shoppingBasket) shoppingBasket->SetActive(true);
      Invoke("SettingFalse", kTakenHides, [product] {
        if (product) product->SetActive(false);
      });
      if (anim) anim->Play("Pick Up Medium");
    } else {
      if (anim) anim->SetBool("angry", true);
      if (voice && !voice->isPlaying()) voice->PlayOneShot(disapprovingSound);
      Refuse(CleanProductName(product->name()), RefusalReason::tooExpensive);
      Invoke("GoNextShelf", kNextShelfAfter, [this] { GoNextShelf(); });
    }
  }
  if (held() >= numberProductToBuy) Invoke("GotoCashier", kToDeskAfter, [this] { GotoCashier(); });
}

void NpcCustomer::CheckoutOrLeave() {
  if (!boughtProducts.empty())
    GotoCashier();
  else
    Leave();
}

// SectionIndex is the next level to try in the current unit, and the shopper keeps its stand point
// while going through them. In a unit with 3 levels, an index of 1 leads to levels 1 and 2; at 3
// the shopper goes on to the next unit and the index returns to 0. An index of 0 for either the
// section or the unit ends the shopping here.
void NpcCustomer::GoNextSection() {
  ShelfManager* unit = UnitAt(pool.get(), ShelfIndex);
  if (SectionIndex > 0 && ShelfIndex > 0 && unit) {
    if (static_cast<size_t>(SectionIndex) < unit->shelfList.size()) {
      targetShelf = unit->shelfList[static_cast<size_t>(SectionIndex)];
      ++SectionIndex;
    } else {
      GoNextShelf();
      SectionIndex = 0;
    }
    return;
  }
  CheckoutOrLeave();
}

void NpcCustomer::GoNextShelf() {
  if (anim) anim->SetBool("angry", false);
  if (ShelfIndex < UnitCount(pool.get())) {
    ++ShelfIndex;
    GotoShelf();
  } else {
    CheckoutOrLeave();
  }
}

void NpcCustomer::GotoShelf() {
  ShelfManager* unit = UnitAt(pool.get(), ShelfIndex);
  if (!unit || unit->shelfPositions.empty()) {
    CheckoutOrLeave();
    return;
  }
  int n = static_cast<int>(unit->shelfPositions.size());
  int i = Random::Range(0, n);
  target = unit->shelfPositions[static_cast<size_t>(i)]->position();
  // Two shoppers should not share a stand point. If another customer is already bound for this
  // one, a second draw decides: with 4 points, i = 1 and r = 3, point 2 is taken, and i + 1 < r
  // keeps that index in range. Otherwise the search moves on, which may come back into this
  // method; it ends because GoNextShelf raises ShelfIndex each time. The break matters, since
  // target may have changed by then.
  for (const Ref<GameObject>& other : pool->customers) {
    auto* c = other ? other->GetComponent<NpcCustomer>() : nullptr;
    if (!c || c == this || (c->target - target).sqrMagnitude() >= 1e-10f) continue;
    int r = Random::Range(0, n);
    if (i + 1 < r)
      target = unit->shelfPositions[static_cast<size_t>(i + 1)]->position();
    else
      GoNextSection();
    break;
  }
}

// Only target changes here; the next Update sees that it differs from the last one sent and asks
// for a new path.
void NpcCustomer::ShelfMoved(const GameObject& unit) {
  if (customerState != CustomerState::Shoping || !targetShelf ||
      targetShelf->furnitureShelf.get() != &unit)
    return;
  auto* manager = unit.GetComponent<ShelfManager>();
  if (!manager || manager->shelfPositions.empty()) return;
  int i = Random::Range(0, static_cast<int>(manager->shelfPositions.size()));
  if (manager->shelfPositions[static_cast<size_t>(i)])
    target = manager->shelfPositions[static_cast<size_t>(i)]->position();
}

void NpcCustomer::GotoCashier() {
  // A leaving customer is never sent back into the queue.
  if (customerState == CustomerState::Leave || !pool || !pool->checkout) return;
  pool->checkout->AddCustomerToCashier(*this);
  // From here on the stay limit no longer sends the customer out, and Update stops reaching for
  // products.
  customerState = CustomerState::CheckOut;
  pool->checkout->UpdateCustomerPosition();
}

// Pending shopping steps are cancelled first, or a late GoNextShelf would overwrite the exit as
// target. Remove stands early in the condition, so the customer is taken out of the line even when
// there are no shelves to save. If that leaves the line empty, every shelf level is saved.
void NpcCustomer::Leave() {
  CancelInvoke("GoNextShelf");
  CancelInvoke("GotoCashier");
  if (pool && pool->checkout && pool->checkout->Remove(*this) && pool->checkout->Empty() &&
      pool->shelves)
    for (const Ref<GameObject>& u : pool->shelves->shelfes)
      if (auto* unit = u ? u->GetComponent<ShelfManager>() : nullptr)
        for (const auto& level : unit->shelfList)
          if (level) level->SaveProducts();
  customerState = CustomerState::Leave;
  if (pool && static_cast<size_t>(rnd) < pool->killNPC.size() &&
      pool->killNPC[static_cast<size_t>(rnd)])
    target = pool->killNPC[static_cast<size_t>(rnd)]->position();
}

void NpcCustomer::Pay(bool cashHint) {
  if (!methodPayemet.empty()) {
    size_t shown =
        Guided() ? 0
                 : static_cast<size_t>(Random::Range(0, static_cast<int>(methodPayemet.size())));
    if (methodPayemet[shown]) methodPayemet[shown]->SetActive(true);
    if (methodPayemet[0] && methodPayemet[0]->transform().childCount() > 0)
      methodPayemet[0]->transform().GetChild(0).gameObject().SetActive(cashHint);
  }
  animState = AnimState::HandMoney;
  if (anim) anim->SetBool("HandMoney", true);
}

void NpcCustomer::UnPay() {
  for (const Ref<GameObject>& m : methodPayemet)
    if (m) m->SetActive(false);
  if (anim) anim->SetBool("HandMoney", false);
}

void NpcCustomer::Grin() {
  animState = AnimState::Grin;
  if (anim) anim->SetBool("Grin", true);
  if (voice) voice->PlayOneShot(angrySound);
  Invoke("Normal", 1, [this] {
    if (anim) anim->SetBool("Grin", false);
  });
}

void NpcCustomer::Approval() {
  if (anim) anim->SetBool("approval", true);
  if (voice) voice->PlayOneShot(approvalSound);
  Invoke("Setleave", 2, [this] {
    if (anim) anim->SetBool("approval", false);
    Leave();
    if ((staff && staff->cashierOnDuty())) return;
    SoundManager* table = sounds.get();
    if (!table || !table->audioSource || table->userVoice.empty()) {
      Debug::Log("No customer voice to thank the player with");
      return;
    }
    table->audioSource->PlayOneShot(table->userVoice[static_cast<size_t>(
        Random::Range(0, static_cast<int>(table->userVoice.size())))]);
  });
}

void NpcCustomer::ProductsRemoval() {
  for (const Ref<InteractableObjects>& level : visitLevels_)
    if (level) level->SaveProducts();
  visitLevels_.clear();
}

void NpcCustomer::EmptyHands() {
  CancelInvoke();
  std::vector<Taken> held = std::move(boughtProducts);
  boughtProducts.clear();
  ReturnLentStock(held);
  if (shoppingBasket) shoppingBasket->SetActive(false);
}

}  // namespace cs
