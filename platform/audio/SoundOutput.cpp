/*
 * Implements the audio backend on SDL_mixer and switches it in and out. Effects are converted to
 * the device's format on first play, cached by clip address and started on one of 32 channels,
 * while music streams from a WAV image held in memory. Callers get an integer voice that packs a
 * channel with a serial number, so a handle to a sound that has since been replaced does nothing.
 * Start opens the device before creating the backend, and stop undoes this in reverse, because the
 * backend's destructor still calls the mixer.
 */
#include "platform/audio/SoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/log/Debug.h"

namespace cs {

namespace {

constexpr int kChannels = 32;
// Six bits hold 0 to 63, enough for the 32 channels. The serial sits above them and bit 30 marks
// music, so valid voices stay non-negative and -1 can mean none.
constexpr int kChannelBits = 6;
constexpr int kMusicFlag = 1 << 30;

int MixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// Mono 16-bit samples as a WAV file in memory, the form SDL_mixer's music stream reads.
std::vector<uint8_t> WavBytes(const AudioClip& clip) {
  const std::vector<int16_t>& samples = clip.samples();
  uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out(44 + data);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&out[at], &v, 2); };
  std::memcpy(&out[0], "RIFF", 4);
  // The RIFF size leaves out the first eight bytes: 44 + data - 8.
  put32(4, 36 + data);
  std::memcpy(&out[8], "WAVEfmt ", 8);
  put32(16, 16);
  // Format 1 is plain PCM, followed by one channel. With two bytes a sample, a 22050 Hz clip has a
  // byte rate of 44100.
  put16(20, 1);
  put16(22, 1);
  put32(24, static_cast<uint32_t>(clip.sampleRate));
  put32(28, static_cast<uint32_t>(clip.sampleRate) * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&out[36], "data", 4);
  put32(40, data);
  std::memcpy(&out[44], samples.data(), data);
  return out;
}

class MixerBackend : public AudioBackend {
 public:
  MixerBackend(int rate, Uint16 format, int channels)
      : rate_(rate), format_(format), channels_(channels) {}
  ~MixerBackend() override {
    Mix_HaltChannel(-1);
    // Music and chunks must be released while the mixer is still open, so this object has to go
    // before Mix_CloseAudio().
    StopMusic();
    for (auto& [key, e] : chunks_) Free(e);
  }

