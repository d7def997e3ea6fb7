#pragma once
// The store's customers: the scene's customer objects, idle in the pool or walking the store,
// where they appear and where they leave, the admission period between two draws, how long one
// stays (longer from level 20), the arrival count, and the day's count of what they refused.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/DayCustomers.h"
#include "platform/scene/GameObject.h"

namespace cs {

class NpcCustomer;
class CheckoutLine;
class StoreShelves;

class CustomerPool : public DayCustomers {
 public:
  static constexpr float kStayLimit = 35;
  static constexpr float kStayLimitFromLevel20 = 60;
  static constexpr int kLongerStayLevel = 20;

  std::vector<Ref<GameObject>> customers;  // customers walking the store, in arrival order
  std::vector<Ref<GameObject>> customersObjectPooling;  // idle customers
  std::vector<Ref<Transform>> customerSpawnPose;
  std::vector<Ref<Transform>> killNPC;  // exit points
  Ref<CheckoutLine> checkout;
  Ref<StoreShelves> shelves;
  float customerEnableTime = kStayLimit;
  float delayTimeToGenerateCustomer = 2;
  float timer = 0;
  int productValue = 0;  // the next arrival number

  // The stay limit for the stored level.
  void SetStayLimit(int storedLevel);
  // Runs act when the admission period has passed.
  void TimerDelay(const std::function<void()>& act);
  int activeCustomerCount() const;
  // The pool entry a draw takes: [0, size - 1), so the last idle customer waits while another
  // is there; with one idle customer, entry 0.
  static int DrawIndex(int poolSize);
  // While the store is open by day, each unit with stock is sent one idle customer, to its
  // first stocked level.
  void CustomersPull(bool storeOpen, bool day);
  // Back to the pool (once): out of the store and out of the desk's queue, hands emptied.
  void CustomersPush(GameObject& customer);
  // The store has just closed: whoever holds nothing leaves; whoever holds products still queues.
  void OnStoreClosed();
  // Quitting: the walking customers' unpaid products go back to their shelves (or into boxes, as
  // pooling does) and every level is saved, so a restart shows what the shelves really hold.
  void OnApplicationQuit() override;
  // A rack or fridge was put down at a new pose: its shoppers choose their stand point again.
  void ShelfMoved(const GameObject& unit);
  // Watches the store's sign for closing.
  void Step(bool storeOpen);

  void CountRefusal(const std::string& product, RefusalReason reason);
  // A customer paid at the desk.
  void CountServed() { ++served_; }
  Counts TakeDayCounts() override;
  const std::map<std::pair<std::string, RefusalReason>, int>& refusals() const { return refusals_; }

 private:
  std::map<std::pair<std::string, RefusalReason>, int> refusals_;
  bool wasOpen_ = false;
  int served_ = 0;
};

}  // namespace cs
