#pragma once
// One shopper: walks from the street to a stocked shelf level, judges the price of what stands
// there against its market price, takes it or refuses it, moves on, queues at the desk and walks
// out to its exit, where the pool takes it back.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Refusals.h"
#include "floor/LentStock.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/GameObject.h"

namespace cs {

class InteractableObjects;
class CustomerPool;
class DeskStaff;
class RunState;
class SoundManager;

class NpcCustomer : public Component {
 public:
  static constexpr float kWalkSpeed = 4;
  // Arrival numbers from this one on buy at any price.
  static constexpr int kBuysAtAnyPrice = 6;
  // A customer above this arrival number starts the count again when it takes a product.
  static constexpr int kCountRestartsAbove = 9;
  // At a standing point, a shopper the crowd keeps from the point has arrived once it stands this
  // near and has come no closer for kStillSeconds.
  static constexpr float kCrowdReach = 1.0f;
  static constexpr float kStillSeconds = 0.5f;
  // A shopper takes a product marked up to this many cents above its market price.
  static constexpr int kPriceToleranceCents = 1;

  // A taken product and the level it came from (where it goes back if the visit ends unpaid).
  using Taken = LentProduct;

  Ref<CustomerPool> pool;
  std::vector<Taken> boughtProducts;
  float _money = 0;
  Ref<Animator> anim;
  Ref<NavMeshAgent> agent;
  Ref<GameObject> shoppingBasket;  // its filling shows once something was taken
  // Held out at the desk: entry 0 the cash, entry 1 the card.
  std::vector<Ref<GameObject>> methodPayemet;
  Ref<AudioSource> voice;    // the customer's own sounds
  Ref<SoundManager> sounds;  // the game's table, whose voices thank the player
  // The run (a guided run's customer wants three products and pays cash) and whoever works the
  // desk (a hired cashier thanks the customer instead of the player's voice).
  Ref<RunState> run;
  Ref<DeskStaff> staff;
  AudioClipRef angrySound, approvalSound, disapprovingSound;
  Vector3 target;
  Ref<InteractableObjects> targetShelf;
  AnimState animState = AnimState::Look;
  int ShelfIndex = 0;
  int SectionIndex = 0;
  bool isMoving = false;
  bool inGame = false;
  CustomerState customerState = CustomerState::Shoping;
  float delayTime = 2;
  float timer = 0;
  int numberProductToBuy = 1;
  float timeEnable = 0;
  bool enter = false;
  int rnd = 0;           // this visit's exit
  int productValue = 0;  // arrival number
  int shelfNo = 0, shelfPos = 0;

  // Whether a shopper with this arrival number takes a product at this price.
  static bool AcceptsPrice(float market, float marked, int arrival);

  void ResetDistination(int shelfUnit, int shelfLevel);
  void SetTargetPos(Vector3 p) { target = p; }
  // On the target's x and z; at a standing point, also as near as the crowd lets it get. A queue
  // place and an exit are only reached on the spot.
  bool IsArrived() const;
  void GotoCashier();
  void Leave();
  void GetProduct();
  void GoNextSection();
  void GoNextShelf();
  void GotoShelf();
  // A rack or fridge was put down at a new pose: a shopper bound for one of its levels walks to
  // one of its stand points where it now stands.
  void ShelfMoved(const GameObject& unit);
  // Pooling: the hands are emptied (each product back to its level when that level is empty or
  // holds its line and has room, otherwise into a box at the delivery point) and the pending
  // steps are cancelled.
  void EmptyHands();
  int held() const { return static_cast<int>(boughtProducts.size()); }

  // At the desk. Pay holds out the cash (always in the guided run) or, at random, the cash or
  // the card; UnPay puts it away. With cashHint the pointer on the cash (its first child) shows,
  // without it the pointer stays off, whatever an earlier visit left.
  void Pay(bool cashHint = false);
  void UnPay();
  float GetMoenyTotal() const { return _money; }
  // The payment was refused: a grin and an angry sound, over after a second; it stays.
  void Grin();
  // The payment was taken: approval, and two seconds later it leaves, a customer's voice
  // thanking the player unless a hired cashier served it.
  void Approval();
  // The sale is settled: every level this visit took from is saved as it stands now, so the
  // products paid for are not back after a restart.
  void ProductsRemoval();
  const std::vector<Ref<InteractableObjects>>& visitLevels() const { return visitLevels_; }
  // The payment held out now, or null.
  GameObject* HeldPayment() const {
    for (const Ref<GameObject>& m : methodPayemet)
      if (m && m->activeSelf()) return m.get();
    return nullptr;
  }

  void OnEnable() override;
  void Update() override;

 private:
  bool Guided() const;
  std::vector<Ref<InteractableObjects>> visitLevels_;  // the levels this visit took from
  // How near the walk to a standing point has come, and for how long it has come no nearer.
  Vector3 approachTarget_;
  float closest_ = 0;
  float stillFor_ = 0;
  bool standsInCrowd_ = false;
  void FollowApproach(float dt);
  Vector3 sentTarget_;
  bool sentKnown_ = false;
  void ApplyAnimation();
  void Refuse(const std::string& product, RefusalReason reason);
  void CheckoutOrLeave();
};

}  // namespace cs
