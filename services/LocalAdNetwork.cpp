#include "services/LocalAdNetwork.h"

#include <array>
#include <utility>

#include "platform/log/Debug.h"
#include "platform/runtime/Task.h"
#include "platform/storage/SettingsStore.h"

namespace cs {

namespace {

constexpr std::array<std::string_view, 4> kModeNames = {"fill", "nofill", "cancel", "offline"};

}  // namespace

std::optional<LocalAdNetwork::Mode> LocalAdNetwork::ParseMode(std::string_view name) {
  for (size_t i = 0; i < kModeNames.size(); ++i)
    if (kModeNames[i] == name) return static_cast<Mode>(i);
  return std::nullopt;
}

std::string_view LocalAdNetwork::ModeName(Mode mode) {
  return kModeNames[static_cast<size_t>(mode)];
}

LocalAdNetwork::Mode LocalAdNetwork::CurrentMode() {
  std::string stored = SettingsStore::GetString(kModeKey, "fill");
  if (std::optional<Mode> mode = ParseMode(stored)) return *mode;
  Debug::LogWarning("Advertisement mode '" + stored + "' is not fill, nofill, cancel or offline;" +
                    " fill is used");
  return Mode::fill;
}

void LocalAdNetwork::SetMode(Mode mode) {
  SettingsStore::SetString(kModeKey, std::string(ModeName(mode)));
}

bool LocalAdNetwork::InternetReachable() {
  return CurrentMode() != Mode::offline;
}

bool LocalAdNetwork::IsRewardedReady() const {
  Mode mode = CurrentMode();
  return mode == Mode::fill || mode == Mode::cancel;
}

void LocalAdNetwork::ShowRewarded(std::function<void()> rewarded, std::function<void()> closed) {
  if (showing_) return;
  showing_ = true;
  ++videosShown;
  rewarded_ = std::move(rewarded);
  closed_ = std::move(closed);
  if (videoPlaceholder) videoPlaceholder->SetActive(true);
  playing_ = StartCoroutine(Play(CurrentMode() == Mode::fill));
}

Task LocalAdNetwork::Play(bool earns) {
  co_await WaitRealtime(kVideoSeconds);
  End(earns);
}

void LocalAdNetwork::CloseVideo() {
  if (!showing_) return;
  StopCoroutine(playing_);
  End(false);
}

void LocalAdNetwork::End(bool earned) {
  showing_ = false;
  playing_ = 0;
  if (videoPlaceholder) videoPlaceholder->SetActive(false);
  auto rewarded = std::exchange(rewarded_, nullptr);
  auto closed = std::exchange(closed_, nullptr);
  if (earned && rewarded) rewarded();
  if (closed) closed();
}

}  // namespace cs
