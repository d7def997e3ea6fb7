/*
 * Builds the table of sounds from short drawing functions, each of which layers tones, bells,
 * noise or vowels into a Synth at times given in seconds. The constructor wraps each function in a
 * lazy AudioClip and files it by name, so it costs little until samples() runs the drawing.
 * Loudness inside a drawing is relative: Synth::Samples() scales the whole mix to the recipe's
 * peak. A drawing must fit the length in its recipe, because a buffer that does not loop drops
 * what falls past its end. The clips are shared with a worker thread that can make them all ahead
 * of use.
 */
#include "platform/audio/SoundLibrary.h"

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/audio/Synth.h"
#include "platform/log/Debug.h"

namespace cs {

namespace {

constexpr int R = SoundLibrary::kSampleRate;

// Equal temperament: twelve steps double the frequency. Note(C5) is 440 * 2^(3/12), about 523 Hz.
float Note(int semitonesFromA4) {
  return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f);
}
// Notes by name in the fourth octave, C4 = -9 from A4.
constexpr int C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2, C5 = 3, E5 = 7, G5 = 10;

void Click(Synth& s) {
  s.Tone(0, 0.04f, 2200, 1400, Wave::Sine, 1, {0.001f, 0.008f, 0, 0.005f});
  s.Noise(0, 0.015f, 0.4f, 4000, 3000, 2, {0.0005f, 0.004f, 0, 0.003f});
}

void BoxPick(Synth& s) {
  s.Tone(0, 0.2f, 190, 120, Wave::Sine, 1, {0.003f, 0.05f, 0, 0.03f});
  s.Noise(0, 0.12f, 0.9f, 900, 400, 1.2f, {0.002f, 0.03f, 0, 0.02f});
}

void Throw(Synth& s) {
  s.Noise(0, 0.38f, 1, 500, 2600, 3, {0.12f, 1.f, 0.6f, 0.15f});
}

void Placing(Synth& s) {
  s.Tone(0, 0.15f, 150, 95, Wave::Sine, 1, {0.002f, 0.04f, 0, 0.02f});
  s.Noise(0, 0.05f, 0.6f, 1800, 900, 1.5f, {0.001f, 0.012f, 0, 0.01f});
  s.Tone(0.005f, 0.05f, 1200, 1000, Wave::Sine, 0.25f, {0.001f, 0.01f, 0, 0.01f});
}

void Delete(Synth& s) {
  s.Tone(0, 0.14f, 620, 420, Wave::Triangle, 1, {0.005f, 0.1f, 0.4f, 0.02f});
  s.Tone(0.12f, 0.18f, 400, 180, Wave::Triangle, 1, {0.005f, 0.1f, 0.3f, 0.04f});
}

void Buy(Synth& s) {
  // Note(E5 + 12) is about 1319 Hz and the second strike, seven semitones up, about 1976 Hz.
  // Ratios slightly off whole numbers make the partials beat like struck metal.
  s.Bell(0, 0.25f, Note(E5 + 12), 0.8f, {1, 2.01f, 3.02f}, 0.12f);
  s.Bell(0.09f, 0.35f, Note(E5 + 19), 0.9f, {1, 2.01f, 3.02f}, 0.18f);
}

void CashNotes(Synth& s) {
  // Four bursts start at 0.03, 0.13, 0.23 and 0.33 s and weaken from 1 to 0.55. The last ends at
  // 0.41 s, inside the half-second clip.
  for (int i = 0; i < 4; ++i)
    s.Noise(0.03f + 0.1f * static_cast<float>(i), 0.08f, 1.f - 0.15f * static_cast<float>(i), 3000,
            5200, 0.8f, {0.004f, 0.03f, 0, 0.02f});
}

void Coins(Synth& s) {
  const float times[] = {0, 0.07f, 0.13f, 0.22f, 0.3f};
  const float pitches[] = {3900, 4700, 4200, 5100, 4400};
  // Uneven starts keep the coins from sounding like a rhythm; the fifth is down to 0.52 of the
  // first.
  for (int i = 0; i < 5; ++i)
    s.Bell(times[i], 0.35f, pitches[i], 1.f - 0.12f * static_cast<float>(i), {1, 1.48f, 2.36f},
           0.09f);
}

void Tapping(Synth& s) {
  s.Noise(0, 0.03f, 1, 2500, 1800, 3, {0.0005f, 0.006f, 0, 0.004f});
  s.Tone(0, 0.03f, 900, 700, Wave::Sine, 0.4f, {0.0005f, 0.008f, 0, 0.004f});
}

void ItemScan(Synth& s) {
  s.Tone(0, 0.16f, 1760, 1760, Wave::Square, 0.7f, {0.002f, 1.f, 1.f, 0.02f});
}

void DoorChime(Synth& s) {
  s.Bell(0, 1.0f, Note(E5), 1, {1, 2.0f, 3.0f, 4.2f}, 0.45f);
  s.Bell(0.45f, 1.1f, Note(C5), 1, {1, 2.0f, 3.0f, 4.2f}, 0.5f);
}

// A small shop bell on its spring: one high ring, quickly damped.
void ShopBell(Synth& s) {
  s.Bell(0, 0.6f, Note(G5 + 12), 1, {1, 2.4f, 3.9f}, 0.5f);
  s.Bell(0.09f, 0.5f, Note(G5 + 12), 0.6f, {1, 2.4f, 3.9f}, 0.4f);
}

void ShopOpen(Synth& s) {
  const int notes[] = {C5, E5, G5, C5 + 12};
  for (int i = 0; i < 4; ++i)
    s.Tone(0.12f * static_cast<float>(i), 0.6f, Note(notes[i]), Note(notes[i]), Wave::Triangle,
           0.8f, {0.005f, 0.25f, 0.1f, 0.1f});
}

void OrderArrival(Synth& s) {
  s.Tone(0, 0.16f, Note(G4 + 12), Note(G4 + 12), Wave::Square, 0.6f, {0.005f, 1, 1, 0.03f});
  s.Tone(0.22f, 0.16f, Note(G4 + 12), Note(G4 + 12), Wave::Square, 0.6f, {0.005f, 1, 1, 0.03f});
  s.Tone(0.44f, 0.4f, Note(C5 + 12), Note(C5 + 12), Wave::Triangle, 0.8f,
         {0.005f, 0.2f, 0.2f, 0.1f});
  s.Noise(0, 0.85f, 0.25f, 120, 90, 1, {0.2f, 1, 1, 0.3f});
}

void LevelComplete(Synth& s) {
  const int run[] = {C4 + 12, E4 + 12, G4 + 12};
  // The three run notes start 0.13 s apart but last 0.2 s, so they overlap. The chord enters at
  // 0.42 s and ends at 1.82 s, just inside the clip's 1.9 s.
  for (int i = 0; i < 3; ++i)
    s.Tone(0.13f * static_cast<float>(i), 0.2f, Note(run[i]), Note(run[i]), Wave::Square, 0.5f,
           {0.005f, 0.1f, 0.5f, 0.04f});
  for (int n : {C5, E5, G5, C5 + 12})
    s.Tone(0.42f, 1.4f, Note(n), Note(n), Wave::Triangle, 0.45f, {0.01f, 0.6f, 0.2f, 0.4f}, 5,
           0.004f);
  s.Bell(0.42f, 1.3f, Note(C5 + 24), 0.4f, {1, 2, 3}, 0.4f);
}

void Angry(Synth& s) {
  s.Voice(0, 0.3f, "ao", 150, 95, 1);
  s.Tone(0, 0.6f, 110, 80, Wave::Saw, 0.25f, {0.02f, 0.3f, 0.3f, 0.1f}, 18, 0.04f);
}

void Approval(Synth& s) {
  s.Voice(0, 0.24f, "um", 190, 260, 1);
}

void Disapproval(Synth& s) {
  s.Voice(0, 0.27f, "uu", 230, 150, 1);
}

// Each customer babbles with their own pitch, pace and vowels.
const char* const kVoicePhrases[SoundLibrary::kCustomerVoices] = {"aeo", "ioa", "oua",
                                                                  "eai", "aoe", "uei"};
// Gives 0.14, 0.16 or 0.18 s a vowel, repeating after three voices.
float VoiceSyllable(int i) {
  return 0.14f + 0.02f * static_cast<float>(i % 3);
}
// The 0.1 s covers the 0.02 s lead-in of CustomerVoice() and a short silence after it. Voice 0 has
// three vowels of 0.14 s, so its clip lasts 0.52 s and its speech ends at 0.44 s.
float VoiceSeconds(int i) {
  return VoiceSyllable(i) * static_cast<float>(std::strlen(kVoicePhrases[i])) + 0.1f;
}
// The index is not checked, so it must lie in 0 to kCustomerVoices - 1. Even voices rise by 15
// percent and odd ones fall: voice 0 goes from 120 to 138 Hz, voice 1 from 210 to 178.5 Hz.
void CustomerVoice(Synth& s, int i) {
  static const float pitches[SoundLibrary::kCustomerVoices] = {120, 210, 145, 250, 100, 180};
  float pitch = pitches[i];
  s.Voice(0.02f, VoiceSyllable(i), kVoicePhrases[i], pitch, pitch * (i % 2 ? 0.85f : 1.15f), 1);
}

void Horn(Synth& s) {
  s.Tone(0, 0.6f, 392, 392, Wave::Square, 0.5f, {0.02f, 1, 1, 0.06f});
  s.Tone(0, 0.6f, 494, 494, Wave::Square, 0.5f, {0.02f, 1, 1, 0.06f});
}

// Shared with the constructor, which sizes the clip as 16 beats, 9.6 s. A length that differs from
// the four bars drawn here would break the loop.
constexpr float kMusicBeat = 0.6f;
void Music(Synth& s) {
  // Four bars at 100 beats a minute over C, A minor, F and G; the buffer wraps so the last
  // notes ring into the first and the loop has no seam.
  const float beat = kMusicBeat;
  const int chords[4][3] = {
      {C4, E4, G4}, {A4 - 12, C4, E4}, {F4 - 12, A4 - 12, C4}, {G4 - 12, B4 - 12, D4}};
  // Each bass root lies an octave below the lowest note of its bar's chord.
  const int roots[4] = {C4 - 12, A4 - 24, F4 - 24, G4 - 24};
  const int melody[16] = {E5, G5, E5,      D4 + 24, C5, E5,      C5,      A4,
                          A4, C5, F4 + 12, A4,      B4, D4 + 12, G4 + 12, B4};
  for (int bar = 0; bar < 4; ++bar) {
    float t0 = static_cast<float>(bar) * 4 * beat;
    for (int n : chords[bar])
      s.Tone(t0, 4 * beat, Note(n), Note(n), Wave::Triangle, 0.16f, {0.15f, 1.5f, 0.5f, 0.3f}, 4,
             0.003f);
    for (int b = 0; b < 4; ++b) {
      float t = t0 + static_cast<float>(b) * beat;
      s.Tone(t, beat * 0.9f, Note(roots[bar]), Note(roots[bar]), Wave::Triangle, 0.5f,
             {0.01f, 0.3f, 0.3f, 0.08f});
      // A thump on the first and third beats, dropping quickly from 120 to 45 Hz; the soft tick
      // after it falls halfway between beats.
      if (b % 2 == 0) s.Tone(t, 0.18f, 120, 45, Wave::Sine, 0.55f, {0.002f, 0.06f, 0, 0.03f});
      s.Noise(t + beat / 2, 0.05f, 0.12f, 6000, 7000, 1.5f, {0.001f, 0.015f, 0, 0.01f});
    }
    for (int k = 0; k < 4; ++k) {
      int n = melody[bar * 4 + k];
      s.Tone(t0 + static_cast<float>(k) * beat, beat * 0.8f, Note(n), Note(n), Wave::Square, 0.12f,
             {0.004f, 0.18f, 0.05f, 0.08f});
    }
  }
}

// A clip whose samples are synthesised when first asked for.
AudioClipRef Lazy(std::string name, float seconds, float peak, bool loop,
                  std::function<void(Synth&)> draw) {
  // Synth sizes its buffer with the same Frames() call, so the length promised here matches what
  // the maker returns. A different rounding would make AudioClip cut or pad the samples.
  return std::make_shared<AudioClip>(std::move(name), R, Synth::Frames(seconds, R),
                                     [seconds, peak, loop, draw = std::move(draw)] {
                                       Synth s(seconds, R, loop);
                                       draw(s);
                                       return s.Samples(peak);
                                     });
}

}  // namespace

