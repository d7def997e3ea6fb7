#include "floor/DeliveryQueue.h"

#include <algorithm>

#include "core/RunState.h"
#include "core/SoundManager.h"
#include "core/StoredKeys.h"
#include "core/TutorialGuide.h"
#include "floor/DeliveryDock.h"
#include "floor/InteractableObjects.h"
#include "floor/TutorialFlow.h"
#include "floor/WorldSaves.h"
#include "hud/EnergyMeter.h"
#include "hud/UIManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Format.h"
#include "services/RewardFlags.h"

namespace cs {

namespace {

std::string Countdown(float seconds) {
  int whole = static_cast<int>(std::max(seconds, 0.0f));
  return FormatCountdown(whole / 60, whole % 60);
}

}  // namespace

void DeliveryQueue::Awake() {
  // Registered under the base type, so callers can place orders without knowing this class.
  DeliveryOrders::instance = Ref<DeliveryOrders>(this);
}

void DeliveryQueue::AwaitFreePoint(const Template& piece, const InstantiatedObjectData& record) {
  QueuedDelivery d;
  d.item = &piece;
  d.furniture = true;
  d.record = record;
  if (waitingProductForInstantiat && rectWaitingProduct)
    d.line = Ref<GameObject>(Instantiate(*waitingProductForInstantiat, rectWaitingProduct.get()));
  // Paid for long ago: it comes as soon as a point is free, not after a new wait.
  if (queue_.empty()) timeWaitingDelivery = kSpotRetry;
  queue_.push_back(std::move(d));
  ShowLines();
}

Outcome DeliveryQueue::Order(const std::vector<OrderLine>& lines,
                             const std::function<void()>& pay) {
  DeliveryDock* dock = this->dock.get();
  if (!dock || !dock->boxPrefab || dock->deliveryPoints.empty() || !dock->deliveryPoints.front())
    return Refused("this store takes no deliveries");
  // Everything is checked before anything is queued: a payment arrives whole or not at all.
  for (const OrderLine& line : lines) {
    if (!line.item || !line.item->build) return Refused("an ordered item is missing");
    if (line.count < 0) return Refused("a negative quantity cannot be ordered");
    if (line.furniture && dock->deliveryPoints.size() < 2)
      return Refused("this store has no delivery point for furniture");
  }
  std::vector<QueuedDelivery> boxes, pieces;
  // Each piece keeps its own spot, apart from those of the pieces already on their way.
  std::vector<Transform*> reserved;
  for (const auto* waiting : {&queue_, &rewarded_})
    for (const QueuedDelivery& d : *waiting)
      if (d.point) reserved.push_back(d.point.get());
  for (const OrderLine& line : lines)
    for (int k = 0; k < line.count; ++k) {
      QueuedDelivery d;
      d.item = line.item;
      d.furniture = line.furniture;
      d.record.prefabName = line.item->name;
      if (line.furniture) {
        Transform* point = dock->ReserveFurniturePoint(reserved);
        reserved.push_back(point);
        d.record.position = point->position();
        d.record.rotation = point->rotation();
        d.point = Ref<Transform>(point);
        pieces.push_back(std::move(d));
      } else {
        d.record.position = dock->deliveryPoints.front()->position();
        d.record.quantity = kPaidBoxRecord;
        boxes.push_back(std::move(d));
      }
    }
  if (boxes.empty() && pieces.empty()) return Refused("the order is empty");

  // The money first, then one replace of the world file for the whole payment (boxes first, as
  // they will arrive), which commits the money with it.
  if (pay) pay();
  std::vector<InstantiatedObjectData> records;
  for (const auto* part : {&boxes, &pieces})
    for (const QueuedDelivery& d : *part) records.push_back(d.record);
  if (world) records = world->SaveRecords(std::move(records));
  size_t r = 0;
  for (auto* part : {&boxes, &pieces})
    for (QueuedDelivery& d : *part) d.record = records[r++];

  if (waitingProductForInstantiat && rectWaitingProduct)
    for (auto* part : {&boxes, &pieces})
      for (QueuedDelivery& d : *part)
        d.line =
            Ref<GameObject>(Instantiate(*waitingProductForInstantiat, rectWaitingProduct.get()));
  // New boxes go in after the boxes already waiting, ahead of any waiting furniture.
  auto firstPiece = std::find_if(queue_.begin(), queue_.end(),
                                 [](const QueuedDelivery& d) { return d.furniture; });
  queue_.insert(firstPiece, std::make_move_iterator(boxes.begin()),
                std::make_move_iterator(boxes.end()));
  queue_.insert(queue_.end(), std::make_move_iterator(pieces.begin()),
                std::make_move_iterator(pieces.end()));
  // A new order starts the wait afresh, except over an instant delivery already paid for.
  if (!instantOnItsWay_) timeWaitingDelivery = kWaitingTime;
  ShowLines();
  return Outcome::Done();
}

void DeliveryQueue::Step(float dt) {
  if (queue_.empty()) return;
  timeWaitingDelivery -= dt;
  if (timeWaitingDelivery <= 0) {
    if (Arrive(queue_.front())) {
      QueuedDelivery next = std::move(queue_.front());
      queue_.erase(queue_.begin());
      timeWaitingDelivery = kWaitingTime;
      instantOnItsWay_ = false;
      if (next.line) Destroy(next.line.get());
      if (RunState::Tutorial()) EndTutorial();
    } else {
      // A piece stands at every furniture point: it waits and looks again in a moment.
      timeWaitingDelivery = kSpotRetry;
    }
  }
  ShowLines();
}

// Brings the lines back in step with the queue, and so has to run after a change to its order or
// to the countdown. Entries without a line are skipped but still count towards the position.
void DeliveryQueue::ShowLines() {
  for (size_t i = 0; i < queue_.size(); ++i) {
    GameObject* line = queue_[i].line.get();
    if (!line) continue;
    line->transform().SetSiblingIndex(static_cast<int>(i));
    line->SetActive(i == 0);
    if (auto* slider = line->GetComponent<ProductWaitingSlider>()) {
      slider->price = EnergyPrice(queue_[i]);
      // Only the front entry is being counted down; those behind it show the full wait they will
      // have once they reach the front.
      slider->totalTime = i == 0 ? timeWaitingDelivery : kWaitingTime;
      if (slider->timeText) slider->timeText->text = Countdown(slider->totalTime);
      if (slider->energyText) slider->energyText->text = std::to_string(slider->price);
      if (slider->energyButton && slider->energyButton->transform().childCount() > 1)
        slider->energyButton->transform().GetChild(1).gameObject().SetActive(RunState::Tutorial());
    }
  }
}

bool DeliveryQueue::Arrive(const QueuedDelivery& d) {
  DeliveryDock* dock = this->dock.get();
  GameObject* made = nullptr;
  Transform* point = nullptr;
  if (dock && d.furniture) {
    // Never into a piece standing at its point: the next free point, or later.
    point = dock->FreeFurniturePoint(d.point.get());
    if (!point) return false;
    made = dock->ArriveFurniture(*d.item, *point);
  } else if (dock) {
    made = dock->ArriveBox(*d.item);
  }
  if (!made) return true;
  // The arrival is the object its payment record describes.
  if (auto* item = made->GetComponent<InteractableObjects>()) item->savedRecord = d.record;
  // Set down at another point than the one its record holds: the record follows it.
  if (point && point != d.point.get() && world)
    world->ReplaceSavedFurniture(made, d.item->name, d.record.position);
  PlaySound(&SoundManager::orderArrivalSound, "Sound Manager not found in order arrival");
  return true;
}

Outcome DeliveryQueue::InstantCalling() {
  if (queue_.empty()) return Refused("nothing is waiting for delivery");
  EnergyMeter* energy = this->energy.get();
  if (!energy) return Refused("there is no energy meter");
  int price = EnergyPrice(queue_.front());
  if (stored::Get(stored::kEnergy) < price) return energy->Spend(price);
  if (instantOnItsWay_) return Refused("an instant delivery is on its way");
  if (timeWaitingDelivery <= 2) return Refused("the delivery is arriving already");
  if (Outcome paid = energy->Spend(price); !paid) return paid;
  instantOnItsWay_ = true;
  timeWaitingDelivery = std::min(timeWaitingDelivery, kInstantWait);
  ShowLines();
  return Outcome::Done();
}

Outcome DeliveryQueue::InstantCallingAds() {
  if (queue_.empty()) return Refused("nothing is waiting for delivery");
  RewardFlags* flags = rewards.get();
  if (!flags || !flags->Request(RewardFlags::Flag::instantCallingReward))
    return Refused("no advertisement can be shown");
  return Outcome::Done();
}

void DeliveryQueue::GiveRewardAfterAd() {
  // The video takes the whole queue at once, so the countdown cannot hand out an entry the
  // video's walk is delivering; orders paid during the walk queue up as usual.
  for (QueuedDelivery& d : queue_) {
    if (d.line) Destroy(d.line.get());
    d.line = Ref<GameObject>();
    rewarded_.push_back(std::move(d));
  }
  queue_.clear();
  // The entry an instant delivery was paid for has left the queue too. A flag left set would
  // refuse the next instant call and keep a new order from restarting the countdown.
  instantOnItsWay_ = false;
  timeWaitingDelivery = kWaitingTime;
  // One walk at a time: entries from a second video join the list, and the running loop picks them
  // up. A second coroutine would break the one-second spacing.
  if (!rewardedRunning_ && !rewarded_.empty()) StartCoroutine(RewardedDelivery());
  // Here the guided run ends as soon as the video is rewarded, without waiting for the walk to
  // finish.
  if (RunState::Tutorial()) EndTutorial();
}

Task DeliveryQueue::RewardedDelivery() {
  rewardedRunning_ = true;
  while (!rewarded_.empty()) {
    if (!Arrive(rewarded_.front())) {
      co_await Wait(kSpotRetry);  // every furniture point is taken: it waits for one
      continue;
    }
    rewarded_.erase(rewarded_.begin());
    co_await Wait(1);
  }
  rewardedRunning_ = false;
}

void DeliveryQueue::EndTutorial() {
  // The first delivery ends the guided run: the normal run's double speed offer comes up.
  if (run) run->isTutorial = false;
  TutorialGuide::MarkGuidedRunOver();
  if (UIManager::instance) UIManager::instance->DoubleSpeedEnable();
  if (tutorial) tutorial->TutorialComplete();
}

}  // namespace cs
