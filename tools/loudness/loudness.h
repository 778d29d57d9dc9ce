// How the game's sounds are measured, with libebur128 (EBU R128 / ITU-R BS.1770): a one-shot by its
// loudest 400 ms as it is heard once, a loop by its integrated loudness going round, both with their
// true peak. Mono float samples in -1..1.
#pragma once

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace nz::loudness {

struct Figures {
  double lufs = -70;    // one-shot: momentary maximum; loop: integrated (gated); -70 for silence
  double truePeak = -70;  // dBTP, 4 times oversampled; a loop's seam counts
};

// Below this a sample counts as silence, as the trim of a one-shot's tail and its check take it.
inline constexpr double kSilenceDb = -60;

// Without withPeak the true peak is left at -70, for a quicker loudness alone.
Figures measure(std::span<const float> mono, int sampleRate, bool loop, bool withPeak = true);

// One past the last sample at or above thresholdDb (dBFS); 0 for a sound that never reaches it.
size_t soundEnd(std::span<const float> mono, double thresholdDb = kSilenceDb);

// Mean of the samples: what a DC offset leaves.
double dcOffset(std::span<const float> mono);

struct Decoded {
  std::vector<float> samples;  // mono: a file of more channels is averaged down
  int sampleRate = 0;
  std::string error;  // empty when the file decoded
};

// Decodes a file whole with libsndfile (WAV, Ogg Vorbis...), as the game's mixer plays it.
Decoded decode(const std::filesystem::path& file);

inline double toDb(double linear) { return linear > 0 ? 20 * std::log10(linear) : -200; }

}  // namespace nz::loudness
