#pragma once
// The game's sound table: the clips every subsystem plays, and the one audio source they play
// through.
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"

namespace cs {

class SoundManager : public Component {
 public:
  // The newest table takes over.
  static inline Ref<SoundManager> instance;

  Ref<AudioSource> audioSource;
  AudioClipRef addButtonClickSound;
  AudioClipRef boxPickSound;
  AudioClipRef throwSound;
  AudioClipRef placingSound;
  AudioClipRef deleteSound;
  AudioClipRef panelOpeningSound;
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
  AudioClipRef customerInSound;  // the bell as a customer comes in
  std::vector<AudioClipRef> userVoice;

  void Awake() override { instance = Ref<SoundManager>(this); }
};

// The one way the game plays a clip of the table: `clip` names the table's entry. With no table
// or no audio source, the behaviour's own `failureLine` goes to the debug log (none when it is
// empty) and play goes on without a sound; an entry left empty plays nothing.
void PlaySound(AudioClipRef SoundManager::*clip, std::string_view failureLine = {});

}  // namespace cs
