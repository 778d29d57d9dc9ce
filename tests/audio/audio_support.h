// Helpers for the audio tests: a temporary folder that cleans up after itself, and a writer of
// small 16-bit PCM WAV files of a chosen length.
#pragma once

#include <cstdint>
#include <filesystem>

namespace nz::tests::audio {

class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes a mono 16-bit tone of ms milliseconds at rate samples a second.
void writeWav(const std::filesystem::path& file, std::int64_t ms, int rate = 22050);

} // namespace nz::tests::audio
