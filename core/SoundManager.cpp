/*
 * Looks up the current table, points its single audio source at the chosen clip and starts it,
 * replacing the clip set before.
 */
#include "core/SoundManager.h"

#include "platform/log/Debug.h"

namespace cs {

void PlaySound(AudioClipRef SoundManager::*clip, std::string_view failureLine) {
  SoundManager* table = SoundManager::instance.get();
  AudioSource* source = table ? table->audioSource.get() : nullptr;
  if (!source) {
    if (!failureLine.empty()) Debug::Log(std::string(failureLine));
    return;
  }
  source->clip = table->*clip;
  source->Play();
}

}  // namespace cs
