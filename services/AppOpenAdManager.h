#pragma once
// App-open advertisements: the manager (one instance, made on first use) keeps the loaded
// advertisement, when it was loaded and which of three unit ids to try; the launcher (kept across
// scenes) loads the first one once the second network has started and shows one whenever the game
// comes back to the foreground, except from a full-screen advertisement of its own.
#include <array>
#include <chrono>
#include <string>

#include "platform/scene/GameObject.h"

namespace cs {

class AppOpenAdManager {
 public:
  using Clock = std::chrono::system_clock;
  static inline bool ConfigOpenApp = true;
  static inline bool ConfigResumeApp = true;
  static constexpr std::chrono::hours kFreshFor{4};
  static constexpr int kTiers = 3;

  static AppOpenAdManager& Instance();
  // Back to the state of a fresh run (tests).
  static void Reset();

  std::array<std::string, kTiers> tierIds = {"app-open-tier-1", "app-open-tier-2",
                                             "app-open-tier-3"};
  bool loaded = false;
  Clock::time_point loadTime{};
  bool isShowing = false;
  bool loading = false;
  int tierIndex = 1;
  // The launcher's show-on-open setting: the first advertisement loaded is shown at once.
  bool showOnOpen = false;
  int shown = 0;

  // Loaded less than four hours ago.
  bool IsAdAvailable() const;
  void LoadAd();
  void ShowAdIfAvailable();
  // Moves the load time back (a test aid), by at most a year at a time and to at most a year
  // before now: far older than any advertisement is shown at, and well inside the clock's range.
  static constexpr double kMostAgeHours = 24 * 365;
  void Age(double hours);

 private:
  void Dropped();
};

class AppOpenAdLauncher : public Component {
 public:
  static inline Ref<AppOpenAdLauncher> instance;
  bool showOnOpen = false;

  // Adds it to the advertisement controller's object unless one exists.
  static AppOpenAdLauncher& Ensure();

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace cs
