// What shapegen writes: body files, shape images and icons as SVG, and the
// pictures for looking at the result (previews, the contact sheet) as PNG.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "body.h"

namespace shapegen {

void writeBodyJson(const Entry& entry, const Body& body, const std::filesystem::path& file);

// <id>.svg at 120 x 120 and <id>-icon.svg at 30 x 30, both in the body's frame.
void writeImages(const Entry& entry, const Body& body, const std::filesystem::path& folder);

// The shape image at 240 x 240 beside its parts drawn in turn, for a person to judge.
void writePreview(const Entry& entry, const Body& body, const std::filesystem::path& root,
                  const std::filesystem::path& png);

// Each level's three candidate icons in a row, labelled with the level number.
// levels: one line a level, three identifiers.
bool writeContactSheet(const std::filesystem::path& root, const std::filesystem::path& levels,
                       const std::filesystem::path& png, std::string& error);

// Renders each committed image with librsvg and compares its opaque pixels with the
// committed outline; returns the number of images below the threshold.
int checkImages(const std::vector<Entry>& entries, const std::filesystem::path& root);

}  // namespace shapegen
