/*
 * Simulates an advertisement network with stored modes, flags and timed coroutines. Load sets a
 * flag per kind, and a show uses that flag up, holds the game time, covers the input and starts a
 * coroutine that times the advertisement. Rewarded videos finish in End and the other full-screen
 * kinds in EndFullScreen; both undo the hold and the cover before running the caller's callbacks.
 * Banners are separate: they only track which kind is up and whether its strip is drawn.
 */
#include "services/LocalAdNetwork.h"

#include <array>
#include <cmath>
#include <utility>

#include "core/StoredKeys.h"
#include "platform/input/Input.h"
#include "platform/log/Debug.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"

namespace cs {

namespace {

// The order must match the Mode enum, because names and modes are converted by index: "cancel" at
// index 2 is Mode::cancel.
constexpr std::array<std::string_view, 4> kModeNames = {"fill", "nofill", "cancel", "offline"};
// Indexed by Kind in the same way, so a new kind needs its name here at the same position, and a
// larger loaded_ array.
constexpr std::array<std::string_view, 5> kKindNames = {"interstitial", "rewarded", "banner",
                                                        "adaptive banner", "app-open"};

// Unscaled, so log times keep advancing while an advertisement holds the game's time scale at 0.
double Now() {
  return Runtime::Current().time().unscaledTime;
}

}  // namespace

std::optional<LocalAdNetwork::Mode> LocalAdNetwork::ParseMode(std::string_view name) {
  for (size_t i = 0; i < kModeNames.size(); ++i)
    if (kModeNames[i] == name) return static_cast<Mode>(i);
  return std::nullopt;
}

std::string_view LocalAdNetwork::ModeName(Mode mode) {
  return kModeNames[static_cast<size_t>(mode)];
}

std::string_view LocalAdNetwork::KindName(Kind kind) {
  return kKindNames[static_cast<size_t>(kind)];
}

// The setting is read afresh on each call, so a change of mode takes effect at the next load or
// readiness check.
LocalAdNetwork::Mode LocalAdNetwork::CurrentMode() {
  std::string saved = stored::Get(stored::kAdsMode);
  if (std::optional<Mode> mode = ParseMode(saved)) return *mode;
  Debug::LogWarning("Advertisement mode '" + saved + "' is not fill, nofill, cancel or offline;" +
                    " fill is used");
  return Mode::fill;
}

void LocalAdNetwork::SetMode(Mode mode) {
  stored::Set(stored::kAdsMode, std::string(ModeName(mode)));
}

bool LocalAdNetwork::InternetReachable() {
  return CurrentMode() != Mode::offline;
}

void LocalAdNetwork::Note(std::string what) {
  // The oldest entry makes room for the new one, so the log stays within kLogLimit.
  if (log.size() >= kLogLimit) log.erase(log.begin());
  log.push_back({Now(), std::move(what)});
}

bool LocalAdNetwork::IsRewardedReady() const {
  // Only a video a load brought can play; the mode decides whether it still will.
  Mode mode = CurrentMode();
  return IsLoaded(Kind::rewarded) && (mode == Mode::fill || mode == Mode::cancel);
}

void LocalAdNetwork::HoldGameTime() {
  if (!pauseGameDuringAds) return;
  timeScaleFound_ = Time::timeScale();
  Time::SetTimeScale(0);
}

void LocalAdNetwork::ReleaseGameTime() {
  // What held the game before (the star prompt holds it at 0) holds it still.
  if (pauseGameDuringAds && Time::timeScale() == 0) Time::SetTimeScale(timeScaleFound_);
}

void LocalAdNetwork::ShowRewarded(std::function<void()> rewarded, std::function<void()> closed) {
  // A refused call returns before its callbacks are stored, so neither of them runs.
  if (showing_) return;
  showing_ = true;
  ++videosShown;
  Note("show rewarded");
  rewarded_ = std::move(rewarded);
  closed_ = std::move(closed);
  loaded_[static_cast<size_t>(Kind::rewarded)] = false;
  HoldGameTime();
  InputState::Get().Cover();
  if (videoPlaceholder) videoPlaceholder->SetActive(true);
  // Whether the video earns is fixed here; changing the mode while it plays does not alter the
  // outcome.
  playing_ = StartCoroutine(Play(CurrentMode() == Mode::fill));
}

Task LocalAdNetwork::Play(bool earns) {
  // This has to be real time: with the game's time scale at 0, a wait in game time would not end.
  co_await WaitRealtime(kVideoSeconds);
  End(earns);
}

void LocalAdNetwork::CloseVideo() {
  if (!showing_) return;
  // Stopped first, so that Play cannot wake later and end the video a second time.
  StopCoroutine(playing_);
  End(false);
}

void LocalAdNetwork::End(bool earned) {
  showing_ = false;
  playing_ = 0;
  if (videoPlaceholder) videoPlaceholder->SetActive(false);
  ReleaseGameTime();
  InputState::Get().Uncover();
  Note(earned ? "closed rewarded (earned)" : "closed rewarded");
  // Both callbacks are taken out, and showing_ is already false, before either runs. A callback
  // can therefore start another video without its new callbacks being wiped here.
  auto rewarded = std::exchange(rewarded_, nullptr);
  auto closed = std::exchange(closed_, nullptr);
  if (earned && rewarded) rewarded();
  if (closed) closed();
}

void LocalAdNetwork::Load(Kind kind, std::function<void(bool, std::string)> done) {
  std::string name(KindName(kind));
  Note("load " + name + (personalised() ? " (personalised)" : " (not personalised)"));
  std::string error;
  Mode mode = CurrentMode();
  // Forced failures come before the mode: with failLoads at 2, the next two loads fail even in
  // fill mode and the third follows the mode. The outcome is decided now, at the request, and only
  // delivered later.
  if (failLoads > 0) {
    --failLoads;
    error = "the stand-in network was told to fail this load";
  } else if (mode == Mode::offline) {
    error = "no internet connection";
  } else if (mode == Mode::nofill) {
    error = "no fill";
  }
  // Answered in the next frame's scheduled steps, as a real network answers later.
  Invoke("LoadAnswer", 0, [this, kind, name, error, done = std::move(done)] {
    // An empty reason means success. A failed load also clears the flag an earlier load of this
    // kind had set.
    bool ok = error.empty();
    loaded_[static_cast<size_t>(kind)] = ok;
    Note((ok ? "loaded " : "load failed ") + name);
    if (done) done(ok, error);
  });
}

bool LocalAdNetwork::IsLoaded(Kind kind) const {
  return loaded_[static_cast<size_t>(kind)];
}

void LocalAdNetwork::ShowFullScreen(Kind kind, std::function<void()> shown,
                                    std::function<void()> closed,
                                    std::function<void(std::string)> failed) {
  std::string name(KindName(kind));
  std::string error;
  if (fullScreen_ || showing_)
    error = "another advertisement is on screen";
  else if (!IsLoaded(kind))
    error = "nothing loaded";
  else if (std::exchange(failNextShow, false))
    error = "the stand-in network was told to fail this show";
  if (!error.empty()) {
    Note("show failed " + name + ": " + error);
    // The failure is reported from a scheduled step rather than from inside this call, so the
    // caller has returned before `failed` runs.
    Invoke("ShowFailed", 0, [failed = std::move(failed), error] {
      if (failed) failed(error);
    });
    return;
  }
  loaded_[static_cast<size_t>(kind)] = false;
  fullScreen_ = kind;
  fullScreenClosed_ = std::move(closed);
  Note("show " + name);
  HoldGameTime();
  InputState::Get().Cover();
  if (fullScreenPlaceholder) {
    if (placeholderKind) placeholderKind->text = "Advertisement: " + name;
    if (placeholderClose) placeholderClose->SetActive(false);
    fullScreenPlaceholder->SetActive(true);
  }
  // The caller hears that the advertisement is up before the application is told it is in the
  // background, so state set in `shown` is in place for those who handle the pause.
  if (shown) shown();
  // The network's screen covers the game: the game is in the background until it closes.
  Runtime::Current().SendApplicationPause(true);
  fullScreenTask_ = StartCoroutine(FullScreen());
}

// Without a window or placeholder nobody can press close, so the advertisement ends itself after
// one frame. Otherwise this only counts down and reveals the button; the advertisement stays up
// until CloseFullScreen.
Task LocalAdNetwork::FullScreen() {
  if (!windowed || !fullScreenPlaceholder) {
    co_await NextFrame();
    EndFullScreen();
    co_return;
  }
  // Rounding up keeps the text from reading 0 while time remains: 4.9 seconds left shows 5, and
  // 0.5 shows 1.
  for (double left = kPlaceholderSeconds; left > 0; left -= 0.1) {
    if (placeholderCountdown)
      placeholderCountdown->text = "closes in " + std::to_string(static_cast<int>(std::ceil(left)));
    co_await WaitRealtime(0.1);
  }
  if (placeholderCountdown) placeholderCountdown->text = "";
  if (placeholderClose) placeholderClose->SetActive(true);
}

void LocalAdNetwork::CloseFullScreen() {
  if (!fullScreen_) return;
  if (fullScreenTask_) StopCoroutine(fullScreenTask_);
  EndFullScreen();
}

void LocalAdNetwork::EndFullScreen() {
  if (!fullScreen_) return;
  std::string name(KindName(*fullScreen_));
  // Cleared before the callback, so fullScreenShowing() is already empty when `closed` runs.
  fullScreen_.reset();
  fullScreenTask_ = 0;
  if (fullScreenPlaceholder) fullScreenPlaceholder->SetActive(false);
  ReleaseGameTime();
  InputState::Get().Uncover();
  Note("closed " + name);
  // `closed` runs before the return to the foreground is announced, so whatever it changes is
  // visible to the components that handle the return.
  if (auto closed = std::exchange(fullScreenClosed_, nullptr)) closed();
  Runtime::Current().SendApplicationPause(false);
}

// One banner is up at a time: showing another kind replaces the current one, and hiding a kind
// that is not up does nothing. After a switch from banner to adaptive banner, a late hide of the
// first leaves the second alone.
void LocalAdNetwork::SetBanner(Kind kind, bool shown) {
  std::string name(KindName(kind));
  if (shown) {
    if (banner_ == kind) return;
    banner_ = kind;
    bannerVisible_ = true;
    Note("show " + name);
    if (bannerText) bannerText->text = "Advertisement (" + name + ")";
  } else {
    if (banner_ != kind) return;
    banner_.reset();
    Note("hide " + name);
  }
  if (bannerStrip) bannerStrip->SetActive(bannerVisible());
}

void LocalAdNetwork::SetBannerVisible(bool visible) {
  // Concealing keeps banner_ set, so the same banner can be revealed later without being shown
  // again.
  if (!banner_ || bannerVisible_ == visible) return;
  bannerVisible_ = visible;
  Note(std::string(visible ? "reveal " : "conceal ") + std::string(KindName(*banner_)));
  if (bannerStrip) bannerStrip->SetActive(bannerVisible());
}

void LocalAdNetwork::OnDestroy() {
  // Gone with an advertisement up: it covers nothing any more.
  if (fullScreen_) InputState::Get().Uncover();
  if (showing_) InputState::Get().Uncover();
}

void LocalAdNetwork::SetPaused(bool paused) {
  appPaused = paused;
}

}  // namespace cs
