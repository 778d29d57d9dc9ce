// Finishes a synthesised sound (mastering, edges, loop seam) and writes it with libsndfile as WAV and
// Ogg Vorbis. The Ogg file is read back: a broken encoder fails the build, not the game, and its
// true peak is measured as the game plays it, the sound mastered again lower if Vorbis overshot.
#include "catalogue.h"
#include "mastering.h"
#include "tools/loudness/loudness.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace nz::assetgen {
namespace fs = std::filesystem;

namespace {

// What the played files may reach, dBTP, after encoding; the encoder's overshoot is taken out of
// the limiter's ceiling with this much to spare.
constexpr double kTruePeakCeilingDb = -1.0;
constexpr double kTruePeakMarginDb = 0.2;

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

// libsndfile gives each Ogg stream a random serial number; rewrite it to one taken from the file
// name and fix each page's checksum, so that every build writes the same bytes.
uint32_t oggCrc(const unsigned char* data, size_t n) {
  uint32_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    crc ^= uint32_t{data[i]} << 24;
    for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

std::string fixOggSerial(const fs::path& file) {
  std::vector<unsigned char> bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  uint32_t serial = 2166136261u;  // FNV-1a of the file name
  for (char c : file.filename().string()) serial = (serial ^ static_cast<unsigned char>(c)) * 16777619u;
  for (size_t at = 0; at + 27 <= bytes.size();) {
    if (bytes[at] != 'O' || bytes[at + 1] != 'g' || bytes[at + 2] != 'g' || bytes[at + 3] != 'S')
      return file.string() + ": not an Ogg page";
    const size_t segments = bytes[at + 26];
    if (at + 27 + segments > bytes.size()) return file.string() + ": truncated Ogg page";
    size_t body = 0;
    for (size_t s = 0; s < segments; ++s) body += bytes[at + 27 + s];
    const size_t length = 27 + segments + body;
    if (at + length > bytes.size()) return file.string() + ": truncated Ogg page";
    for (int k = 0; k < 4; ++k) {
      bytes[at + 14 + static_cast<size_t>(k)] = static_cast<unsigned char>(serial >> (8 * k));
      bytes[at + 22 + static_cast<size_t>(k)] = 0;
    }
    const uint32_t crc = oggCrc(&bytes[at], length);
    for (int k = 0; k < 4; ++k) bytes[at + 22 + static_cast<size_t>(k)] = static_cast<unsigned char>(crc >> (8 * k));
    at += length;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out ? std::string{} : file.string() + ": cannot rewrite";
}

// Decodes the Ogg file and gives its true peak (a loop's seam included), or an error.
std::string decodedPeak(const fs::path& file, size_t expected, bool loop, double& truePeakDb) {
  const loudness::Decoded d = loudness::decode(file);
  if (!d.error.empty()) return "does not decode: " + d.error;  // the error names the file
  if (d.samples.size() + kSampleRate / 10 < expected) return file.string() + ": decodes short";
  truePeakDb = loudness::measure(d.samples, d.sampleRate, loop).truePeak;
  return {};
}

// Writes the sound's files; peak rises to the Ogg file's true peak as it decodes.
std::string writeFiles(const SoundRecipe& recipe, const fs::path& outDir, const std::vector<float>& s, double& peak) {
  if (!recipe.fileName.empty()) return writeFile(outDir / recipe.fileName, SF_FORMAT_WAV | SF_FORMAT_PCM_16, s);
  std::string err = writeFile(outDir / (recipe.stem + "_wav.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, s);
  if (!err.empty()) return err;
  const fs::path ogg = outDir / (recipe.stem + "_ogg.ogg");
  err = writeFile(ogg, SF_FORMAT_OGG | SF_FORMAT_VORBIS, s);
  if (err.empty()) err = fixOggSerial(ogg);
  double oggPeak = -70;
  if (err.empty()) err = decodedPeak(ogg, s.size(), recipe.loop, oggPeak);
  peak = std::max(peak, oggPeak);
  return err;
}

}  // namespace

std::string writeSound(const SoundRecipe& recipe, const fs::path& outDir) {
  const std::vector<float> raw = recipe.make();
  if (raw.empty()) return "empty sound";
  const double allowed = kTruePeakCeilingDb - kTruePeakMarginDb;
  double ceiling = kSampleCeilingDb;
  for (int attempt = 0;; ++attempt) {
    std::vector<float> s = master(recipe, raw, ceiling);
    if (recipe.loop)
      startAtZeroCrossing(s);
    else
      softenEdges(s);
    double peak = loudness::measure(s, kSampleRate, recipe.loop).truePeak;
    const std::string err = writeFiles(recipe, outDir, s, peak);
    if (!err.empty()) return err;
    if (peak <= allowed) return {};
    if (attempt == 3) return "true peak " + std::to_string(peak) + " dBTP after encoding";
    ceiling -= peak - allowed + 0.1;
  }
}

}  // namespace nz::assetgen
