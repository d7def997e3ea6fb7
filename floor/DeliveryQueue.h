#pragma once
// Paid orders on their way. Every box and furniture piece of a payment waits in one queue, boxes
// before furniture, and arrives one every 30 seconds of game time: boxes at delivery point 0,
// pieces at the point reserved for them at payment. Each queued unit has its waiting line on the
// HUD, in the same order, so the line on show is always the next arrival and its energy price is
// that arrival's. The records are written when the order is paid, so a restart finds every paid
// unit on the floor whether it had arrived or not.
#include <vector>

#include "core/DeliveryOrders.h"
#include "core/WorldFiles.h"
#include "platform/runtime/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class DeliveryDock;
class WorldSaves;
class EnergyMeter;
class RewardFlags;
class RunState;
class TutorialFlow;

// One waiting line: its countdown label, its energy price and the two ways to cut the wait.
class ProductWaitingSlider : public Component {
 public:
  Ref<Text> timeText;
  Ref<Text> energyText;
  Ref<GameObject> energyButton;  // child 1 is the pointing hint of the guided run
  float totalTime = 0;
  int price = 0;
};

struct QueuedDelivery {
  const Template* item = nullptr;
  bool furniture = false;
  InstantiatedObjectData record;  // written at payment; the arrival takes it over
  Ref<Transform> point;           // a piece's delivery point, reserved at payment
  Ref<GameObject> line;           // its waiting line, when the HUD has lines
};

class DeliveryQueue : public DeliveryOrders {
 public:
  // The features it works with, wired by the game controller.
  Ref<DeliveryDock> dock;
  Ref<WorldSaves> world;
  Ref<EnergyMeter> energy;
  Ref<RewardFlags> rewards;
  Ref<RunState> run;
  Ref<TutorialFlow> tutorial;
  static constexpr float kWaitingTime = 30;
  static constexpr float kInstantWait = 1;
  static constexpr int kBoxEnergy = 2;
  static constexpr int kFurnitureEnergy = 4;
  // The count a box's payment record carries; the box itself arrives (and comes back) with 8.
  static constexpr int kPaidBoxRecord = 9;
  // Seconds between looks for a free furniture point while a piece waits for one.
  static constexpr float kSpotRetry = 1;

  const Template* waitingProductForInstantiat = nullptr;  // the waiting line
  Ref<Transform> rectWaitingProduct;                      // holds the lines; the first one shows
  float timeWaitingDelivery = kWaitingTime;

  void Awake() override;
  // The countdown of the next arrival, on game time; the controller's frame step runs it.
  void Step(float dt);

  Outcome Order(const std::vector<OrderLine>& lines, const std::function<void()>& pay) override;
  // A paid piece rebuilt from its record with no free point to stand at: it waits in the queue,
  // with its record as written, and arrives at the first point that comes free.
  void AwaitFreePoint(const Template& piece, const InstantiatedObjectData& record);
  // The next arrival now, for its line's energy price. Refused with the low-energy popup when
  // energy is short, and while an instant delivery is already on its way.
  Outcome InstantCalling();
  // Asks for a rewarded video that brings the whole queue.
  Outcome InstantCallingAds();
  // The video was watched: everything queued arrives, one a second, boxes first.
  void GiveRewardAfterAd();
  float WaitingDeliveryTime() const { return timeWaitingDelivery; }

  // Still to arrive on the regular countdown, in delivery order.
  const std::vector<QueuedDelivery>& queued() const { return queue_; }
  // Taken by a watched video and arriving one a second.
  const std::vector<QueuedDelivery>& rewarded() const { return rewarded_; }
  static int EnergyPrice(const QueuedDelivery& d) {
    return d.furniture ? kFurnitureEnergy : kBoxEnergy;
  }

 private:
  // Makes the unit arrive; false, with nothing made, while a piece waits for a free point.
  bool Arrive(const QueuedDelivery& d);
  void ShowLines();
  void EndTutorial();
  Task RewardedDelivery();

  std::vector<QueuedDelivery> queue_;
  std::vector<QueuedDelivery> rewarded_;
  bool instantOnItsWay_ = false;
  bool rewardedRunning_ = false;
};

}  // namespace cs
