// The measures of loudness.h on libebur128 and libsndfile.
#include "tools/loudness/loudness.h"

#include <ebur128.h>
#include <sndfile.h>

#include <algorithm>
#include <memory>

namespace nz::loudness {
namespace {

// ebur128_destroy wants the address of the pointer so that it can null it; the by-value parameter
// supplies one.
struct StateDeleter {
  void operator()(ebur128_state* st) const { ebur128_destroy(&st); }
};
using State = std::unique_ptr<ebur128_state, StateDeleter>;

struct FileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

// Silence measures as minus infinity, which std::max alone would floor but a NaN might slip
// through, so both take the isfinite branch to -70; a finite -83 is raised to -70 too.
double lufsOrFloor(double v) { return std::isfinite(v) ? std::max(v, -70.0) : -70.0; }

}  // namespace

Figures measure(std::span<const float> mono, int sampleRate, bool loop, bool withPeak) {
  Figures out;
  if (mono.empty() || sampleRate <= 0) return out;
  const int mode = EBUR128_MODE_M | EBUR128_MODE_I | (withPeak ? EBUR128_MODE_TRUE_PEAK : 0);
  State st(ebur128_init(1, static_cast<unsigned long>(sampleRate), mode));
  if (!st) return out;
  // At 48000 Hz this is 480 frames; the last block of a part may be shorter.
  const size_t step = static_cast<size_t>(sampleRate) / 100;  // momentary loudness every 10 ms
  double loudest = -HUGE_VAL;
  auto feed = [&](std::span<const float> part) {
    for (size_t at = 0; at < part.size(); at += step) {
      const size_t n = std::min(step, part.size() - at);
      ebur128_add_frames_float(st.get(), part.data() + at, n);
      double m = -HUGE_VAL;
      if (ebur128_loudness_momentary(st.get(), &m) == EBUR128_SUCCESS) loudest = std::max(loudest, m);
    }
  };
  if (loop) {
    // Round twice: the gate and the filters see the loop as it plays, and the seam's peak counts.
    feed(mono);
    feed(mono);
    double i = -HUGE_VAL;
    ebur128_loudness_global(st.get(), &i);
    out.lufs = lufsOrFloor(i);
  } else {
    // Then 400 ms of silence, so every window that holds part of the sound is seen.
    feed(mono);
    // Two fifths of a second: 19200 zeros at 48000 Hz, the length of one momentary window.
    const std::vector<float> tail(static_cast<size_t>(sampleRate) * 2 / 5, 0.0f);
    feed(tail);
    out.lufs = lufsOrFloor(loudest);
  }
  double peak = 0;
  if (withPeak) ebur128_true_peak(st.get(), 0, &peak);
  // Without withPeak, peak is still 0, which toDb turns into -200 and the floor into -70.
  out.truePeak = std::max(toDb(peak), -70.0);
  return out;
}

size_t soundEnd(std::span<const float> mono, double thresholdDb) {
  // Decibels to linear amplitude: -60 gives 0.001.
  const float threshold = static_cast<float>(std::pow(10.0, thresholdDb / 20));
  // i runs one ahead of the index, so the unsigned counter can stop at 0 and i is already the
  // length to keep.
  for (size_t i = mono.size(); i > 0; --i)
    if (std::fabs(mono[i - 1]) >= threshold) return i;
  return 0;
}

double dcOffset(std::span<const float> mono) {
  if (mono.empty()) return 0;
  double sum = 0;
  for (float v : mono) sum += v;
  return sum / static_cast<double>(mono.size());
}

Decoded decode(const std::filesystem::path& file) {
  Decoded out;
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, FileCloser> f(sf_open(file.c_str(), SFM_READ, &info));
  if (!f) {
    // With no handle after a failed open, libsndfile reports the latest open error through a null
    // argument.
    out.error = file.string() + ": " + sf_strerror(nullptr);
    return out;
  }
  out.sampleRate = info.samplerate;
  const size_t channels = static_cast<size_t>(std::max(info.channels, 1));
  std::vector<float> buf(4096 * channels);
  // Counts are in frames, hence a buffer of 4096 times the channels.
  for (sf_count_t got; (got = sf_readf_float(f.get(), buf.data(), 4096)) > 0;) {
    for (sf_count_t i = 0; i < got; ++i) {
      float sum = 0;
      // Interleaved samples of one frame: stereo 0.5 and -0.1 average to 0.2.
      for (size_t c = 0; c < channels; ++c) sum += buf[static_cast<size_t>(i) * channels + c];
      out.samples.push_back(sum / static_cast<float>(channels));
    }
  }
  return out;
}

}  // namespace nz::loudness