SoundLibrary::SoundLibrary() {
  // A plain function pointer is enough here because these drawings capture nothing; the customer
  // voices need a lambda to carry their index.
  struct Recipe {
    const char* name;
    float seconds, peak;
    void (*draw)(Synth&);
  };
  const Recipe recipes[] = {
      {"click", 0.05f, 0.6f, Click},
      {"boxPick", 0.22f, 0.8f, BoxPick},
      {"throw", 0.4f, 0.7f, Throw},
      {"placing", 0.2f, 0.8f, Placing},
      {"delete", 0.32f, 0.7f, Delete},
      {"buy", 0.45f, 0.7f, Buy},
      {"cashNotes", 0.5f, 0.6f, CashNotes},
      {"coins", 0.7f, 0.65f, Coins},
      {"tapping", 0.06f, 0.6f, Tapping},
      {"itemScan", 0.2f, 0.55f, ItemScan},
      {"doorChime", 1.6f, 0.7f, DoorChime},
      {"shopBell", 0.7f, 0.6f, ShopBell},
      {"shopOpen", 1.1f, 0.75f, ShopOpen},
      {"orderArrival", 0.9f, 0.7f, OrderArrival},
      {"levelComplete", 1.9f, 0.75f, LevelComplete},
      {"angry", 0.7f, 0.75f, Angry},
      {"approval", 0.55f, 0.7f, Approval},
      {"disapproval", 0.6f, 0.7f, Disapproval},
      {"horn", 0.7f, 0.65f, Horn},
  };
  for (const Recipe& r : recipes) Put(Lazy(r.name, r.seconds, r.peak, false, r.draw));
  Put(Lazy("music", 16 * kMusicBeat, 0.6f, true, Music));
  // The index is captured by value, since the drawing may run long after this loop has ended.
  for (int i = 0; i < kCustomerVoices; ++i)
    Put(Lazy("customerVoice" + std::to_string(i), VoiceSeconds(i), 0.7f, false,
             [i](Synth& s) { CustomerVoice(s, i); }));
}

