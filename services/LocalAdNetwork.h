#pragma once
// The advertisement network this machine has: a stand-in of our own behind both controllers (the
// mediation's and the second network's), so that every outcome the game handles can be produced
// on demand. Rewarded videos follow the settings key "adsMode" (the script driver's `ads MODE`):
//   fill     a video plays for a moment of real time (kVideoSeconds) and earns its reward
//   cancel   a video plays for that moment and is closed without the reward
//   nofill   no video is available, and loads of every other kind find nothing
//   offline  as nofill, and the device has no internet connection
// Loads answer on the next frame; `failLoads` makes the next loads fail whatever the mode, and
// `failNextShow` the next full-screen show. In the window a full-screen advertisement is the
// placeholder the scene gave (its kind, a countdown, then its close button) and a banner is the
// strip; headless a full-screen advertisement closes on the frame after it was shown. While a
// full-screen advertisement of any kind but the rewarded video is up, the application counts as
// in the background, as it would behind a real network's screen; while any of them, the video
// too, is up no player input reaches the game and (with `pauseGameDuringAds`) the game's time
// stands still. A rewarded video plays only when a load brought one. Every request and show is
// noted in `log`, in order.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace cs {

class LocalAdNetwork : public Component {
 public:
  enum class Mode { fill, nofill, cancel, offline };
  enum class Kind { interstitial, rewarded, banner, adaptiveBanner, appOpen };
  static constexpr double kVideoSeconds = 0.4;
  // How long the window's full-screen placeholder counts down before its close button shows.
  static constexpr double kPlaceholderSeconds = 5;
  static constexpr size_t kLogLimit = 400;
  // Set by the executable when the game has a window to draw the placeholders in.
  static inline bool windowed = false;

  static std::optional<Mode> ParseMode(std::string_view name);
  static std::string_view ModeName(Mode mode);
  static std::string_view KindName(Kind kind);
  // The stored mode; fill when none is stored. A stored name that is not a mode counts as fill,
  // with a log line.
  static Mode CurrentMode();
  static void SetMode(Mode mode);
  // The offline mode stands for a device without a connection.
  static bool InternetReachable();

  struct LogEntry {
    double time;  // real seconds
    std::string what;
  };

  // The rewarded video's stand-in (made by the game scene).
  Ref<GameObject> videoPlaceholder;
  // The full-screen placeholder and the banner strip (made once, kept across scenes).
  Ref<GameObject> fullScreenPlaceholder;
  Ref<Text> placeholderKind, placeholderCountdown;
  Ref<GameObject> placeholderClose;
  Ref<GameObject> bannerStrip;
  Ref<Text> bannerText;

  int videosShown = 0;
  int failLoads = 0;
  bool failNextShow = false;
  // What the mediation start-up and the consent step passed on.
  bool consent = false;
  std::string doNotSell = "true";
  std::string childDirected = "false";
  bool pauseGameDuringAds = true;
  bool appPaused = false;
  std::vector<LogEntry> log;

  void Note(std::string what);
  // Personalised requests need the player's consent and no "do_not_sell".
  bool personalised() const { return consent && doNotSell == "false"; }

  // Rewarded videos: ready once a load has brought one, and used up by its show.
  bool IsRewardedReady() const;
  bool showing() const { return showing_; }
  // Plays a video; when it ends, `rewarded` runs if it was watched to the end, then `closed`.
  // Ignored while a video is playing.
  void ShowRewarded(std::function<void()> rewarded, std::function<void()> closed);
  // The placeholder's close button: the video ends now, without its reward.
  void CloseVideo();

  // Loads an advertisement of `kind`; `done` answers on the next frame with whether one came
  // and, when none did, why.
  void Load(Kind kind, std::function<void(bool loaded, std::string error)> done);
  bool IsLoaded(Kind kind) const;
  // Shows the loaded full-screen advertisement of `kind` (interstitial or app-open): `shown`
  // when it is up, `closed` when the player closes it, or `failed` with a reason instead.
  void ShowFullScreen(Kind kind, std::function<void()> shown, std::function<void()> closed,
                      std::function<void(std::string)> failed);
  std::optional<Kind> fullScreenShowing() const { return fullScreen_; }
  // The full-screen placeholder's close button.
  void CloseFullScreen();

  // The banner strip, for the banner of `kind`.
  void SetBanner(Kind kind, bool shown);
  std::optional<Kind> bannerShowing() const { return banner_; }
  // The showing banner's strip hidden or drawn again; a banner shown anew is drawn.
  void SetBannerVisible(bool visible);
  bool bannerVisible() const { return banner_ && bannerVisible_; }

  // The application going to the background and back, forwarded by the mediation controller.
  void SetPaused(bool paused);
  void OnDestroy() override;

 private:
  Task Play(bool earns);
  void End(bool earned);
  // The game's time stands still while an advertisement covers it, and then runs as it was.
  void HoldGameTime();
  void ReleaseGameTime();
  float timeScaleFound_ = 1;
  Task FullScreen();
  void EndFullScreen();

  bool showing_ = false;
  TaskId playing_ = 0;
  std::function<void()> rewarded_, closed_;
  bool loaded_[5] = {};
  std::optional<Kind> fullScreen_;
  std::optional<Kind> banner_;
  bool bannerVisible_ = true;
  TaskId fullScreenTask_ = 0;
  std::function<void()> fullScreenClosed_;
};

}  // namespace cs
