#pragma once
// Every clip the store plays, looked up by a stable name: "click", "boxPick", "throw",
// "placing", "delete", "buy", "cashNotes", "coins", "tapping", "itemScan", "doorChime",
// "shopOpen", "orderArrival", "levelComplete", "angry", "approval", "disapproval", "horn",
// "music" (a short loop) and "customerVoice0" up to "customerVoice<kCustomerVoices - 1>".
// Each clip is synthesised the first time its samples are asked for, so a run without sound never
// makes them; once a sound device is there they are all made on a worker thread, so a sound is
// ready by the time the game first plays it.
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSource.h"

namespace cs {

class SoundLibrary {
 public:
  static constexpr int kCustomerVoices = 6;
  static constexpr int kSampleRate = 22050;

  SoundLibrary();
  ~SoundLibrary();
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;
  // The game's library, made on first use.
  static const SoundLibrary& Shared();

  // Starts making every clip's samples on a worker thread (once; later calls do nothing). The
  // worker stops between clips when the library is destroyed.
  void MakeAllInBackground() const;

  // Null (and one error line) for a name that is not in the library.
  AudioClipRef Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  std::vector<AudioClipRef> customerVoices() const;
  // In the order listed above.
  const std::vector<std::string>& names() const { return names_; }

 private:
  void Put(AudioClipRef clip);
  std::unordered_map<std::string, AudioClipRef> clips_;
  std::vector<std::string> names_;
  mutable std::jthread maker_;
};

}  // namespace cs
