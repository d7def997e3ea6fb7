#pragma once
// A sound clip: mono 16-bit samples at a sample rate. A clip made in code may be lazy: its length
// is known at once, and its samples are made the first time something asks for them (the sound
// device about to play it), so a run without sound never spends the time making them. Asking from
// two threads at once is safe: the samples are made once and the second caller waits for them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cs {

class AudioClip {
 public:
  using Maker = std::function<std::vector<int16_t>()>;

  AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);
  // `frames` samples that `make` returns when they are first needed.
  AudioClip(std::string name, int sampleRate, size_t frames, Maker make);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string name;
  const int sampleRate;

  size_t frames() const { return frames_; }
  float length() const {
    return sampleRate > 0 ? static_cast<float>(frames_) / static_cast<float>(sampleRate) : 0;
  }
  // Makes them now if they are not made yet.
  const std::vector<int16_t>& samples() const;
  bool made() const { return made_.load(std::memory_order_acquire); }

 private:
  size_t frames_;
  mutable Maker make_;
  mutable std::once_flag once_;
  mutable std::vector<int16_t> samples_;
  mutable std::atomic<bool> made_{false};
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace cs
