// The mastering chain of mastering.h. Every stage that has memory (filter, compressor, limiter) runs
// over a loop three times round and keeps the middle round, so what leaves the end of the loop
// carries on into its start and the seam stays seamless.
#include "mastering.h"

#include "tools/loudness/loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <numbers>

namespace nz::assetgen {
namespace {

using Buffer = std::vector<float>;

double fromDb(double db) { return std::pow(10.0, db / 20); }

void circular(Buffer& s, bool loop, const std::function<void(Buffer&)>& stage) {
  if (!loop) {
    stage(s);
    return;
  }
  const size_t n = s.size();
  Buffer round;
  round.reserve(3 * n);
  for (int k = 0; k < 3; ++k) round.insert(round.end(), s.begin(), s.end());
  stage(round);
  std::copy(round.begin() + static_cast<ptrdiff_t>(n), round.begin() + static_cast<ptrdiff_t>(2 * n), s.begin());
}

// Second-order Butterworth high-pass at 20 Hz: takes out the offset and the sub-sonic drift,
// leaves a 40 Hz boom within 0.3 dB.
void dcBlock(Buffer& s) {
  const double w = 2 * std::numbers::pi * 20.0 / kSampleRate;
  const double alpha = std::sin(w) / (2 * std::sqrt(0.5));
  const double a0 = 1 + alpha;
  const double b0 = (1 + std::cos(w)) / 2 / a0, b1 = -(1 + std::cos(w)) / a0, b2 = b0;
  const double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float& v : s) {
    const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = v;
    y2 = y1;
    y1 = y;
    v = static_cast<float>(y);
  }
}

// Gentle feed-forward compression: 2:1 over a 6 dB soft knee, on the signal's RMS level (5 ms
// attack, 150 ms release), so the music's loud bars come down without pumping.
void compress(Buffer& s, double thresholdDb) {
  constexpr double ratio = 2, knee = 6;
  const double attack = 1 - std::exp(-1.0 / (0.005 * kSampleRate));
  const double release = 1 - std::exp(-1.0 / (0.150 * kSampleRate));
  double power = 0;
  for (float& v : s) {
    const double p = double{v} * v;
    power += (p > power ? attack : release) * (p - power);
    const double level = 10 * std::log10(2 * power + 1e-12);  // a sine's RMS reads as its level
    const double over = level - thresholdDb;
    double cut = 0;
    if (over >= knee / 2) cut = over * (1 - 1 / ratio);
    else if (over > -knee / 2) cut = (1 - 1 / ratio) * (over + knee / 2) * (over + knee / 2) / (2 * knee);
    v = static_cast<float>(v * fromDb(-cut));
  }
}

// Look-ahead peak limiter: the gain reaches what a peak needs over the 1.5 ms before it (a moving
// average of the look-ahead minimum, so it never overshoots) and recovers over releaseSeconds.
void limit(Buffer& s, double ceilingDb, double releaseSeconds) {
  const size_t look = static_cast<size_t>(0.0015 * kSampleRate);
  const double ceiling = fromDb(ceilingDb);
  const size_t n = s.size();
  std::vector<double> want(n), lowest(n);
  for (size_t i = 0; i < n; ++i) want[i] = std::min(1.0, ceiling / std::max(1e-9, double{std::fabs(s[i])}));
  std::deque<size_t> window;  // indices of increasing want over [i, i + look)
  for (size_t i = n; i-- > 0;) {
    while (!window.empty() && want[window.back()] >= want[i]) window.pop_back();
    window.push_back(i);
    while (window.front() >= i + look) window.pop_front();
    lowest[i] = want[window.front()];
  }
  const double release = 1 - std::exp(-1.0 / (releaseSeconds * kSampleRate));
  double sum = 0, gain = lowest[0];
  for (size_t i = 0; i < n; ++i) {
    sum += lowest[i];
    if (i >= look) sum -= lowest[i - look];
    // Before the start the gain is already where the first samples need it.
    const double before = i + 1 < look ? static_cast<double>(look - 1 - i) * lowest[0] : 0.0;
    const double avg = (sum + before) / static_cast<double>(look);
    gain = std::min(avg, gain + release * (1 - gain));
    s[i] = static_cast<float>(s[i] * gain);
  }
}

}  // namespace

double mixLevel(MixRole role) {
  switch (role) {
    case MixRole::strike: return -22;
    case MixRole::interface: return -22;
    case MixRole::bed: return -30;
    case MixRole::music: return -13.5;
  }
  return -22;
}

std::vector<float> master(const SoundRecipe& recipe, std::vector<float> s, double ceilingDb) {
  if (s.empty()) return s;
  const double target = mixLevel(recipe.role) + recipe.levelOffset;
  const bool music = recipe.role == MixRole::music;
  if (music) {
    // The threshold sits 4 dB under the loop's mean level: its louder half is pressed, its quiet bars
    // are left as they are.
    double power = 0;
    for (float v : s) power += double{v} * v;
    const double meanDb = 10 * std::log10(2 * power / static_cast<double>(s.size()) + 1e-12);
    circular(s, recipe.loop, [&](Buffer& b) { compress(b, meanDb - 4); });
  }
  // The limiter takes off less the quieter the sound goes in: a few rounds settle the gain that
  // lands on the target. A one-shot's limiter lets go fast, so a short knock keeps its body.
  const double release = music ? 0.050 : 0.010;
  double gainDb = target - loudness::measure(s, kSampleRate, recipe.loop, false).lufs;
  double lastGain = 0, lastLevel = 0;
  Buffer out;
  for (int round = 0; round < 8; ++round) {
    out = s;
    const float g = static_cast<float>(fromDb(gainDb));
    for (float& v : out) v *= g;
    circular(out, recipe.loop, [&](Buffer& b) { limit(b, ceilingDb, release); });
    const double level = loudness::measure(out, kSampleRate, recipe.loop, false).lufs;
    if (std::fabs(target - level) < 0.05) break;
    // Each dB of gain adds less than a dB of loudness once the limiter works: step by the slope.
    const double slope = round == 0 ? 1.0 : std::clamp((level - lastLevel) / (gainDb - lastGain), 0.2, 1.0);
    lastGain = gainDb;
    lastLevel = level;
    gainDb += (target - level) / slope;
  }
  // Last of the stages with memory: the compressor's and the limiter's gain ride on the lows and
  // would bring an offset back. The peak it may add is caught where the file's true peak is checked.
  if (recipe.dcBlock) circular(out, recipe.loop, dcBlock);
  if (!recipe.loop) {
    const size_t keep = loudness::soundEnd(out) + static_cast<size_t>(kTailSeconds * kSampleRate);
    if (keep < out.size()) out.resize(keep);
  }
  return out;
}

}  // namespace nz::assetgen
