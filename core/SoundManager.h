#pragma once
// The game's sound table: the clips every subsystem plays through the controller's audio source.
#include <vector>

#include "platform/audio/AudioSource.h"

namespace cs {

class SoundManager : public Component {
 public:
  AudioClipRef addButtonClickSound;
  AudioClipRef boxPickSound;
  AudioClipRef throwSound;
  AudioClipRef placingSound;
  AudioClipRef deleteSound;
  AudioClipRef buyClickSound;
  AudioClipRef currencySound;
  AudioClipRef coinsSound;
  AudioClipRef tappingSound;
  AudioClipRef itemScanSound;
  AudioClipRef doorSound;
  AudioClipRef shopOpenSound;
  AudioClipRef orderArrivalSound;
  AudioClipRef levelCompleteSound;
  AudioClipRef angrySound;
  AudioClipRef approvalSound;
  AudioClipRef disapprovalSound;
  std::vector<AudioClipRef> userVoice;
};

}  // namespace cs
