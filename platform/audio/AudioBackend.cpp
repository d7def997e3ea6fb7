/*
 * Chooses the backend that plays sound and supplies a silent one when none is set. The silent
 * backend records when each voice would end and answers IsPlaying from the clock.
 */
#include "platform/audio/AudioBackend.h"

#include <chrono>
#include <unordered_map>

namespace cs {

namespace {
// Silent mixing: a voice "plays" for the clip's length of real time.
class NullAudioBackend : public AudioBackend {
 public:
  int Play(const AudioClipRef& clip, float, bool loop) override {
    if (!clip) return -1;
    int id = next_++;
    voices_[id] = {Now() + clip->length(), loop};
    return id;
  }
  void Stop(int voice) override { voices_.erase(voice); }
  bool IsPlaying(int voice) const override {
    auto it = voices_.find(voice);
    // A looping voice counts as playing until Stop erases it; an unknown id counts as not playing.
    return it != voices_.end() && (it->second.loop || Now() < it->second.endsAt);
  }
  void SetVolume(int, float) override {}

 private:
  struct Voice {
    double endsAt;
    bool loop;
  };
  static double Now() {
    using namespace std::chrono;
    // A steady clock keeps end times valid when the system's time of day is changed.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
  std::unordered_map<int, Voice> voices_;
  int next_ = 1;
};

NullAudioBackend& Null() {
  static NullAudioBackend b;
  return b;
}
AudioBackend* active = nullptr;
}  // namespace

AudioBackend& AudioBackend::Get() {
  return active ? *active : Null();
}
void AudioBackend::Set(AudioBackend* backend) {
  // Ownership stays with the caller, so the backend must outlive its use here or be replaced
  // first.
  active = backend;
}

}  // namespace cs
