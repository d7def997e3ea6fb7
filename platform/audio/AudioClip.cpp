/*
 * Hands out a clip's samples, stored at construction or made by the first caller, with an
 * acquire/release flag that lets later calls skip the once-guard.
 */
#include "platform/audio/AudioClip.h"

namespace cs {

AudioClip::AudioClip(std::string n, int rate, std::vector<int16_t> samples)
    : name(std::move(n)), sampleRate(rate), frames_(samples.size()), samples_(std::move(samples)) {
  made_ = true;
}

AudioClip::AudioClip(std::string n, int rate, size_t frames, Maker make)
    : name(std::move(n)), sampleRate(rate), frames_(frames), make_(std::move(make)) {}

const std::vector<int16_t>& AudioClip::samples() const {
  if (made()) return samples_;
  std::call_once(once_, [this] {
    if (make_) samples_ = make_();
    // The length was promised before the samples existed; hold to it.
    samples_.resize(frames_);
    // Frees whatever the maker captured before the finished samples are published.
    make_ = nullptr;
    made_.store(true, std::memory_order_release);
  });
  return samples_;
}

}  // namespace cs