// The thread is declared last and so destroyed first: its destructor asks for a stop and joins
// while the map and name list that the worker reads still exist. Moving that member above them
// would break this.
SoundLibrary::~SoundLibrary() = default;

const SoundLibrary& SoundLibrary::Shared() {
  static const SoundLibrary library;
  return library;
}

void SoundLibrary::MakeAllInBackground() const {
  // A thread that has finished but has not been joined still counts as joinable, so this also
  // turns away calls made after the work is done.
  if (maker_.joinable()) return;
  maker_ = std::jthread([this](std::stop_token stop) {
    // The music first: it starts as soon as the store has loaded.
    if (auto music = clips_.find("music"); music != clips_.end()) music->second->samples();
    // The loop meets the music again, but samples() returns at once for a clip already made. A
    // stop request is seen between clips, so shutdown may wait for one synthesis to finish.
    for (const std::string& name : names_) {
      if (stop.stop_requested()) return;
      clips_.at(name)->samples();
    }
  });
}

void SoundLibrary::Put(AudioClipRef clip) {
  names_.push_back(clip->name);
  // The cast alone moves nothing; the pointer is emptied by the assignment, after the key has been
  // read from it. A repeated name would replace the clip in the map yet appear twice in the name
  // list.
  clips_[clip->name] = std::move(clip);
}

bool SoundLibrary::Has(std::string_view name) const {
  return clips_.count(std::string(name)) != 0;
}

AudioClipRef SoundLibrary::Get(std::string_view name) const {
  auto it = clips_.find(std::string(name));
  if (it != clips_.end()) return it->second;
  Debug::LogErrorf("There is no sound called '{}' in the sound library", name);
  return nullptr;
}

std::vector<AudioClipRef> SoundLibrary::customerVoices() const {
  // Index order is kept, so element i is the clip drawn by CustomerVoice() with index i.
  std::vector<AudioClipRef> out;
  for (int i = 0; i < kCustomerVoices; ++i) out.push_back(Get("customerVoice" + std::to_string(i)));
  return out;
}

}  // namespace cs
