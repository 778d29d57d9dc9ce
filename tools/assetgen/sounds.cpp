// Recipes of the game's sound effects: interface clicks and jingles, the zindle hit sounds, the
// explosions and the rain loop. Each recipe is a few oscillators, noise and filters under envelopes.
#include "synth.h"

namespace nz::assetgen {
namespace {
using namespace synth;

// A short wooden tick: a resonant noise click with a falling sine.
Buffer tapsound() {
  Buffer b = silence(0.09);
  Noise n(1);
  BandPass bp;
  Osc o;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double click = bp.run(n.white(), 2600, 3) * env(t, 0.0005, 0.008);
    const double body = o.sine(1500 - 5000 * t) * env(t, 0.001, 0.018);
    b[i] = static_cast<float>(click * 1.6 + body * 0.5);
  }
  return b;
}

// A switch: a high click as it leaves, a lower one as it lands.
Buffer toggle() {
  Buffer b = silence(0.16);
  auto click = [](double freq, uint64_t seed) {
    Buffer c = silence(0.05);
    Noise n(seed);
    BandPass bp;
    Osc o;
    for (size_t i = 0; i < c.size(); ++i) {
      const double t = timeOf(i);
      c[i] = static_cast<float>(bp.run(n.white(), freq, 4) * env(t, 0.0003, 0.006) * 1.5 +
                                o.sine(freq * 0.5) * env(t, 0.0005, 0.012) * 0.3);
    }
    return c;
  };
  mixInto(b, click(3400, 2), 0.0);
  mixInto(b, click(2100, 3), 0.055, 0.9);
  return b;
}

// A bell note: a sine with a little octave and fifth, decaying.
Buffer bell(double freq, double seconds, double tau) {
  Buffer b = silence(seconds);
  Osc a, c, d;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double v = a.sine(freq) + 0.35 * c.sine(freq * 2) * std::exp(-t / (tau * 0.4)) +
                     0.12 * d.sine(freq * 3.01) * std::exp(-t / (tau * 0.25));
    b[i] = static_cast<float>(v * env(t, 0.003, tau));
  }
  return b;
}

// Right guess: a rising major arpeggio ending in a chord and a sparkle.
Buffer win() {
  Buffer b = silence(1.6);
  const double notes[] = {72, 76, 79, 84};
  for (int k = 0; k < 4; ++k) mixInto(b, bell(midi(notes[k]), 1.2, k == 3 ? 0.45 : 0.18), 0.11 * k, 0.5);
  mixInto(b, bell(midi(76), 1.1, 0.4), 0.33, 0.25);
  mixInto(b, bell(midi(79), 1.1, 0.4), 0.33, 0.25);
  Rng rng(7);
  for (int k = 0; k < 9; ++k)
    mixInto(b, bell(midi(96 + std::floor(rng.range(0, 8))), 0.25, 0.05), 0.42 + 0.07 * k, 0.12);
  return b;
}

// Wrong guess: a sad brass "wah wah wah waaah", falling by semitones.
Buffer lose() {
  Buffer b = silence(1.9);
  const double notes[] = {67, 66, 65, 64};
  const double starts[] = {0.0, 0.32, 0.64, 0.96};
  const double lengths[] = {0.28, 0.28, 0.28, 0.9};
  for (int k = 0; k < 4; ++k) {
    Buffer n = silence(lengths[k]);
    Osc o, lfo;
    OnePole lp;
    for (size_t i = 0; i < n.size(); ++i) {
      const double t = timeOf(i);
      const double vib = k == 3 ? 1 + 0.012 * lfo.sine(5.5) * std::min(1.0, t * 3) : 1;
      const double f = midi(notes[k]) * vib * (k == 3 ? 1 - 0.03 * t : 1);
      const double wah = 500 + 1400 * std::sin(kPi * std::min(1.0, t / lengths[k]));
      const double a = std::min(1.0, t / 0.02) * std::min(1.0, (lengths[k] - t) / 0.06);
      n[i] = static_cast<float>(lp.lowpass(o.saw(f), wah) * a);
    }
    mixInto(b, n, starts[k], 0.8);
  }
  return b;
}

// Piston: an air hiss over a dull thud of the rod.
Buffer arrp() {
  Buffer b = silence(0.5);
  Noise n(11);
  OnePole hp, lp;
  Osc o;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double hiss = lp.lowpass(hp.highpass(n.white(), 2500), 7000) * env(t, 0.02, 0.12);
    const double thud = o.sine(90 - 60 * t) * env(t, 0.002, 0.07);
    b[i] = static_cast<float>(hiss * 0.8 + thud);
  }
  return b;
}

