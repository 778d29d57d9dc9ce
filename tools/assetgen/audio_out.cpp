// Finishes a synthesised sound (level, edges, loop seam) and writes it with libsndfile as WAV and
// Ogg Vorbis; the Ogg file is read back once, so a broken encoder fails the build, not the game.
#include "catalogue.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace nz::assetgen {
namespace fs = std::filesystem;

namespace {

constexpr double kPeak = 0.89;  // about -1 dB, so no encoder or resampler clips

void normalise(std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak <= 0) return;
  const float k = static_cast<float>(kPeak) / peak;
  for (float& v : s) v *= k;
}

// One-shot sounds start from silence and end in it: short fades hide any step at either end.
void softenEdges(std::vector<float>& s) {
  const size_t in = std::min<size_t>(32, s.size() / 4);
  const size_t out = std::min<size_t>(kSampleRate / 200, s.size() / 4);
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// A loop is rendered circularly, so any rotation of it loops seamlessly; start it where the wave
// crosses zero most gently, so that the first and the last sample are both near zero.
void startAtZeroCrossing(std::vector<float>& s) {
  if (s.size() < 4) return;
  const size_t window = std::min<size_t>(s.size(), kSampleRate);
  size_t best = 0;
  float bestStep = 2;
  for (size_t i = 1; i < window; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      const float step = s[i] - s[i - 1];
      if (step < bestStep) {
        bestStep = step;
        best = i;
      }
    }
  }
  std::rotate(s.begin(), s.begin() + static_cast<ptrdiff_t>(best), s.end());
}

std::string writeFile(const fs::path& file, int format, const std::vector<float>& s) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const fs::path tmp = file.string() + ".tmp";
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 1;
  info.format = format;
  SNDFILE* f = sf_open(tmp.c_str(), SFM_WRITE, &info);
  if (!f) return file.string() + ": " + sf_strerror(nullptr);
  if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS) {
    double quality = 0.4;
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  } else {
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  }
  const sf_count_t n = static_cast<sf_count_t>(s.size());
  const sf_count_t written = sf_write_float(f, s.data(), n);
  sf_close(f);
  if (written != n) return file.string() + ": short write";
  fs::rename(tmp, file, ec);
  return ec ? file.string() + ": " + ec.message() : std::string{};
}

std::string checkDecodes(const fs::path& file, size_t expected) {
  SF_INFO info{};
  SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
  if (!f) return file.string() + ": does not decode: " + sf_strerror(nullptr);
  std::vector<float> buf(4096);
  size_t total = 0;
  for (sf_count_t got; (got = sf_read_float(f, buf.data(), static_cast<sf_count_t>(buf.size()))) > 0;)
    total += static_cast<size_t>(got);
  sf_close(f);
  if (total + kSampleRate / 10 < expected) return file.string() + ": decodes short";
  return {};
}

}  // namespace

std::string writeSound(const SoundRecipe& recipe, const fs::path& outDir) {
  std::vector<float> s = recipe.make();
  if (s.empty()) return "empty sound";
  normalise(s);
  if (recipe.loop)
    startAtZeroCrossing(s);
  else
    softenEdges(s);
  if (!recipe.fileName.empty()) return writeFile(outDir / recipe.fileName, SF_FORMAT_WAV | SF_FORMAT_PCM_16, s);
  std::string err = writeFile(outDir / (recipe.stem + "_wav.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, s);
  if (!err.empty()) return err;
  const fs::path ogg = outDir / (recipe.stem + "_ogg.ogg");
  err = writeFile(ogg, SF_FORMAT_OGG | SF_FORMAT_VORBIS, s);
  if (!err.empty()) return err;
  return checkDecodes(ogg, s.size());
}

}  // namespace nz::assetgen
