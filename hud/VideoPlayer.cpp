/*
 * Plays a list of frame objects as a timed film by keeping one active at a time. Play resets the
 * clock, and Update advances it until the length is reached, leaving the last frame and a full
 * bar.
 */
#include "hud/VideoPlayer.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace cs {

void VideoPlayer::Play() {
  time_ = 0;
  playing_ = true;
  gameObject().SetActive(true);
  ShowFrame();
}

void VideoPlayer::Update() {
  if (!playing_) return;
  time_ = std::min(length, time_ + Time::deltaTime());
  if (time_ >= length) playing_ = false;
  ShowFrame();
}

int VideoPlayer::currentFrame() const {
  if (frames.empty() || length <= 0) return 0;
  int n = static_cast<int>(frames.size());
  // At the very end the share is 1 and would index past the list: with 6 frames over 30 seconds,
  // 12.5 gives frame 2 and 30 gives 6, held to 5.
  return std::min(n - 1, static_cast<int>(time_ / length * n));
}

void VideoPlayer::ShowFrame() {
  int shown = currentFrame();
  for (int i = 0; i < static_cast<int>(frames.size()); ++i)
    if (frames[i]) frames[i]->SetActive(i == shown);
  if (progressBar) progressBar->SetFillAmount(length > 0 ? time_ / length : 1);
}

}  // namespace cs
