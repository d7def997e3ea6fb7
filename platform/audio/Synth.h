#pragma once
// A small sound synthesiser for the game's clips: tones with harmonics, pitch glides and
// envelopes, filtered noise, and a vowel-like voice. Everything is deterministic, so every run
// makes the same sounds.
#include <cstdint>
#include <string>
#include <vector>

namespace cs {

enum class Wave { Sine, Triangle, Square, Saw };

// Rises linearly over attack, then decays exponentially with the given time constant towards
// sustain; the last `release` seconds fade to silence so no note ends in a click.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.2f;
  float sustain = 0;
  float release = 0.01f;
};

class Synth {
 public:
  // A looping buffer wraps notes that run past its end around to its start.
  Synth(float seconds, int sampleRate, bool loop = false);

  void Tone(float start, float duration, float freqStart, float freqEnd, Wave wave, float amp,
            Envelope env = {}, float vibratoHz = 0, float vibratoDepth = 0);
  // Partials at ratios of the base frequency, each decaying faster the higher it is (bells).
  void Bell(float start, float duration, float freq, float amp, const std::vector<float>& ratios,
            float decay);
  // Noise through a band-pass filter whose centre glides from lowHz to highHz.
  void Noise(float start, float duration, float amp, float centreStart, float centreEnd,
             float resonance, Envelope env = {});
  // A voice saying vowels, one per syllable, at a pitch that follows `pitch` (start to end).
  void Voice(float start, float syllableLength, const std::string& vowels, float pitchStart,
             float pitchEnd, float amp);

  // How many samples a buffer of that many seconds holds.
  static size_t Frames(float seconds, int sampleRate);
  int sampleRate() const { return rate_; }
  // The buffer as 16-bit samples, scaled so the loudest one reaches `peak`.
  std::vector<int16_t> Samples(float peak = 0.8f) const;

 private:
  void Add(long index, float value);
  float Random();
  std::vector<float> buffer_;
  int rate_;
  bool loop_;
  uint32_t seed_ = 0x2545F491u;
};

}  // namespace cs
