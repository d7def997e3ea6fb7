#pragma once
// The analytics hub, one per run and kept across scenes: it raises its two start-up events,
// answers remote configuration with each record's default, and carries the switch for the
// session reports. Its reports go to the local analytics file (AnalyticsFile).
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/scene/GameObject.h"

namespace cs {

class TarnAnalysisManager : public Component {
 public:
  struct RemoteRecord {
    std::string key;
    std::string defaultJson;
  };

  // The hub, or null with the error line when there is none.
  static TarnAnalysisManager* Instance();
  // Makes the hub on an object of its own, unless one exists.
  static TarnAnalysisManager& Ensure();

  Event<> onAnalyticsInitialised;
  Event<> onRemoteConfigInitialised;
  std::vector<RemoteRecord> remote_Data;
  RemoteRecord remote_adsSettings{"adsSettings", "{}"};
  RemoteRecord remote_LowEndDevices{"lowEndDevices", "{}"};
  bool sendAnalytics = true;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // The remote-configuration handlers: this machine fetches nothing, so each writes its record's
  // default to the debug log.
  void OnAdsSettingsFetched();
  void OnLowEndDevicesFetched();

 private:
  Task StartUp();
  static inline Ref<TarnAnalysisManager> instance_;
};

}  // namespace cs
