// Silhouette masks: drawing an SVG with librsvg into a cairo surface, hole
// filling, joining pieces, opening, and tracing contours along pixel edges.
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <memory>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "cairo_handles.h"

namespace shapegen {

namespace {


// Headings by index, with y pointing down: 0 right, 1 down, 2 left, 3 up. Adding 1 modulo 4 turns
// right on screen and adding 3 turns left; both contour tracers do arithmetic on this order, so
// the entries cannot be reshuffled.
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

Mask emptyLike(const Mask& mask) {
  return Mask{mask.size, std::vector<std::uint8_t>(mask.cells.size(), 0)};
}

// Labels 4-connected pieces of set cells; returns the label per cell (-1 empty) and the sizes.
std::vector<int> labelPieces(const Mask& mask, std::vector<long>& sizes) {
  std::vector<int> label(mask.cells.size(), -1);
  sizes.clear();
  std::vector<int> stack;
  for (int y = 0; y < mask.size; ++y) {
    for (int x = 0; x < mask.size; ++x) {
      const int start = y * mask.size + x;
      if (!mask.at(x, y) || label[static_cast<std::size_t>(start)] >= 0) continue;
      const int id = static_cast<int>(sizes.size());
      sizes.push_back(0);
      stack.push_back(start);
      // A cell is labelled when it is pushed, not when it is popped, so it enters the stack once
      // and is counted once in its piece's size.
      label[static_cast<std::size_t>(start)] = id;
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        ++sizes.back();
        const int cx = at % mask.size;
        const int cy = at / mask.size;
        for (int d = 0; d < 4; ++d) {
          const int nx = cx + kDx[d];
          const int ny = cy + kDy[d];
          // Mask::at answers false outside the grid, so this test also keeps the index on the next
          // line in range.
          if (!mask.at(nx, ny)) continue;
          auto& l = label[static_cast<std::size_t>(ny * mask.size + nx)];
          if (l < 0) {
            l = id;
            stack.push_back(ny * mask.size + nx);
          }
        }
      }
    }
  }
  return label;
}

// Chamfer distance (in cells) from every cell to the nearest cell whose value equals target.
std::vector<double> distanceTo(const Mask& mask, bool target) {
  // When no cell has the target value, this distance stays everywhere. The grid's edge is not a
  // target either: a shape touching the edge is not near an empty cell there.
  const double inf = 1e9;
  const int n = mask.size;
  std::vector<double> dist(mask.cells.size(), inf);
  for (int i = 0; i < n * n; ++i) {
    if ((mask.cells[static_cast<std::size_t>(i)] != 0) == target) dist[static_cast<std::size_t>(i)] = 0;
  }
  auto at = [&](int x, int y) -> double& { return dist[static_cast<std::size_t>(y * n + x)]; };
  const double a = 1.0;
  const double b = std::sqrt(2.0);
  // The first pass carries distances in from the left and above, the second from the right and
  // below; together they cover every direction. Paths use straight and diagonal steps only, so an
  // offset of (2, 1) costs 1 + 1.414 = 2.414, slightly more than the true 2.236.
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      double& v = at(x, y);
      if (x > 0) v = std::min(v, at(x - 1, y) + a);
      if (y > 0) v = std::min(v, at(x, y - 1) + a);
      if (x > 0 && y > 0) v = std::min(v, at(x - 1, y - 1) + b);
      if (x + 1 < n && y > 0) v = std::min(v, at(x + 1, y - 1) + b);
    }
  }
  for (int y = n - 1; y >= 0; --y) {
    for (int x = n - 1; x >= 0; --x) {
      double& v = at(x, y);
      if (x + 1 < n) v = std::min(v, at(x + 1, y) + a);
      if (y + 1 < n) v = std::min(v, at(x, y + 1) + a);
      if (x + 1 < n && y + 1 < n) v = std::min(v, at(x + 1, y + 1) + b);
      if (x > 0 && y + 1 < n) v = std::min(v, at(x - 1, y + 1) + b);
    }
  }
  return dist;
}

