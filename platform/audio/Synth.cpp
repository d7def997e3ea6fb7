/*
 * Draws sounds into a float buffer and turns the result into 16-bit samples. Tone, Noise and Voice
 * each walk their time span sample by sample, shape a source with an envelope or filters, and mix
 * it in through Add(), so layers may overlap and come in any order. Bell is a stack of sine tones.
 * Samples() comes last: it scales the loudest point of the mix to the wanted peak, so amplitudes
 * matter only relative to one another.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace cs {

namespace {
constexpr float kTau = 6.28318530718f;

// Multiplies three curves: a linear attack, an exponential fall towards the sustain level, and a
// linear release that ends at the sound's duration. With attack 0.01, decay 0.1 and sustain 0.5,
// the level at 0.11 s is 0.5 + 0.5 / e, about 0.68. A decay of zero holds full level and ignores
// sustain.
float EnvelopeAt(const Envelope& e, float t, float duration) {
  float a = e.attack > 0 ? std::min(1.f, t / e.attack) : 1.f;
  float after = std::max(0.f, t - e.attack);
  float level = e.decay > 0 ? e.sustain + (1 - e.sustain) * std::exp(-after / e.decay) : 1.f;
  float tail = duration - t;
  float r = e.release > 0 ? std::clamp(tail / e.release, 0.f, 1.f) : 1.f;
  return a * level * r;
}

float WaveAt(Wave w, float phase, float freq, float rate) {
  // A few harmonics below the Nyquist frequency instead of hard edges, so nothing aliases. The
  // harmonics come from one sine and cosine by the angle-sum recurrence
  // sin((k + 1)x) = 2 cos(x) sin(kx) - sin((k - 1)x), far cheaper than a sine each.
  if (w == Wave::Sine) return std::sin(phase);
  // At 22050 Hz a 1760 Hz tone gets 9922 / 1760, so 5 harmonics; tones below about 827 Hz reach
  // the limit of 12.
  int maxHarmonic = std::max(1, std::min(12, static_cast<int>(rate * 0.45f / std::max(freq, 1.f))));
  const float s1 = std::sin(phase), twoCos = 2 * std::cos(phase);
  float prev = 0, cur = s1;  // sin((k - 1)x), sin(kx)
  float sum = 0;
  for (int k = 1; k <= maxHarmonic; ++k) {
    const float fk = static_cast<float>(k);
    switch (w) {
      case Wave::Triangle:
        // Odd harmonics with alternating signs: plus for 1, minus for 3, plus for 5.
        if (k % 2) sum += ((k / 2) % 2 ? -1.f : 1.f) * cur / (fk * fk);
        break;
      case Wave::Square:
        if (k % 2) sum += cur / fk;
        break;
      default:
        sum += cur / fk;
        break;
    }
    float next = twoCos * cur - prev;
    prev = cur;
    cur = next;
  }
  // Evens out the peaks of the shapes; a full triangle series sums to about 1.23, and 0.81 brings
  // that to 1.
  switch (w) {
    case Wave::Triangle:
      return sum * 0.81f;
    case Wave::Square:
      return sum * 1.1f;
    default:
      return sum * 0.6f;
  }
}

// Chamberlin state-variable filter: cheap, and its centre can move every sample. It rings out of
// control once its tuning factor nears 2 - damping, so the centre stays below a sixth of the rate.
struct Svf {
  float low = 0, band = 0;
  float Run(float in, float centre, float rate, float damping) {
    // At 22050 Hz the centre stops at about 3392 Hz, which holds f to 0.93 or less. A higher
    // centre is accepted but tuned to that limit.
    float f = 2 * std::sin(3.14159265f * std::min(centre, rate / 6.5f) / rate);
    low += f * band;
    float high = in - low - damping * band;
    band += f * high;
    return band;
  }
};

struct Formants {
  float f1, f2, f3;
};
Formants VowelFormants(char v) {
  switch (v) {
    case 'a':
      return {800, 1200, 2500};
    case 'e':
      return {450, 1900, 2550};
    case 'i':
      return {300, 2250, 3000};
    case 'o':
      return {480, 850, 2450};
    case 'u':
      return {330, 750, 2300};
    default:
      return {550, 1500, 2500};  // a neutral "uh"
  }
}
}  // namespace

Synth::Synth(float seconds, int sampleRate, bool loop)
    : buffer_(Frames(seconds, sampleRate)), rate_(sampleRate), loop_(loop) {}

float Synth::Random() {
  // A xorshift step; a zero seed would stay zero for good. The low 24 bits are mapped to -1 up to
  // just below 1.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ & 0xffffff) / 8388608.f - 1.f;
}

void Synth::Add(long i, float v) {
  long n = static_cast<long>(buffer_.size());
  // The double modulo also wraps negative positions: with 100 frames, 105 lands on 5 and -3 on 97.
  // Frames() gives at least one frame, so n is not zero.
  if (loop_) i = ((i % n) + n) % n;
  if (i >= 0 && i < n) buffer_[static_cast<size_t>(i)] += v;
}

void Synth::Tone(float start, float duration, float f0, float f1, Wave wave, float amp,
                 Envelope env, float vibHz, float vibDepth) {
  float rate = static_cast<float>(rate_);
  long first = std::lround(start * rate);
  long count = std::lround(duration * rate);
  // The glide in octaves, which needs both frequencies above zero. From 2200 to 1400 Hz the
  // midpoint is about 1755 Hz, not 1800.
  const float glide = std::log2(f1 / f0);
  float phase = 0;
  for (long k = 0; k < count; ++k) {
    float t = static_cast<float>(k) / rate;
    float u = duration > 0 ? t / duration : 0;
    // Glide geometrically, as pitch is heard.
    float f = glide != 0 ? f0 * std::exp2(glide * u) : f0;
    if (vibDepth > 0) f *= 1 + vibDepth * std::sin(kTau * vibHz * t);
    // The phase is accumulated rather than computed from t, so a moving pitch causes no jumps.
    // Taking off 64 whole turns leaves the wave unchanged and keeps the float precise.
    phase += kTau * f / rate;
    if (phase > kTau * 64) phase -= kTau * 64;
    Add(first + k, amp * EnvelopeAt(env, t, duration) * WaveAt(wave, phase, f, rate));
  }
}

void Synth::Bell(float start, float duration, float freq, float amp,
                 const std::vector<float>& ratios, float decay) {
  for (size_t i = 0; i < ratios.size(); ++i) {
    // Higher partials are quieter and die sooner: with a decay of 0.45, the first three get 0.45,
    // 0.25 and about 0.17 s.
    float partialAmp = amp / static_cast<float>(1 + i);
    Envelope env{0.002f, decay / (1 + static_cast<float>(i) * 0.8f), 0, 0.05f};
    Tone(start, duration, freq * ratios[i], freq * ratios[i], Wave::Sine, partialAmp, env);
  }
}

void Synth::Noise(float start, float duration, float amp, float c0, float c1, float resonance,
                  Envelope env) {
  float rate = static_cast<float>(rate_);
  long first = std::lround(start * rate);
  long count = std::lround(duration * rate);
  Svf filter;
  // More resonance means less damping and a narrower band: 3 gives 0.33. The clamps keep the
  // divisor off zero and the damping within 0.05 to 2.
  float damping = std::clamp(1.f / std::max(resonance, 0.1f), 0.05f, 2.f);
  for (long k = 0; k < count; ++k) {
    float t = static_cast<float>(k) / rate;
    float u = duration > 0 ? t / duration : 0;
    float centre = c0 * std::pow(c1 / c0, u);
    float v = filter.Run(Random(), centre, rate, damping);
    Add(first + k, amp * EnvelopeAt(env, t, duration) * v);
  }
}

void Synth::Voice(float start, float syll, const std::string& vowels, float p0, float p1,
                  float amp) {
  float rate = static_cast<float>(rate_);
  float duration = syll * static_cast<float>(vowels.size());
  long first = std::lround(start * rate);
  long count = std::lround(duration * rate);
  Svf a, b, c;
  float phase = 0;
  for (long k = 0; k < count; ++k) {
    float t = static_cast<float>(k) / rate;
    float u = duration > 0 ? t / duration : 0;
    // The cap stops rounding at the very end from indexing past the last vowel. An empty string
    // gives a duration of zero, so the loop does not run and the size minus one is not evaluated.
    size_t s = std::min(vowels.size() - 1, static_cast<size_t>(t / syll));
    float inSyll = (t - static_cast<float>(s) * syll) / syll;
    // Glide the formants into the next vowel over the syllable's last quarter.
    Formants f = VowelFormants(vowels[s]);
    if (s + 1 < vowels.size() && inSyll > 0.75f) {
      Formants g = VowelFormants(vowels[s + 1]);
      float m = (inSyll - 0.75f) / 0.25f;
      f = {f.f1 + (g.f1 - f.f1) * m, f.f2 + (g.f2 - f.f2) * m, f.f3 + (g.f3 - f.f3) * m};
    }
    float pitch = p0 * std::pow(p1 / p0, u) * (1 + 0.02f * std::sin(kTau * 5.5f * t));
    phase += kTau * pitch / rate;
    if (phase > kTau * 64) phase -= kTau * 64;
    float source = WaveAt(Wave::Saw, phase, pitch, rate) + 0.05f * Random();
    // Three band-pass filters side by side, one for each formant, turn the buzzing source into a
    // vowel.
    float voiced = a.Run(source, f.f1, rate, 0.25f) + 0.6f * b.Run(source, f.f2, rate, 0.2f) +
                   0.3f * c.Run(source, f.f3, rate, 0.2f);
    // Each syllable swells and fades, with a short gap like a consonant between them.
    float shape = std::sin(3.14159265f * std::clamp(inSyll * 1.1f, 0.f, 1.f));
    Add(first + k, amp * shape * voiced);
  }
}

size_t Synth::Frames(float seconds, int sampleRate) {
  // Fractions are dropped, so 0.05 s at 22050 Hz is 1102 frames.
  return static_cast<size_t>(std::max(1.f, seconds * static_cast<float>(sampleRate)));
}

std::vector<int16_t> Synth::Samples(float peak) const {
  float loudest = 0;
  for (float v : buffer_)
    if (std::isfinite(v)) loudest = std::max(loudest, std::fabs(v));
  // A silent buffer gets a gain of zero instead of a division by almost nothing. With a peak of
  // 0.6 the loudest sample becomes about 19660; values that are not finite are left out of the
  // search and written as zero.
  float gain = loudest > 1e-9f ? peak / loudest : 0;
  std::vector<int16_t> out(buffer_.size());
  for (size_t i = 0; i < buffer_.size(); ++i)
    out[i] =
        std::isfinite(buffer_[i])
            ? static_cast<int16_t>(std::lround(std::clamp(buffer_[i] * gain, -1.f, 1.f) * 32767.f))
            : int16_t{0};
  return out;
}

}  // namespace cs
