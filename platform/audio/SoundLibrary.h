#pragma once
// Every clip the store plays, synthesised once when the library is first used and looked up by
// a stable name: "click", "boxPick", "throw", "placing", "delete", "buy", "cashNotes", "coins",
// "tapping", "itemScan", "doorChime", "shopOpen", "orderArrival", "levelComplete", "angry",
// "approval", "disapproval", "horn", "music" (a short loop) and "customerVoice0" up to
// "customerVoice<kCustomerVoices - 1>".
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSource.h"

namespace cs {

class SoundLibrary {
 public:
  static constexpr int kCustomerVoices = 6;
  static constexpr int kSampleRate = 22050;

  SoundLibrary();
  // The game's library, made on first use.
  static const SoundLibrary& Shared();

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
};

}  // namespace cs
