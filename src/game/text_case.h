// Upper-casing of the shown texts that the game writes in capitals, and the
// character set its vector fonts draw.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace nz::game {

// ASCII capitals; other bytes stay as they are.
inline std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Digits, capitals with A, O and U with diaeresis (Latin-1 bytes) after their
// plain letters, and eighteen signs: 57 characters.
inline constexpr std::string_view kCaptionCharacters =
    "0123456789A"
    "\xC4"
    "BCDEFGHIJKLMNO"
    "\xD6"
    "PQRSTU"
    "\xDC"
    "VWXYZ'*@():,$.!-%+?;#/_";

}  // namespace nz::game
