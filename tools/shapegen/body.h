// One catalogue entry and the body made from its silhouette: the outline, the
// convex parts, and the inner detail that the shape's image and icon draw.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "raster.h"

namespace shapegen {

struct Entry {
  std::string id;           // file stem, and the body name unless bodyName is set
  std::string bodyName;     // the key of the one body in the file
  std::string source;       // "game-icons/<name>", "mdi/<name>", "drawn/<name>" or "images/<sub>/<name>"
  DrawOptions draw;
  double box = 114;         // longest side of the body, points
  double frame = 0;         // when set: keep the drawing's own frame, this many points across
  bool full = false;        // fills the image: -60.5 to 59.5 on both axes
  std::string colour = "#f08c28";
  std::size_t maxVertices = 41;
  bool image = true;        // writes <id>.svg and <id>-icon.svg
  bool outline = true;      // the body file carries an outline
  bool fixed = false;       // the body's coordinates are given, not traced
  double minPiece = 0.02;   // pieces smaller than this share of the largest are dropped
  double bridge = 0.05;     // width of the bridges joining pieces, share of the silhouette
  double close = 1.5;       // gaps narrower than twice this (points) are filled
  double open = 0.8;        // spikes thinner than twice this (points) are cut off
  double grow = 0;          // the silhouette grows this much all round (points), so thin limbs hold at icon size
};

struct Body {
  Ring outline;                // points from the image centre, clockwise on screen
  std::vector<Ring> parts;     // convex, 3 to 8 vertices each
  std::vector<Ring> detail;    // even-odd loops drawn dark inside the image
  std::vector<Ring> iconDetail;
  double silhouetteIou = 1;    // outline against the traced silhouette
};

// Reads tools/shapegen/catalogue.txt: "<id> <source> [key=value | flag]..." a line.
std::vector<Entry> readCatalogue(const std::filesystem::path& file, std::string& error);

// Traces, simplifies, fits and partitions the entry's silhouette; nullopt with a reason.
std::optional<Body> buildBody(const Entry& entry, const std::filesystem::path& root, std::string& error);

}  // namespace shapegen