// Metal: inharmonic ringing partials of a struck steel part, with a bright strike.
Buffer metal() {
  Buffer b = silence(0.8);
  const double f[] = {523, 1247, 2011, 2873, 3960, 5150};
  const double tau[] = {0.28, 0.22, 0.16, 0.12, 0.08, 0.05};
  const double amp[] = {0.5, 0.45, 0.35, 0.3, 0.2, 0.15};
  Osc o[6];
  Noise n(13);
  OnePole hp;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    double v = hp.highpass(n.white(), 3000) * env(t, 0.0003, 0.004) * 0.8;
    for (int k = 0; k < 6; ++k) v += amp[k] * o[k].sine(f[k]) * env(t, 0.0008, tau[k]);
    b[i] = static_cast<float>(v);
  }
  return b;
}

// Plastic: a hollow bonk with a quick downward pitch.
Buffer plastic() {
  Buffer b = silence(0.28);
  Osc o, o2;
  Noise n(17);
  BandPass bp;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double f = 330 + 260 * std::exp(-t / 0.015);
    const double v = o.sine(f) * env(t, 0.001, 0.06) + 0.3 * o2.tri(f * 2.3) * env(t, 0.001, 0.025) +
                     bp.run(n.white(), 1100, 5) * env(t, 0.0005, 0.01) * 1.2;
    b[i] = static_cast<float>(v);
  }
  return b;
}

// Rope: a creak of the fibres followed by a short rip.
Buffer tear() {
  Buffer b = silence(0.55);
  Noise n(19);
  BandPass bp;
  Osc creak, mod;
  OnePole lp;
  double grain = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    if (n.uniform() < 0.004 + 0.02 * std::min(1.0, t / 0.25)) grain = 1;
    grain *= 0.996;
    const double rip = bp.run(n.white(), 1800 + 2500 * t, 1.2) * grain * env(t - 0.12, 0.05, 0.15);
    const double c = lp.lowpass(creak.saw(140 + 40 * mod.sine(23)), 900) * env(t, 0.02, 0.1);
    b[i] = static_cast<float>(rip * 1.4 + c * 0.5);
  }
  return b;
}

// Sonar: a clean ping with two fading echoes.
Buffer sonar() {
  Buffer ping = silence(0.5);
  Osc o, o2;
  for (size_t i = 0; i < ping.size(); ++i) {
    const double t = timeOf(i);
    ping[i] = static_cast<float>((o.sine(1250) + 0.15 * o2.sine(2500)) * env(t, 0.004, 0.12));
  }
  Buffer b = silence(1.3);
  mixInto(b, ping, 0.0);
  mixInto(b, ping, 0.28, 0.35);
  mixInto(b, ping, 0.56, 0.12);
  return b;
}

// A bright two-tone bleep of a soft square wave.
Buffer beepMeta() {
  Buffer b = silence(0.2);
  Osc o;
  OnePole lp;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double f = t < 0.065 ? 988 : 1480;
    b[i] = static_cast<float>(lp.lowpass(o.square(f), 3500) * env(t, 0.002, 0.07) * 0.6);
  }
  return b;
}

// A pure sine bloop gliding upwards.
Buffer beepPure() {
  Buffer b = silence(0.22);
  Osc o;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    b[i] = static_cast<float>(o.sine(620 + 500 * std::min(1.0, t / 0.08)) * env(t, 0.004, 0.06));
  }
  return b;
}

// A bell-like FM blip: the modulation fades faster than the tone.
Buffer beepFm() {
  Buffer b = silence(0.55);
  Osc mod;
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double index = 3.5 * std::exp(-t / 0.06);
    const double fc = 780;
    phase += fc / kSampleRate;
    const double v = std::sin(2 * kPi * phase + index * mod.sine(fc * 1.41));
    b[i] = static_cast<float>(v * env(t, 0.002, 0.13));
  }
  return b;
}

// Wood: a knock on a hollow board, three short resonances struck by a click.
Buffer wood() {
  Buffer b = silence(0.3);
  Noise n(23);
  BandPass r1, r2, r3;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double x = n.white() * env(t, 0.0003, 0.003);
    const double v = r1.run(x, 380, 12) * 3 + r2.run(x, 830, 14) * 2 + r3.run(x, 1570, 16) * 1.2;
    b[i] = static_cast<float>(v);
  }
  return b;
}

// A quack: a buzzy nasal tone through two vowel resonances, pitch rising then falling.
Buffer duck() {
  Buffer b = silence(0.3);
  Osc o;
  BandPass f1, f2, f3;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double pitch = 260 + 90 * std::sin(kPi * std::min(1.0, t / 0.22)) - 60 * t;
    const double src = o.saw(pitch);
    const double open = std::min(1.0, t / 0.03);
    const double v = f1.run(src, 750 + 250 * open, 6) * 1.4 + f2.run(src, 1300, 8) * 1.0 + f3.run(src, 2600, 10) * 0.5;
    const double a = std::min(1.0, t / 0.015) * std::max(0.0, 1 - std::pow(t / 0.26, 3));
    b[i] = static_cast<float>(v * a);
  }
  return b;
}

