// A tiny synthesiser for the game's sounds: buffers, oscillators, noise, envelopes and filters.
// Everything is mono float at kSampleRate; times are seconds, frequencies hertz.
#pragma once

#include "catalogue.h"
#include "draw.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace nz::assetgen::synth {

using Buffer = std::vector<float>;

inline size_t frames(double seconds) { return static_cast<size_t>(seconds * kSampleRate); }
inline double timeOf(size_t i) { return static_cast<double>(i) / kSampleRate; }

inline Buffer silence(double seconds) { return Buffer(frames(seconds), 0.0f); }

// Adds src into dst at a start time, scaled; with wrap the write goes round the end (loops).
inline void mixInto(Buffer& dst, const Buffer& src, double at, double gain = 1.0, bool wrap = false) {
  const size_t start = frames(at);
  for (size_t i = 0; i < src.size(); ++i) {
    size_t j = start + i;
    if (j >= dst.size()) {
      if (!wrap) break;
      j %= dst.size();
    }
    dst[j] += static_cast<float>(src[i] * gain);
  }
}

// Exponential decay with time constant tau, after a linear attack.
inline double env(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// Phase-accumulating oscillator whose frequency may change every sample.
class Osc {
 public:
  double sine(double freq) { return std::sin(2 * kPi * step(freq)); }
  double tri(double freq) {
    const double p = step(freq);
    return 4 * std::fabs(p - 0.5) - 1;
  }
  double saw(double freq) { return 2 * step(freq) - 1; }
  double square(double freq, double duty = 0.5) { return step(freq) < duty ? 1.0 : -1.0; }

 private:
  double step(double freq) {
    const double p = phase_;
    phase_ += freq / kSampleRate;
    phase_ -= std::floor(phase_);
    return p;
  }
  double phase_ = 0;
};

class Noise {
 public:
  explicit Noise(uint64_t seed) : rng_(seed) {}
  double white() { return rng_.uniform() * 2 - 1; }
  double uniform() { return rng_.uniform(); }

 private:
  Rng rng_;
};

// One-pole low-pass and high-pass.
class OnePole {
 public:
  double lowpass(double x, double cutoff) {
    const double a = 1 - std::exp(-2 * kPi * cutoff / kSampleRate);
    y_ += a * (x - y_);
    return y_;
  }
  double highpass(double x, double cutoff) { return x - lowpass(x, cutoff); }

 private:
  double y_ = 0;
};

// Biquad band-pass (constant peak gain) after the well-known cookbook formulas.
class BandPass {
 public:
  double run(double x, double freq, double q) {
    const double w = 2 * kPi * freq / kSampleRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    const double b0 = alpha / a0;
    const double a1 = -2 * std::cos(w) / a0;
    const double a2 = (1 - alpha) / a0;
    const double y = b0 * x - b0 * x2_ - a1 * y1_ - a2 * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

}  // namespace nz::assetgen::synth
