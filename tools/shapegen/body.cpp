// From silhouette to body: the catalogue file, then trace, simplify, fit into the
// image frame and split into convex parts, trying fewer outline vertices until
// every rule of the body format holds.
#include "body.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "geometry.h"

namespace shapegen {

namespace {

constexpr int kGrid = 768;             // cells across the drawing grid
constexpr double kOutlineTolerance = 0.3;  // points the outline may stray from the silhouette
constexpr double kMinBend = 0.12;      // points a part vertex must stand off its neighbours' chord
constexpr double kMinSpacing = 0.5;    // points between vertices of a part
constexpr double kMinPartArea = 2.0;   // square points

double round2(double v) { return std::round(v * 100) / 100; }

// The bodies whose coordinates are given rather than traced.
std::optional<Body> fixedBody(const std::string& id) {
  Body body;
  if (id == "square") {
    body.parts = {{{-59.5, -60.5}, {59.5, -60.5}, {59.5, 59.5}, {-60.5, 59.5}}};
    body.outline = {{-60.5, -60.5}, {59.5, -60.5}, {59.5, 59.5}, {-60.5, 59.5}};
  } else if (id == "triangle") {
    body.parts = {{{-60.5, 59.5}, {-0.133880615234375, -59.9535522460938}, {59.5, 59.5}}};
    body.outline = {{-1.5, -60.5}, {59.5, 59.5}, {-60.5, 59.5}};
  } else if (id == "roundbutton") {
    // A square with its four corners cut off.
    body.parts = {{{-47.5, -57.5}, {46.5, -57.5}, {56.5, -47.5}, {56.5, 45}, {46.5, 55}, {-47.5, 55},
                   {-57.5, 45}, {-57.5, -47.5}}};
  } else {
    return std::nullopt;
  }
  return body;
}

bool partsValid(const std::vector<Ring>& parts) {
  if (parts.empty() || parts.size() > 16) return false;
  std::size_t vertices = 0;
  for (const Ring& part : parts) vertices += part.size();
  if (vertices > 70) return false;  // what one description may hold
  for (const Ring& part : parts) {
    if (part.size() < 3 || part.size() > 8 || !isStrictlyConvex(part, kMinBend)) return false;
    if (signedArea(part) < kMinPartArea) return false;
    for (std::size_t i = 0; i < part.size(); ++i) {
      for (std::size_t j = i + 1; j < part.size(); ++j) {
        if (std::hypot(part[i].x - part[j].x, part[i].y - part[j].y) < kMinSpacing) return false;
      }
    }
  }
  return true;
}

struct Frame {
  double scale = 1;  // points per cell
  double cx = 0;     // cell coordinates of the body's centre
  double cy = 0;
  double offset = 0;  // body coordinate of that centre
  Point apply(Point p) const {
    return {round2((p.x - cx) * scale + offset), round2((p.y - cy) * scale + offset)};
  }
};

Frame fitFrame(const Ring& ring, const Entry& entry) {
  if (entry.frame > 0) {
    // The body sits where the drawing puts it, measured from the drawing's centre.
    return Frame{entry.frame / (kGrid * kDrawShare), kGrid / 2.0, kGrid / 2.0, 0};
  }
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Point& p : ring) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  Frame frame;
  const double side = std::max(x1 - x0, y1 - y0);
  frame.scale = (entry.full ? 120.0 : entry.box) / side;
  frame.cx = (x0 + x1) / 2;
  frame.cy = (y0 + y1) / 2;
  frame.offset = entry.full ? -0.5 : 0;
  return frame;
}

// Share of the cells of a that b covers too, as intersection over union.
double iou(const Mask& a, const Mask& b) {
  long both = 0;
  long either = 0;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    both += (a.cells[i] != 0 && b.cells[i] != 0) ? 1 : 0;
    either += (a.cells[i] != 0 || b.cells[i] != 0) ? 1 : 0;
  }
  return either == 0 ? 1 : static_cast<double>(both) / static_cast<double>(either);
}

Mask fillRing(const Ring& ring, int size) {
  Mask mask{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size), 0)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (contains(ring, {x + 0.5, y + 0.5})) mask.cell(x, y) = 1;
    }
  }
  return mask;
}

std::vector<Ring> detailLoops(const Mask& holes, const Frame& frame, double minArea) {
  std::vector<Ring> out;
  for (const Ring& loop : traceLoops(holes)) {
    Ring simple = simplifyLoose(loop, 0.7);
    if (simple.size() < 3) continue;
    Ring placed;
    for (const Point& p : simple) placed.push_back(frame.apply(p));
    if (std::abs(signedArea(placed)) >= minArea) out.push_back(std::move(placed));
  }
  return out;
}

}  // namespace