  int Play(const AudioClipRef& clip, float volume, bool loop) override {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    // Channel -1 asks for a free one, and the call fails when all are busy. A loop count of -1
    // repeats without end.
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return -1;
    // Set for each sound, as the channel keeps the volume of whatever used it last.
    Mix_Volume(ch, MixVolume(volume));
    // The mask keeps 24 bits so the shifted serial stays below the music flag. Serial 5 on channel
    // 3 gives 5 * 64 + 3 = 323.
    int serial = ++serial_ & ((1 << (30 - kChannelBits)) - 1);
    channelSerial_[static_cast<size_t>(ch)] = serial;
    return (serial << kChannelBits) | ch;
  }
  void Stop(int voice) override {
    if (voice & kMusicFlag) {
      if (voice == musicVoice_) StopMusic();
      return;
    }
    if (Owns(voice)) Mix_HaltChannel(voice & ((1 << kChannelBits) - 1));
  }
  bool IsPlaying(int voice) const override {
    if (voice & kMusicFlag) return voice == musicVoice_ && Mix_PlayingMusic();
    return Owns(voice) && Mix_Playing(voice & ((1 << kChannelBits) - 1));
  }
  void SetVolume(int voice, float volume) override {
    if (voice & kMusicFlag) {
      if (voice == musicVoice_) Mix_VolumeMusic(MixVolume(volume));
      return;
    }
    if (Owns(voice)) Mix_Volume(voice & ((1 << kChannelBits) - 1), MixVolume(volume));
  }
  int PlayMusic(const AudioClipRef& clip, float volume) override {
    // The old stream reads from musicBytes_, so it must be gone before that buffer is replaced.
    StopMusic();
    if (!clip || clip->frames() == 0) return -1;
    musicBytes_ = WavBytes(*clip);
    // The stream reads these bytes in place, which is why they live in a member until StopMusic().
    // The 1 in the next call hands the SDL_RWops to the mixer to close.
    SDL_RWops* rw = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
    music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music_ || Mix_PlayMusic(music_, -1) != 0) {
      Debug::LogWarningf("Music '{}' could not start: {}", clip->name, Mix_GetError());
      StopMusic();
      return -1;
    }
    Mix_VolumeMusic(MixVolume(volume));
    musicVoice_ = kMusicFlag | (++serial_ & 0xffffff);
    return musicVoice_;
  }

 private:
  struct Entry {
    // Weak, so the cache does not keep a clip alive and can tell when its address has been reused.
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
    // Kept apart from the chunk because Mix_QuickLoad_RAW() does not take ownership of the memory;
    // Free() must release both.
    Uint8* buffer = nullptr;
  };
  // A channel remembers the serial of its latest sound, so an older voice on the same channel no
  // longer matches.
  bool Owns(int voice) const {
    int ch = voice & ((1 << kChannelBits) - 1);
    return voice >= 0 && ch < kChannels &&
           channelSerial_[static_cast<size_t>(ch)] == (voice >> kChannelBits);
  }
  void Free(Entry& e) {
    if (e.chunk) {
      // A channel still playing this chunk would go on reading freed memory, so it is halted
      // first.
      for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == e.chunk) Mix_HaltChannel(ch);
      Mix_FreeChunk(e.chunk);
    }
    SDL_free(e.buffer);
    e = {};
  }
  void StopMusic() {
    if (music_) {
      Mix_HaltMusic();
      Mix_FreeMusic(music_);
    }
    music_ = nullptr;
    musicVoice_ = -1;
    musicBytes_.clear();
  }
  // The clip converted to the device's format, made on first play.
  Mix_Chunk* ChunkFor(const AudioClipRef& clip) {
    if (!clip || clip->frames() == 0) return nullptr;
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
      if (it->second.clip.lock() == clip) return it->second.chunk;
      Free(it->second);  // another clip now lives at this address
      chunks_.erase(it);
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format_,
                          static_cast<Uint8>(channels_), rate_) < 0)
      return nullptr;
    // For a lazy clip this makes the samples on the calling thread, or waits if the worker is
    // already making them.
    const std::vector<int16_t>& samples = clip->samples();
    int bytes = static_cast<int>(samples.size() * 2);
    cvt.len = bytes;
    // SDL converts in place, so the buffer needs room for the largest stage. Going from 22050 Hz
    // mono to 44100 Hz stereo at 16 bits, for example, takes four times the input.
    cvt.buf = static_cast<Uint8*>(
        SDL_malloc(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult)));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, samples.data(), static_cast<size_t>(bytes));
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      SDL_free(cvt.buf);
      return nullptr;
    }
    Uint32 len = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : bytes);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, len);
    if (!chunk) {
      SDL_free(cvt.buf);
      return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk, cvt.buf};
    return chunk;
  }

  int rate_;
  Uint16 format_;
  int channels_;
  int serial_ = 0;
  int channelSerial_[kChannels] = {};
  std::unordered_map<const AudioClip*, Entry> chunks_;
  Mix_Music* music_ = nullptr;
  int musicVoice_ = -1;
  std::vector<uint8_t> musicBytes_;
};

std::unique_ptr<MixerBackend>& Output() {
  static std::unique_ptr<MixerBackend> out;
  return out;
}

}  // namespace

bool StartSoundOutput() {
  if (Output()) return true;
  auto silent = [](const std::string& why) {
    Debug::Log("No sound device (" + why + "); the game runs silently");
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Copied before the subsystem is shut down, which could change the stored error.
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return silent(why);
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The device may have opened with other settings than those asked for; ChunkFor() must convert
  // to the real ones.
  Mix_QuerySpec(&rate, &format, &channels);
  Mix_AllocateChannels(kChannels);
  Output() = std::make_unique<MixerBackend>(rate, format, channels);
  AudioBackend::Set(Output().get());
  Debug::Logf("Sound through SDL_mixer at {} Hz, {} channels", rate, channels);
  // The clips are made off the frame, so none holds up the first time it plays.
  SoundLibrary::Shared().MakeAllInBackground();
  return true;
}

void StopSoundOutput() {
  if (!Output()) return;
  // Callers are sent elsewhere before the object they would reach is destroyed.
  AudioBackend::Set(nullptr);
  Output().reset();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundOutputRunning() {
  return Output() != nullptr;
}

}  // namespace cs
