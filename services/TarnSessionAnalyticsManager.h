#pragma once
// The session clock: in real time, so double speed and the prompts' pauses do not change it, it
// reaches its milestones from one to forty minutes. Each milestone whose switch is on is reported
// (when the analytics hub sends reports), becomes `currentMinutes` and raises its event.
#include <array>
#include <string_view>

#include "platform/runtime/Event.h"
#include "platform/scene/GameObject.h"

namespace cs {

class TarnSessionAnalyticsManager : public Component {
 public:
  enum class SessionThreshold {
    Session_1_Minutes,
    Session_2_Minutes,
    Session_3_Minutes,
    Session_4_Minutes,
    Session_5_Minutes,
    Session_10_Minutes,
    Session_15_Minutes,
    Session_20_Minutes,
    Session_25_Minutes,
    Session_30_Minutes,
    Session_35_Minutes,
    Session_40_Minutes,
  };
  static constexpr int kMilestones = 12;
  static constexpr std::array<int, kMilestones> kMinutes = {1,  2,  3,  4,  5,  10,
                                                            15, 20, 25, 30, 35, 40};
  static constexpr double kFirstWait = 0.5;

  static inline Ref<TarnSessionAnalyticsManager> Instance;
  // One event per milestone, raised when it is reached.
  static inline std::array<Event<>, kMilestones> onMinuteMethod;

  // The for1minutes ... for40minutes switches, in milestone order.
  std::array<bool, kMilestones> milestoneOn = {true, true, true, true, true, true,
                                               true, true, true, true, true, true};
  int currentMinutes = 0;

  static std::string_view Name(SessionThreshold threshold);
  // Reports the milestone "SESSION" = name when the hub exists and sends reports.
  static void SendAnalytics(std::string_view name);

  void Awake() override { Instance = Ref<TarnSessionAnalyticsManager>(this); }
  void Start() override;

 private:
  Task Clock();
};

}  // namespace cs