// Fills one of the two empty cells of every 2 x 2 block whose set cells touch only at a
// corner, so that pieces meet along edges and contours never pinch.
void removePinches(Mask& mask) {
  // Filling a cell can make a new pinch in a block already scanned, so passes repeat until one
  // changes nothing. This ends because cells are only ever set, never cleared.
  bool changed = true;
  while (changed) {
    changed = false;
    for (int y = 0; y + 1 < mask.size; ++y) {
      for (int x = 0; x + 1 < mask.size; ++x) {
        const bool a = mask.at(x, y);
        const bool b = mask.at(x + 1, y);
        const bool c = mask.at(x, y + 1);
        const bool d = mask.at(x + 1, y + 1);
        if (a && d && !b && !c) {
          mask.cell(x + 1, y) = 1;
          changed = true;
        } else if (b && c && !a && !d) {
          mask.cell(x, y) = 1;
          changed = true;
        }
      }
    }
  }
}

// Stamps discs at most one cell apart along the line, both ends included, clipped to the grid. A
// radius below 1 stamps a single cell per step, so a slanting line may then be joined only at
// corners; joinPieces runs removePinches afterwards to mend that.
void stampLine(Mask& mask, Point from, Point to, double radius) {
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  // At least one step, so that the division below holds when both ends are the same cell.
  const int steps = std::max(1, static_cast<int>(std::ceil(length)));
  const int r = static_cast<int>(std::ceil(radius));
  for (int s = 0; s <= steps; ++s) {
    const double t = static_cast<double>(s) / steps;
    const double cx = from.x + (to.x - from.x) * t;
    const double cy = from.y + (to.y - from.y) * t;
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        if (dx * dx + dy * dy > radius * radius) continue;
        const int x = static_cast<int>(std::lround(cx)) + dx;
        const int y = static_cast<int>(std::lround(cy)) + dy;
        if (x >= 0 && y >= 0 && x < mask.size && y < mask.size) mask.cell(x, y) = 1;
      }
    }
  }
}

// The cell on the right (side = +1) or left (-1) ahead of a corner, heading d.
bool ahead(const Mask& mask, int x, int y, int d, int side) {
  // (rx, ry) is the heading turned right, and half a step along both lands in the centre of the
  // wanted cell. From corner (3, 2) heading right, side +1 gives (3.5, 2.5), cell (3, 2), and side
  // -1 gives (3.5, 1.5), cell (3, 1).
  const double rx = -kDy[d];
  const double ry = kDx[d];
  const double cx = x + 0.5 * (kDx[d] + side * rx);
  const double cy = y + 0.5 * (kDy[d] + side * ry);
  // Floor rather than a plain cast: -0.5 must become -1, which counts as empty, while a cast would
  // give 0 and read a cell inside the grid.
  return mask.at(static_cast<int>(std::floor(cx)), static_cast<int>(std::floor(cy)));
}

}  // namespace

long Mask::area() const {
  return static_cast<long>(std::count_if(cells.begin(), cells.end(), [](std::uint8_t c) { return c != 0; }));
}

std::optional<Mask> rasteriseSvg(const std::filesystem::path& svg, int size, const DrawOptions& options,
                                 std::string& error) {
  GError* gerror = nullptr;
  Handle handle{rsvg_handle_new_from_file(svg.c_str(), &gerror)};
  if (!handle) {
    // The message is copied into error before the GError, which the caller of librsvg owns, is
    // freed.
    error = gerror != nullptr ? gerror->message : "cannot read";
    if (gerror != nullptr) g_error_free(gerror);
    return std::nullopt;
  }
  Surface surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size)};
  Context cr{cairo_create(surface.get())};
  const double half = size / 2.0;
  // Cairo applies these to the drawing in reverse order: centre to the origin, mirror, turn, then
  // back. The mirror therefore comes before the turn, and both are about the grid's centre.
  cairo_translate(cr.get(), half, half);
  cairo_rotate(cr.get(), options.rotateDegrees * M_PI / 180.0);
  if (options.flip) cairo_scale(cr.get(), -1, 1);
  cairo_translate(cr.get(), -half, -half);
  // Leave room around the drawing so that a turned icon stays on the grid.
  const double inner = size * kDrawShare;
  // For size 100 the frame is 68 wide and runs from 16 to 84. Its diagonal is about 96, so a
  // square frame fits the grid at any angle.
  RsvgRectangle viewport{half - inner / 2, half - inner / 2, inner, inner};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
    error = gerror != nullptr ? gerror->message : "cannot draw";
    if (gerror != nullptr) g_error_free(gerror);
    return std::nullopt;
  }
  // Cairo may hold drawing back, so the surface must be flushed before its pixels are read
  // directly.
  cairo_surface_flush(surface.get());
  Mask mask{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size), 0)};
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  // The crop is measured on the grid, after the mirror and the turn. With size 100, crop[0] = 0.5
  // puts left at 16 + 34 = 50 and keeps the right half as seen on screen.
  const double left = viewport.x + options.crop[0] * inner;
  const double top = viewport.y + options.crop[1] * inner;
  const double right = viewport.x + options.crop[2] * inner;
  const double bottom = viewport.y + options.crop[3] * inner;
  for (int y = 0; y < size; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < size; ++x) {
      // Cells are judged by their centres, hence the 0.5. In ARGB32 the alpha is the top byte of
      // each native-endian word, so colour plays no part in the mask.
      const bool kept = x + 0.5 >= left && x + 0.5 <= right && y + 0.5 >= top && y + 0.5 <= bottom;
      mask.cell(x, y) = kept && (row[x] >> 24) > 127 ? 1 : 0;
    }
  }
  return mask;
}

