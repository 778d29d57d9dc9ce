// The PNG writer of pictures_support.h: one IDAT of stored deflate blocks.
#include "pictures_support.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace nz::platform_test {

// Builds the whole PNG in memory, then writes it in one go. Each row gets a leading filter byte,
// the rows are cut into stored blocks inside a zlib stream that ends in an Adler-32 sum, and every
// chunk is framed by its length and CRC. `rgba` must hold at least w * h texels, since it is
// indexed without a check.
void writePng(const std::filesystem::path& file, int w, int h, const std::vector<std::uint32_t>& rgba) {
    auto crc = [](const std::string& bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            // 0u - 1 is all ones and 0u - 0 is zero, so the polynomial goes in only when the bit
            // shifted out was set.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
        }
        return ~c;
    };
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // The CRC covers type and data but not the length.
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    std::string raw;
    for (int y = 0; y < h; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < w; ++x) raw += be32(rgba[static_cast<std::size_t>(y * w + x)]);
    }
    std::string z = "\x78\x01";
    std::uint32_t s1 = 1, s2 = 0;
    for (unsigned char b : raw) s1 = (s1 + b) % 65521, s2 = (s2 + s1) % 65521;
    // `at == 0` gives empty input its one final block.
    for (std::size_t at = 0; at == 0 || at < raw.size(); at += 65535) {
        const auto n = static_cast<std::uint16_t>(std::min<std::size_t>(65535, raw.size() - at));
        // The last block is flagged 1: 70000 bytes make 65535 flagged 0, then 4465 flagged 1.
        z += static_cast<char>(at + n >= raw.size() ? 1 : 0);
        // Low byte first, unlike the big-endian PNG fields.
        z += {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(~n), static_cast<char>(~n >> 8)};
        z += raw.substr(at, n);
    }
    z += be32((s2 << 16) | s1);
    std::ofstream(file, std::ios::binary) << "\x89PNG\r\n\x1a\n"
                                          << chunk("IHDR", be32(w) + be32(h) + std::string{8, 6, 0, 0, 0})
                                          << chunk("IDAT", z) << chunk("IEND", "");
}

}  // namespace nz::platform_test