std::vector<Entry> readCatalogue(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return {};
  }
  std::vector<Entry> entries;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line[0] == '#') continue;
    std::istringstream words(line);
    Entry entry;
    if (!(words >> entry.id)) continue;
    if (!(words >> entry.source)) {
      error = file.string() + ":" + std::to_string(number) + ": no source";
      return {};
    }
    std::string option;
    while (words >> option) {
      const auto eq = option.find('=');
      const std::string key = option.substr(0, eq);
      const std::string value = eq == std::string::npos ? "" : option.substr(eq + 1);
      if (key == "rot") entry.draw.rotateDegrees = std::stod(value);
      else if (key == "flip") entry.draw.flip = true;
      else if (key == "crop") {
        std::istringstream shares(value);
        char comma = 0;
        shares >> entry.draw.crop[0] >> comma >> entry.draw.crop[1] >> comma >> entry.draw.crop[2] >> comma >>
            entry.draw.crop[3];
      }
      else if (key == "box") entry.box = std::stod(value);
      else if (key == "frame") entry.frame = std::stod(value);
      else if (key == "full") entry.full = true;
      else if (key == "colour") entry.colour = "#" + value;
      else if (key == "verts") entry.maxVertices = std::stoul(value);
      else if (key == "noimage") entry.image = false;
      else if (key == "nooutline") entry.outline = false;
      else if (key == "fixed") entry.fixed = true;
      else if (key == "body") entry.bodyName = value;
      else if (key == "minpiece") entry.minPiece = std::stod(value);
      else if (key == "bridge") entry.bridge = std::stod(value);
      else if (key == "close") entry.close = std::stod(value);
      else if (key == "open") entry.open = std::stod(value);
      else if (key == "grow") entry.grow = std::stod(value);
      else {
        error = file.string() + ":" + std::to_string(number) + ": unknown option " + option;
        return {};
      }
    }
    if (entry.bodyName.empty()) entry.bodyName = entry.id;
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<Body> buildBody(const Entry& entry, const std::filesystem::path& root, std::string& error) {
  if (entry.fixed) {
    auto body = fixedBody(entry.id);
    if (!body) error = "no given coordinates for " + entry.id;
    return body;
  }
  const auto slash = entry.source.find('/');
  const std::string set = entry.source.substr(0, slash);
  const std::string name = entry.source.substr(slash + 1);
  const auto svg = set == "drawn"    ? root / "assets/shapes/drawn" / (name + ".svg")
                   : set == "images" ? root / "assets/images" / (name + ".svg")
                                     : root / "assets/icons" / set / (name + ".svg");
  auto drawn = rasteriseSvg(svg, kGrid, entry.draw, error);
  if (!drawn) {
    error = svg.string() + ": " + error;
    return std::nullopt;
  }
  const Mask solid = fillHoles(*drawn);
  const Ring firstContour = traceOuter(joinPieces(*drawn, entry.minPiece, 1));
  if (firstContour.size() < 3) {
    error = svg.string() + ": nothing drawn";
    return std::nullopt;
  }
  // Bridges are sized against the silhouette, so measure it first.
  const Frame rough = fitFrame(firstContour, entry);
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Point& p : firstContour) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  const double side = std::max(x1 - x0, y1 - y0);
  // Hairline gaps and spikes mean nothing to a body; smooth them before joining.
  const double cellsPerPoint = 1 / rough.scale;
  const Mask smooth = growMask(
      openMask(closeMask(solid, entry.close * cellsPerPoint), entry.open * cellsPerPoint), entry.grow * cellsPerPoint);
  const Mask silhouette = joinPieces(smooth, entry.minPiece, std::max(2.0, entry.bridge * side));
  const Ring contour = traceOuter(silhouette);

  for (std::size_t budget = entry.maxVertices; budget >= 6; --budget) {
    const Frame frame = fitFrame(contour, entry);
    Ring cells = simplifyOutline(contour, budget, kOutlineTolerance / frame.scale);
    const Frame fitted = fitFrame(cells, entry);
    Ring outline;
    for (const Point& p : cells) outline.push_back(fitted.apply(p));
    outline = dropFlatVertices(outline, kMinBend);
    if (outline.size() > entry.maxVertices || !isSimple(outline) || signedArea(outline) <= 0) continue;
    std::vector<Ring> parts = convexParts(outline, 8);
    for (Ring& part : parts) part = dropFlatVertices(part, kMinBend);
    if (!partsValid(parts)) continue;

    Body body;
    body.outline = outline;
    body.parts = std::move(parts);
    // Holes of the drawing show as dark detail; the icon keeps only the wider ones.
    const Mask holes = subtract(solid, *drawn);
    body.detail = detailLoops(openMask(holes, 0.6 / fitted.scale), fitted, 1.5);
    body.iconDetail = detailLoops(openMask(holes, 2.2 / fitted.scale), fitted, 14);
    // How well the outline follows the silhouette, in the drawing's own grid.
    Ring back;
    for (const Point& p : outline) {
      back.push_back({(p.x - fitted.offset) / fitted.scale + fitted.cx, (p.y - fitted.offset) / fitted.scale + fitted.cy});
    }
    body.silhouetteIou = iou(fillRing(back, kGrid), silhouette);
    return body;
  }
  error = "no outline of at most " + std::to_string(entry.maxVertices) + " vertices splits into 16 parts";
  return std::nullopt;
}

}  // namespace shapegen
