// Mastering of the synthesised sounds: each is set to the loudness of its part of the mix (not to a
// common peak), kept under a true-peak ceiling, cleared of DC where its lows carry one, and, when it
// is a one-shot, cut where its sound ends so the channel it plays on is free again.
#pragma once

#include "catalogue.h"

#include <vector>

namespace nz::assetgen {

// Loudness of each part of the mix, LUFS as tools/loudness measures it: a one-shot by its loudest
// 400 ms, a loop by its integrated loudness. Strikes and jingles share one level; the bed sits 8 LU
// under it. The music is played at a tenth of full volume (-20 dB), so it is mastered loud, to sit
// 11.5 LU under the strikes there. The level leaves the peakiest strikes (a 60 ms knock, a click)
// little to limit under the ceiling.
double mixLevel(MixRole role);

// The highest sample a mastered sound keeps before encoding, dBFS; the encoded file's true peak
// stays under -1 dBTP.
inline constexpr double kSampleCeilingDb = -2.0;

// A one-shot keeps this much of its tail once it is under -60 dBFS, faded to zero.
inline constexpr double kTailSeconds = 0.005;

// Level, compression (music), peak limit, DC block and tail trim, with the limiter's ceiling given.
std::vector<float> master(const SoundRecipe& recipe, std::vector<float> s, double ceilingDb = kSampleCeilingDb);

}  // namespace nz::assetgen
