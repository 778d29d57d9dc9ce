// Silhouette masks: an SVG drawn into a square grid, its holes filled, its
// pieces joined into one, and contours traced along pixel edges.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace shapegen {

struct Point {
  double x = 0;
  double y = 0;
};
using Ring = std::vector<Point>;  // closed polygon, last vertex joins the first

struct Mask {
  int size = 0;  // square, size x size cells
  std::vector<std::uint8_t> cells;
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < size && y < size && cells[static_cast<std::size_t>(y * size + x)] != 0;
  }
  std::uint8_t& cell(int x, int y) { return cells[static_cast<std::size_t>(y * size + x)]; }
  long area() const;
};

// Share of the grid's side that the drawing's own frame (its viewBox) is fitted into.
inline constexpr double kDrawShare = 0.68;

struct DrawOptions {
  double rotateDegrees = 0;  // clockwise on screen
  bool flip = false;         // mirrored left to right
  // Part of the drawing kept, as shares of its frame: left, top, right, bottom.
  double crop[4] = {0, 0, 1, 1};
};

// The SVG's opaque area (alpha above half) drawn centred into a size x size grid.
std::optional<Mask> rasteriseSvg(const std::filesystem::path& svg, int size, const DrawOptions& options,
                                 std::string& error);

// Every cell not reachable from the border through empty cells.
Mask fillHoles(const Mask& mask);

// Drops pieces smaller than minFraction of the largest, then joins the rest to the largest
// with straight bridges of the given width; the result is one 4-connected piece without
// diagonal pinches, so its outer contour is a simple polygon.
Mask joinPieces(const Mask& mask, double minFraction, double bridgeWidth);

// The outer contour of a one-piece mask along pixel edges, clockwise on screen (y down).
Ring traceOuter(const Mask& mask);

// Every boundary loop between set and empty cells; filled with the even-odd rule
// they give back the mask exactly, holes and islands included.
std::vector<Ring> traceLoops(const Mask& mask);

// Cells of a and not of b.
Mask subtract(const Mask& a, const Mask& b);

// Morphological closing with a disc of the given radius: fills gaps narrower than 2 radius.
Mask closeMask(const Mask& mask, double radius);

// Dilation with a disc of the given radius: every part grows that much all round.
Mask growMask(const Mask& mask, double radius);

// Morphological opening with a disc of the given radius: removes parts thinner than 2 radius.
Mask openMask(const Mask& mask, double radius);

// Writes a mask as a grey PNG, for looking at.
void writeMaskPng(const Mask& mask, const std::filesystem::path& png);

}  // namespace shapegen