Mask fillHoles(const Mask& mask) {
  const int n = mask.size;
  std::vector<std::uint8_t> outside(mask.cells.size(), 0);
  std::deque<int> queue;
  auto seed = [&](int x, int y) {
    const auto i = static_cast<std::size_t>(y * n + x);
    // The mark is set on queueing, so corners seeded from two sides and cells reached from several
    // neighbours are queued once.
    if (!mask.at(x, y) && outside[i] == 0) {
      outside[i] = 1;
      queue.push_back(y * n + x);
    }
  };
  for (int i = 0; i < n; ++i) {
    seed(i, 0);
    seed(i, n - 1);
    seed(0, i);
    seed(n - 1, i);
  }
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    // The flood moves along edges only, so it cannot slip through a diagonal gap: an outline
    // closed merely by touching corners still encloses a hole.
    for (int d = 0; d < 4; ++d) {
      const int x = at % n + kDx[d];
      const int y = at / n + kDy[d];
      if (x >= 0 && y >= 0 && x < n && y < n) seed(x, y);
    }
  }
  Mask filled = emptyLike(mask);
  for (std::size_t i = 0; i < filled.cells.size(); ++i) filled.cells[i] = outside[i] != 0 ? 0 : 1;
  return filled;
}

Mask joinPieces(const Mask& input, double minFraction, double bridgeWidth) {
  // Both steps come before labelling. Filling merges an island inside a hole with the piece around
  // it, and removing pinches makes pieces that touch at a corner count as one.
  Mask mask = fillHoles(input);
  removePinches(mask);
  std::vector<long> sizes;
  std::vector<int> label = labelPieces(mask, sizes);
  if (sizes.empty()) return mask;
  const long largest = *std::max_element(sizes.begin(), sizes.end());
  std::vector<int> kept;
  for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
    // With a largest piece of 1000 cells and minFraction 0.05, pieces of 50 cells and up stay. The
    // largest itself passes as long as minFraction is at most 1.
    if (static_cast<double>(sizes[static_cast<std::size_t>(i)]) >= minFraction * static_cast<double>(largest)) {
      kept.push_back(i);
    }
  }
  // Boundary cells of each kept piece.
  std::map<int, std::vector<Point>> edges;
  // The closest cells of two separate pieces lie on their boundaries, so bridges need only these
  // cells. Cells at the grid's edge count as boundary, since at() is false beyond it.
  for (int y = 0; y < mask.size; ++y) {
    for (int x = 0; x < mask.size; ++x) {
      const int l = label[static_cast<std::size_t>(y * mask.size + x)];
      if (l < 0) continue;
      bool border = false;
      for (int d = 0; d < 4; ++d) border = border || !mask.at(x + kDx[d], y + kDy[d]);
      if (border) edges[l].push_back({static_cast<double>(x), static_cast<double>(y)});
    }
  }
  Mask joined = emptyLike(mask);
  for (std::size_t i = 0; i < mask.cells.size(); ++i) {
    const int l = label[i];
    if (l >= 0 && std::find(kept.begin(), kept.end(), l) != kept.end()) joined.cells[i] = 1;
  }
  // Prim's tree over the pieces, each bridge between the closest two boundary cells.
  struct Link {
    double distance = std::numeric_limits<double>::max();
    Point from;
    Point to;
  };
  auto closest = [&](int a, int b) {
    Link best;
    for (const Point& p : edges[a]) {
      for (const Point& q : edges[b]) {
        // Squared distances are enough for finding the smallest. The search tries every pair of
        // boundary cells, so its cost grows with the product of the two boundary lengths.
        const double d = (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
        if (d < best.distance) best = {d, p, q};
      }
    }
    return best;
  };
  std::vector<int> inTree{kept.empty() ? 0 : kept.front()};
  // The tree starts from the largest piece; of several equally large, the first in label order.
  for (int k : kept) {
    if (sizes[static_cast<std::size_t>(k)] == largest) {
      inTree = {k};
      break;
    }
  }
  std::vector<int> rest;
  for (int k : kept) {
    if (k != inTree.front()) rest.push_back(k);
  }
  // Each round links the unjoined piece nearest to any piece in the tree. Distances are between
  // the pieces themselves; bridges already stamped are not considered.
  while (!rest.empty()) {
    Link best;
    std::size_t pick = 0;
    for (std::size_t r = 0; r < rest.size(); ++r) {
      for (int t : inTree) {
        Link link = closest(t, rest[r]);
        if (link.distance < best.distance) {
          best = link;
          pick = r;
        }
      }
    }
    stampLine(joined, best.from, best.to, bridgeWidth / 2);
    inTree.push_back(rest[pick]);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  // Bridges can enclose empty areas, and filling a pinch can close the passage to another, hence a
  // fill on both sides of removePinches. The last fill makes no new pinch, because a filled cell
  // never shares an edge with a cell left empty.
  joined = fillHoles(joined);
  removePinches(joined);
  return fillHoles(joined);
}

Ring traceOuter(const Mask& mask) {
  int sx = -1;
  int sy = -1;
  // The first set cell in row order has nothing set above it or to its left, so its top-left
  // corner is on the outer contour and heading right is a valid start.
  for (int y = 0; y < mask.size && sx < 0; ++y) {
    for (int x = 0; x < mask.size; ++x) {
      if (mask.at(x, y)) {
        sx = x;
        sy = y;
        break;
      }
    }
  }
  Ring ring;
  // An empty mask gives an empty ring.
  if (sx < 0) return ring;
  int x = sx;
  int y = sy;
  int d = 0;  // heading right along the top edge, the piece on the right
  do {
    const bool left = ahead(mask, x, y, d, -1);
    const bool right = ahead(mask, x, y, d, +1);
    int next = d;
    // A set cell on the left means an inward corner, neither side set an outward one, and only the
    // right set a straight run. Cell (3, 2) alone yields (3, 2), (4, 2), (4, 3), (3, 3).
    if (left) {
      next = (d + 3) % 4;  // turn left (counter-clockwise on screen)
    } else if (!right) {
      next = (d + 1) % 4;  // turn right
    }
    // Only corners where the heading changes are stored, plus the start.
    if (next != d || ring.empty()) ring.push_back({static_cast<double>(x), static_cast<double>(y)});
    d = next;
    x += kDx[d];
    // Stopping at the first return to the start relies on a mask without pinches, where the
    // contour passes each corner once.
    y += kDy[d];
  } while (!(x == sx && y == sy));
  return ring;
}

std::vector<Ring> traceLoops(const Mask& mask) {
  // Directed pixel edges with the set cell on their right, chained into loops.
  const int n = mask.size + 1;
  // A multimap, because a corner where two set cells touch diagonally has two edges leaving it.
  std::multimap<int, int> out;  // corner -> heading
  for (int y = 0; y < mask.size; ++y) {
    for (int x = 0; x < mask.size; ++x) {
      if (!mask.at(x, y)) continue;
      if (!mask.at(x, y - 1)) out.emplace(y * n + x, 0);             // top edge, heading right
      if (!mask.at(x + 1, y)) out.emplace(y * n + x + 1, 1);         // right edge, heading down
      if (!mask.at(x, y + 1)) out.emplace((y + 1) * n + x + 1, 2);   // bottom edge, heading left
      if (!mask.at(x - 1, y)) out.emplace((y + 1) * n + x, 3);       // left edge, heading up
    }
  }
  std::vector<Ring> loops;
  while (!out.empty()) {
    // The lowest numbered corner left is the top-left one of its loop, where the outline always
    // turns, so the start is a real vertex. Outer loops run clockwise on screen and loops around
    // holes the other way.
    auto it = out.begin();
    const int start = it->first;
    int corner = start;
    int d = it->second;
    out.erase(it);
    Ring ring;
    int last = -1;
    while (true) {
      if (d != last) ring.push_back({static_cast<double>(corner % n), static_cast<double>(corner / n)});
      last = d;
      corner += kDx[d] + kDy[d] * n;
      if (corner == start) break;
      auto range = out.equal_range(corner);
      if (range.first == range.second) break;
      // Prefer carrying on, then a right turn, so that loops stay small at pinches.
      auto pick = range.first;
      // The second search overrides the first. At a pinch the two edges go right and left; the
      // right turn stays with the same set cell, so two cells touching at a corner give two loops
      // of four vertices.
      for (auto c = range.first; c != range.second; ++c) {
        if (c->second == (d + 1) % 4) pick = c;
      }
      for (auto c = range.first; c != range.second; ++c) {
        if (c->second == d) pick = c;
      }
      d = pick->second;
      // Each edge is used once, which is what lets the outer loop run dry.
      out.erase(pick);
    }
    if (ring.size() >= 4) loops.push_back(std::move(ring));
  }
  return loops;
}

Mask subtract(const Mask& a, const Mask& b) {
  Mask out = emptyLike(a);
  // Cells are paired by index, so both masks must have the same size.
  for (std::size_t i = 0; i < out.cells.size(); ++i) out.cells[i] = (a.cells[i] != 0 && b.cells[i] == 0) ? 1 : 0;
  return out;
}

Mask openMask(const Mask& mask, double radius) {
  if (radius <= 0) return mask;
  const auto toEmpty = distanceTo(mask, false);
  Mask eroded = emptyLike(mask);
  // With radius 2, a bar 3 cells wide has distances 1, 2, 1 and vanishes, while one 5 wide has 1,
  // 2, 3, 2, 1 and keeps its middle row.
  for (std::size_t i = 0; i < mask.cells.size(); ++i) eroded.cells[i] = toEmpty[i] > radius ? 1 : 0;
  const auto toSet = distanceTo(eroded, true);
  Mask opened = emptyLike(mask);
  for (std::size_t i = 0; i < mask.cells.size(); ++i) {
    // Survivors grow back, and the test against the original mask keeps the extra half cell from
    // adding anything new. The 5 wide bar returns whole, its edges being 2 from the middle. If
    // nothing survived, the result is empty.
    opened.cells[i] = (toSet[i] <= radius + 0.5 && mask.cells[i] != 0) ? 1 : 0;
  }
  return opened;
}

Mask growMask(const Mask& mask, double radius) {
  if (radius <= 0) return mask;
  const auto toSet = distanceTo(mask, true);
  Mask grown = emptyLike(mask);
  // An empty mask stays empty, because its distances all remain at the large starting value.
  for (std::size_t i = 0; i < mask.cells.size(); ++i) grown.cells[i] = toSet[i] <= radius ? 1 : 0;
  return grown;
}

Mask closeMask(const Mask& mask, double radius) {
  if (radius <= 0) return mask;
  const auto toSet = distanceTo(mask, true);
  Mask dilated = emptyLike(mask);
  // With radius 2, a gap 3 cells wide has distances 1, 2, 1 and fills completely, while one 5 wide
  // keeps its middle cells empty.
  for (std::size_t i = 0; i < mask.cells.size(); ++i) dilated.cells[i] = toSet[i] <= radius ? 1 : 0;
  const auto toEmpty = distanceTo(dilated, false);
  Mask closed = emptyLike(mask);
  for (std::size_t i = 0; i < mask.cells.size(); ++i) {
    // Cells of the original mask are kept whatever the shrinking step says, so closing never
    // removes any.
    closed.cells[i] = (toEmpty[i] > radius - 0.5 || mask.cells[i] != 0) ? 1 : 0;
  }
  return closed;
}

void writeMaskPng(const Mask& mask, const std::filesystem::path& png) {
  Surface surface{cairo_image_surface_create(CAIRO_FORMAT_RGB24, mask.size, mask.size)};
  auto* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < mask.size; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < mask.size; ++x) row[x] = mask.at(x, y) ? 0x202020u : 0xf0f0f0u;
  }
  // Cairo must be told that the pixels were changed behind its back before it uses the surface
  // again.
  cairo_surface_mark_dirty(surface.get());
  cairo_surface_write_to_png(surface.get(), png.c_str());
}

}  // namespace shapegen
