// The two music loops: the menu's cheerful tune ("backgroundsound") and the calm level loop
// ("levelsound"). Notes are written round a circular buffer, so every tail wraps into the start and
// the loop has no seam.
#include "synth.h"

namespace nz::assetgen {
namespace {
using namespace synth;

struct Note {
  double beat;    // start, in beats from the loop's start
  double pitch;   // MIDI note
  double length;  // beats
};

// A plucked lead: triangle with a sine an octave up, quick attack, ringing decay.
Buffer pluck(double freq, double seconds) {
  Buffer b = silence(seconds + 0.6);
  Osc a, c;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double release = t > seconds ? std::exp(-(t - seconds) / 0.08) : 1.0;
    const double v = a.tri(freq) * 0.8 + c.sine(freq * 2) * 0.25 * std::exp(-t / 0.1);
    b[i] = static_cast<float>(v * env(t, 0.004, 0.35) * release);
  }
  return b;
}

// A marimba-like bar: a sine with a fast-fading fourth harmonic.
Buffer marimba(double freq, double tau) {
  Buffer b = silence(tau * 6);
  Osc a, c;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    b[i] = static_cast<float>((a.sine(freq) + 0.3 * c.sine(freq * 4) * std::exp(-t / 0.03)) * env(t, 0.002, tau));
  }
  return b;
}

Buffer bass(double freq, double seconds) {
  Buffer b = silence(seconds + 0.3);
  Osc a, c;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double release = t > seconds ? std::exp(-(t - seconds) / 0.05) : 1.0;
    const double v = std::tanh(1.5 * (a.sine(freq) + 0.3 * c.tri(freq * 2)));
    b[i] = static_cast<float>(v * env(t, 0.006, 0.5) * release);
  }
  return b;
}

Buffer kick() {
  Buffer b = silence(0.3);
  Osc o;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    b[i] = static_cast<float>(o.sine(45 + 90 * std::exp(-t / 0.03)) * env(t, 0.002, 0.07));
  }
  return b;
}

Buffer clap(uint64_t seed) {
  Buffer b = silence(0.2);
  Noise n(seed);
  BandPass bp;
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(bp.run(n.white(), 1600, 1.5) * env(timeOf(i), 0.002, 0.04));
  return b;
}

Buffer hat(uint64_t seed) {
  Buffer b = silence(0.06);
  Noise n(seed);
  OnePole hp;
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(hp.highpass(n.white(), 7000) * env(timeOf(i), 0.001, 0.012));
  return b;
}

// Menu music: 12 bars of C, G, Am, F at 120 beats a minute, 24 s.
Buffer backgroundsound() {
  const double beat = 0.5;
  const int bars = 12;
  Buffer b = silence(bars * 4 * beat);
  const double roots[4] = {48, 43, 45, 41};  // C3 G2 A2 F2
  const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
  const Note melody[] = {
      {0, 76, 1}, {1, 79, 1}, {2, 84, 1}, {3, 79, 1},               // C
      {4, 74, 1}, {5, 79, 1}, {6, 83, 1}, {7, 81, 1},               // G
      {8, 72, 1}, {9, 76, 1}, {10, 81, 1}, {11, 79, 1},             // Am
      {12, 81, 2}, {14, 77, 1}, {15, 79, 1},                        // F
      {16, 76, .5}, {16.5, 79, .5}, {17, 76, .5}, {17.5, 79, .5}, {18, 84, 2},
      {20, 83, 1}, {21, 81, 1}, {22, 79, 1}, {23, 74, 1},
      {24, 84, 1}, {25, 83, 1}, {26, 81, 1}, {27, 76, 1},
      {28, 77, 1}, {29, 81, 1}, {30, 79, 2},
      {32, 79, 2}, {34, 76, 2},
      {36, 74, 1}, {37, 79, 1}, {38, 83, 2},
      {40, 81, 1}, {41, 79, 1}, {42, 76, 1}, {43, 74, 1},
      {44, 72, 3},
  };
  for (const Note& n : melody) mixInto(b, pluck(midi(n.pitch), n.length * beat * 0.9), n.beat * beat, 0.34, true);
  for (int bar = 0; bar < bars; ++bar) {
    const int c = bar % 4;
    const double t0 = bar * 4 * beat;
    mixInto(b, bass(midi(roots[c]), beat * 1.6), t0, 0.42, true);
    mixInto(b, bass(midi(roots[c]), beat * 0.8), t0 + 2 * beat, 0.36, true);
    mixInto(b, bass(midi(roots[c] + 7), beat * 0.4), t0 + 3.5 * beat, 0.3, true);
    for (int e = 0; e < 8; ++e) {
      const int tone = chords[c][(e % 4 == 3) ? 1 : e % 3];
      mixInto(b, marimba(midi(tone), 0.12), t0 + e * beat / 2, e % 2 ? 0.09 : 0.12, true);
    }
    for (int q = 0; q < 4; ++q) {
      if (q % 2 == 0) mixInto(b, kick(), t0 + q * beat, 0.5, true);
      else mixInto(b, clap(static_cast<uint64_t>(bar * 4 + q)), t0 + q * beat, 0.16, true);
      mixInto(b, hat(static_cast<uint64_t>(1000 + bar * 4 + q)), t0 + (q + 0.5) * beat, 0.08, true);
    }
  }
  return b;
}

// Level music: 8 bars of soft marimba arpeggios over Am, F, C, G at 90 beats a minute, about 21 s.
Buffer levelsound() {
  const double beat = 60.0 / 90.0;
  const int bars = 8;
  Buffer b = silence(bars * 4 * beat);
  const int chords[4][4] = {{57, 60, 64, 69}, {53, 57, 60, 65}, {48, 55, 60, 64}, {55, 59, 62, 67}};
  const double roots[4] = {45, 41, 48, 43};
  const int pattern[8] = {0, 2, 1, 3, 2, 1, 3, 2};
  for (int bar = 0; bar < bars; ++bar) {
    const int c = bar % 4;
    const double t0 = bar * 4 * beat;
    for (int e = 0; e < 8; ++e)
      mixInto(b, marimba(midi(chords[c][pattern[e]] + 12), 0.22), t0 + e * beat / 2, e == 0 ? 0.3 : 0.22, true);
    mixInto(b, bass(midi(roots[c]), beat * 3), t0, 0.3, true);
  }
  return b;
}

}  // namespace

void addMusic(std::vector<SoundRecipe>& out) {
  out.push_back({.stem = "backgroundsound", .loop = true, .make = backgroundsound, .role = MixRole::music, .dcBlock = true});
  out.push_back({.stem = "levelsound", .loop = true, .make = levelsound, .role = MixRole::music, .dcBlock = true});
}

}  // namespace nz::assetgen
