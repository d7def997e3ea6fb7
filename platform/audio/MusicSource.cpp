/*
 * Sends the inherited Play() to the backend's music stream.
 */
#include "platform/audio/MusicSource.h"

namespace cs {

int MusicSource::StartVoice(float v) {
  return AudioBackend::Get().PlayMusic(clip, v);
}

}  // namespace cs