// A blast: falling filtered noise, crackle and a low boom.
Buffer blast(double seconds, double boomHz, uint64_t seed) {
  Buffer b = silence(seconds);
  Noise n(seed);
  OnePole lp, lp2;
  Osc boom;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double cutoff = 150 + 5000 * std::exp(-t / 0.12);
    const double rumble = lp2.lowpass(lp.lowpass(n.white(), cutoff), cutoff * 1.5) * env(t, 0.004, seconds * 0.3);
    const double crackle = (n.uniform() < 0.002 * std::exp(-t / 0.4)) ? n.white() * 0.8 : 0.0;
    const double low = boom.sine(boomHz * (1 + 1.5 * std::exp(-t / 0.05))) * env(t, 0.003, seconds * 0.22);
    b[i] = static_cast<float>(rumble * 2.2 + crackle + low * 0.9);
  }
  return b;
}
Buffer explosion() { return blast(1.3, 52, 29); }
Buffer explosion1() { return blast(1.8, 40, 31); }

// Fabric: a soft thump of cloth with a short rustle.
Buffer fabric() {
  Buffer b = silence(0.32);
  Noise n(37);
  OnePole lp, hp, lp2;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double thump = lp.lowpass(n.white(), 500) * env(t, 0.004, 0.04) * 3;
    const double rustle = lp2.lowpass(hp.highpass(n.white(), 2500), 6000) * env(t, 0.01, 0.07) *
                          (0.6 + 0.4 * std::sin(t * 2 * kPi * 31));
    b[i] = static_cast<float>(thump + rustle * 0.5);
  }
  return b;
}

// Rain: a steady wash of filtered noise with drops pattering on top. The wash is rendered twice
// round the loop so its filters are settled when the kept second pass starts.
Buffer rain() {
  const double seconds = 6;
  Buffer b = silence(seconds);
  Noise n(41);
  std::vector<double> white(b.size());
  for (double& w : white) w = n.white();
  OnePole lp, lp2, hp;
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < b.size(); ++i) {
      const double v = lp2.lowpass(hp.highpass(lp.lowpass(white[i], 3200), 300), 5000);
      if (pass == 1) b[i] = static_cast<float>(v * 0.9);
    }
  Rng rng(43);
  for (int k = 0; k < static_cast<int>(seconds * 45); ++k) {
    Buffer drop = silence(0.03);
    BandPass bp;
    Noise dn(100 + static_cast<uint64_t>(k));
    const double f = rng.range(1800, 6000);
    for (size_t i = 0; i < drop.size(); ++i)
      drop[i] = static_cast<float>(bp.run(dn.white(), f, 6) * env(timeOf(i), 0.0005, 0.004));
    mixInto(b, drop, rng.range(0, seconds), rng.range(0.3, 1.2), true);
  }
  return b;
}

}  // namespace

void addEffectSounds(std::vector<SoundRecipe>& out) {
  constexpr MixRole ui = MixRole::interface;
  // The clicks are short and sharp: a step under the jingles.
  out.push_back({.stem = "tapsound", .make = tapsound, .role = ui, .levelOffset = -1});
  out.push_back({.stem = "toggle", .make = toggle, .role = ui, .levelOffset = -1});
  out.push_back({.stem = "win", .make = win, .role = ui});
  // A wrong guess is told, not shouted: a step under the win.
  out.push_back({.stem = "lose", .make = lose, .role = ui, .levelOffset = -1});
  out.push_back({.stem = "arrp", .make = arrp});
  out.push_back({.stem = "metal", .make = metal});
  out.push_back({.stem = "plastic", .make = plastic});
  out.push_back({.stem = "tear", .make = tear});
  out.push_back({.stem = "sonar", .make = sonar});
  out.push_back({.stem = "beep_meta", .make = beepMeta});
  out.push_back({.stem = "beep_pure", .make = beepPure});
  out.push_back({.stem = "beep_fm", .make = beepFm});
  // A 60 ms knock reads quieter over the 400 ms of the measure than it is heard, and its click
  // would need hard limiting to read as loud as the rest.
  out.push_back({.stem = "wood", .make = wood, .levelOffset = -1});
  out.push_back({.stem = "duck", .make = duck});
  out.push_back({.stem = "explosion", .make = explosion});
  out.push_back({.stem = "fabric", .make = fabric, .dcBlock = true});
  out.push_back({.stem = "rain", .loop = true, .make = rain, .role = MixRole::bed});
  out.push_back({.fileName = "explosion1.wav", .make = explosion1});
}

}  // namespace nz::assetgen
