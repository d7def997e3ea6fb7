// The synthesised sound library and the sources that play it: every listed clip exists under its
// stable name, is audible without clipping and starts and ends quietly (no click), the music loop
// joins up without a seam, customers sound different from each other, and the library is the
// same on every run and whichever thread makes it; a clip is synthesised only when its samples
// are wanted. Sources pass volume and mute changes on while a clip plays, and with no
// sound device the game carries on silently after one log line.
#include <gmock/gmock.h>
#include <stdlib.h>

#include <cmath>
#include <set>

#include "RuntimeFixture.h"
#include "platform/audio/MusicSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundOutput.h"
#include "platform/log/Debug.h"

namespace cs::test {
namespace {

float Peak(const AudioClip& c, size_t from, size_t to) {
  int peak = 0;
  const std::vector<int16_t>& samples = c.samples();
  for (size_t i = from; i < to && i < samples.size(); ++i)
    peak = std::max(peak, std::abs(int{samples[i]}));
  return static_cast<float>(peak) / 32767.f;
}

TEST(SoundLibrary, EveryClipTheStoreNeedsIsThereAndSoundsClean) {
  const SoundLibrary& lib = SoundLibrary::Shared();
  const char* needed[] = {"click",     "boxPick",     "throw",        "placing",       "delete",
                          "buy",       "cashNotes",   "coins",        "tapping",       "itemScan",
                          "doorChime", "shopOpen",    "orderArrival", "levelComplete", "angry",
                          "approval",  "disapproval", "horn",         "music",         "shopBell"};
  for (const char* name : needed) {
    SCOPED_TRACE(name);
    AudioClipRef clip = lib.Get(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, name);
    EXPECT_GT(clip->length(), 0.02f);
    EXPECT_LT(clip->length(), 12.f);
    float peak = Peak(*clip, 0, clip->samples().size());
    EXPECT_GT(peak, 0.3f) << "too quiet to hear";
    EXPECT_LT(peak, 0.99f) << "clipped";
    if (std::string(name) == "music") continue;
    // The first and last two milliseconds are near silence: no click when a clip starts or stops.
    size_t edge = static_cast<size_t>(clip->sampleRate / 500);
    EXPECT_LT(Peak(*clip, clip->samples().size() - edge, clip->samples().size()), 0.05f)
        << "ends in a click";
    EXPECT_LT(std::abs(clip->samples().front()), 1200) << "starts in a click";
  }
  EXPECT_EQ(lib.customerVoices().size(), static_cast<size_t>(SoundLibrary::kCustomerVoices));
  EXPECT_EQ(lib.names().size(), std::size(needed) + SoundLibrary::kCustomerVoices);
}

TEST(SoundLibrary, TheMusicLoopHasNoSeam) {
  AudioClipRef music = SoundLibrary::Shared().Get("music");
  ASSERT_TRUE(music);
  const auto& s = music->samples();
  // The jump from the last sample to the first is no bigger than the steps inside the loop.
  int biggestStep = 0;
  for (size_t i = 1; i < s.size(); ++i)
    biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), biggestStep);
  EXPECT_GT(music->length(), 4.f);
}

TEST(SoundLibrary, CustomersSoundDifferentAndEveryRunSoundsTheSame) {
  auto voices = SoundLibrary::Shared().customerVoices();
  std::set<std::vector<int16_t>> distinct;
  for (auto& v : voices) distinct.insert(v->samples());
  EXPECT_EQ(distinct.size(), voices.size());
  // A second library makes its clips on its worker while this thread asks for them too.
  SoundLibrary again;
  again.MakeAllInBackground();
  for (const std::string& name : again.names())
    EXPECT_EQ(again.Get(name)->samples(), SoundLibrary::Shared().Get(name)->samples()) << name;
}

TEST(SoundLibrary, AClipIsOnlySynthesisedWhenItsSamplesAreWanted) {
  // Playing on the silent backend times the clip by its length alone.
  SoundLibrary lib;
  AudioClipRef horn = lib.Get("horn");
  int voice = AudioBackend::Get().Play(horn, 1, false);
  EXPECT_TRUE(AudioBackend::Get().IsPlaying(voice));
  EXPECT_FALSE(horn->made());
  EXPECT_NEAR(horn->length(), 0.7f, 1e-3f);
  EXPECT_EQ(horn->samples().size(), horn->frames());
  EXPECT_TRUE(horn->made());
  EXPECT_FALSE(lib.Get("music")->made());
}

TEST(SoundLibrary, AnUnknownNameIsReported) {
  LogCapture log;
  EXPECT_EQ(SoundLibrary::Shared().Get("fanfare"), nullptr);
  EXPECT_TRUE(log.Contains("There is no sound called 'fanfare' in the sound library"));
}

// Records what sources ask of the backend.
class FakeBackend : public AudioBackend {
 public:
  int Play(const AudioClipRef& clip, float volume, bool loop) override {
    calls.push_back("play " + clip->name + " " + Fmt(volume) + (loop ? " loop" : ""));
    return ++last;
  }
  int PlayMusic(const AudioClipRef& clip, float volume) override {
    calls.push_back("music " + clip->name + " " + Fmt(volume));
    return ++last;
  }
  void Stop(int voice) override { calls.push_back("stop " + std::to_string(voice)); }
  bool IsPlaying(int) const override { return true; }
  void SetVolume(int voice, float v) override {
    calls.push_back("volume " + std::to_string(voice) + " " + Fmt(v));
  }
  static std::string Fmt(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))); }
  std::vector<std::string> calls;
  int last = 0;
};

class Sources : public RuntimeFixture {
 protected:
  Sources() { AudioBackend::Set(&fake); }
  ~Sources() override { AudioBackend::Set(nullptr); }
  FakeBackend fake;
};

TEST_F(Sources, VolumeAndMuteReachAClipThatIsAlreadyPlaying) {
  auto& src = GameObject::Create("fridge").AddComponent<AudioSource>();
  src.clip = SoundLibrary::Shared().Get("horn");
  src.loop = true;
  src.volume = 0.8f;
  src.Play();
  Frames(1);
  src.volume = 0.4f;
  Frames(1);
  src.mute = true;
  Frames(1);
  src.mute = false;
  Frames(2);
  EXPECT_THAT(fake.calls, ::testing::ElementsAre("play horn 80 loop", "volume 1 40", "volume 1 0",
                                                 "volume 1 40"));
}

TEST_F(Sources, MusicStartsOnItsStreamAndStopsWithItsObject) {
  auto& go = GameObject::Create("music");
  auto& m = go.AddComponent<MusicSource>();
  m.clip = SoundLibrary::Shared().Get("music");
  m.Play();
  m.volume = 0.25f;
  Frames(1);
  go.SetActive(false);
  EXPECT_THAT(fake.calls, ::testing::ElementsAre("music music 50", "volume 1 25", "stop 1"));
}

TEST(SoundOutput, NoSoundDeviceMeansSilenceAndOneLogLine) {
  const char* before = getenv("SDL_AUDIODRIVER");
  std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-sound-device", 1);
  LogCapture log;
  EXPECT_FALSE(StartSoundOutput());
  EXPECT_FALSE(SoundOutputRunning());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0], ::testing::StartsWith("No sound device ("));
  // The silent backend still times clips, so game logic waiting on a sound works.
  auto clip = SoundLibrary::Shared().Get("click");
  int voice = AudioBackend::Get().Play(clip, 1, false);
  EXPECT_TRUE(AudioBackend::Get().IsPlaying(voice));
  StopSoundOutput();
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace cs::test
