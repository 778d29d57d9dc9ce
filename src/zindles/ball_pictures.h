// The small balls' pictures: the levels' ball kinds and the menu's fountains
// draw from the same eight colours.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace nz::zindles {

// The eight colours, in the order the kinds draw them from.
inline constexpr std::array<const char*, 8> kBallColours{"black", "blue",   "green", "orange",
                                                         "pink",  "purple", "red",   "yellow"};

// The picture of a colour's ball.
inline std::string ballPicture(std::string_view colour) {
    return "images/levels/ball_" + std::string(colour) + ".png";
}

// The pictures of all eight.
inline std::vector<std::string> ballPictures() {
    std::vector<std::string> files;
    for (const char* colour : kBallColours) files.push_back(ballPicture(colour));
    return files;
}

}  // namespace nz::zindles
