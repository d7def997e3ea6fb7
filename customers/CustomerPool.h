#pragma once
// The store's customers: the scene's customer objects, where they appear and where they leave,
// the admission period between two draws, and how long one stays (longer from level 20).
#include <functional>
#include <vector>

#include "platform/scene/GameObject.h"

namespace cs {

class CustomerPool : public Component {
 public:
  static constexpr float kStayLimit = 35;
  static constexpr float kStayLimitFromLevel20 = 60;
  static constexpr int kLongerStayLevel = 20;

  std::vector<Ref<GameObject>> customers;  // customers walking the store
  std::vector<Ref<Transform>> customerSpawnPose;
  std::vector<Ref<Transform>> killNPC;  // exit points
  float customerEnableTime = kStayLimit;
  float delayTimeToGenerateCustomer = 2;
  float timer = 0;

  // The stay limit for the stored level.
  void SetStayLimit(int storedLevel);
  // Runs act when the admission period has passed.
  void TimerDelay(const std::function<void()>& act);
  int activeCustomerCount() const;
};

}  // namespace cs
