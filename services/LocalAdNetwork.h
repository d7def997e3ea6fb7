#pragma once
// The advertisement network this machine has: a stand-in of our own, so that every outcome the
// game handles can be produced on demand. Its behaviour is the settings key "adsMode" (the script
// driver's `ads` command writes it):
//   fill     a video plays for a moment of real time (kVideoSeconds) and earns its reward
//   cancel   a video plays for that moment and is closed without the reward
//   nofill   no video is available
//   offline  no video is available and the device has no internet connection
// While a video plays, the scene's full-screen placeholder is shown (when the scene gave one); its
// close button ends the video early, without the reward.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/GameObject.h"

namespace cs {

class LocalAdNetwork : public Component {
 public:
  enum class Mode { fill, nofill, cancel, offline };
  static constexpr const char* kModeKey = "adsMode";
  static constexpr double kVideoSeconds = 0.4;

  static std::optional<Mode> ParseMode(std::string_view name);
  static std::string_view ModeName(Mode mode);
  // The stored mode; fill when none is stored. A stored name that is not a mode counts as fill,
  // with a log line.
  static Mode CurrentMode();
  static void SetMode(Mode mode);
  // The offline mode stands for a device without a connection.
  static bool InternetReachable();

  Ref<GameObject> videoPlaceholder;
  int videosShown = 0;

  bool IsRewardedReady() const;
  bool showing() const { return showing_; }
  // Plays a video; when it ends, `rewarded` runs if it was watched to the end, then `closed`.
  // Ignored while a video is playing.
  void ShowRewarded(std::function<void()> rewarded, std::function<void()> closed);
  // The placeholder's close button: the video ends now, without its reward.
  void CloseVideo();

 private:
  Task Play(bool earns);
  void End(bool earned);

  bool showing_ = false;
  TaskId playing_ = 0;
  std::function<void()> rewarded_, closed_;
};

}  // namespace cs
