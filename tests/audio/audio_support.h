// Helpers for the audio tests: a temporary folder, and a writer of small
// 16-bit PCM WAV files of a chosen length.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/headless/temp_dir.h"

namespace nz::tests::audio {

// A fresh folder, removed afterwards.
using TempDir = platform::headless::TempDir;

// Writes a mono 16-bit tone of ms milliseconds at rate samples a second.
void writeWav(const std::filesystem::path& file, std::int64_t ms, int rate = 22050);

} // namespace nz::tests::audio
