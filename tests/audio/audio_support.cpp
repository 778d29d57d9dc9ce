// Hand-written WAV files for the audio tests.
#include "audio_support.h"

#include <array>
#include <cmath>
#include <fstream>
#include <string>

namespace nz::tests::audio {
namespace {

// Writes the low byte first by arithmetic, so the file is little-endian whatever the host's byte
// order.
void put16(std::ofstream& out, std::uint16_t value) {
    const std::array<char, 2> bytes{static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    out.write(bytes.data(), bytes.size());
}

void put32(std::ofstream& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

} // namespace

// The product is taken in 64 bits and rounded down to whole frames: 120 ms at 22050 gives 2646
// frames, or 5292 data bytes.
void writeWav(const std::filesystem::path& file, std::int64_t ms, int rate) {
    const auto frames = static_cast<std::uint32_t>(ms * rate / 1000);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);                                   // fmt chunk size
    put16(out, 1);                                    // PCM
    put16(out, 1);                                    // mono
    put32(out, static_cast<std::uint32_t>(rate));     // frames a second
    put32(out, static_cast<std::uint32_t>(rate) * 2); // bytes a second
    put16(out, 2);                                    // bytes a frame
    put16(out, 16);                                   // bits a sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double wave = std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate);
        // Goes through the signed type first, because converting a negative double straight to an
        // unsigned integer is undefined. The peak of 8000 fits 16 bits.
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(wave * 8000.0)));
    }
}

} // namespace nz::tests::audio
