// Polygon work for bodies, on CGAL's polyline simplification and convex partition.
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <list>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_plus_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Partition_traits_2.h>
#include <CGAL/Polygon_2.h>
#include <CGAL/Polyline_simplification_2/simplify.h>
#include <CGAL/partition_2.h>

namespace shapegen {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalPoint = Kernel::Point_2;
using Polygon = CGAL::Polygon_2<Kernel>;
using PartitionTraits = CGAL::Partition_traits_2<Kernel>;
namespace PS = CGAL::Polyline_simplification_2;

// The edge from the last point back to the first is implied, so a ring must not repeat its first
// point at the end.
Polygon toPolygon(const Ring& ring) {
  Polygon polygon;
  for (const Point& p : ring) polygon.push_back(CgalPoint(p.x, p.y));
  return polygon;
}

// A template because simplification and partition hand back different container types. The kernel
// stores doubles, so to_double changes no digit and coordinates survive the round trip.
template <class Container>
Ring toRing(const Container& points) {
  Ring ring;
  for (const auto& p : points) ring.push_back({CGAL::to_double(p.x()), CGAL::to_double(p.y())});
  return ring;
}

// Stops at maxVertices, or sooner once the cheapest removal left costs more than the tolerance.
class StopAtCountOrCost {
 public:
  // The tolerance is squared once here because Squared_distance_cost reports squared distances; a
  // tolerance of 0.5 is compared as 0.25.
  StopAtCountOrCost(std::size_t maxVertices, double tolerance)
      : maxVertices_(maxVertices), squaredTolerance_(tolerance * tolerance) {}

  template <class CDT>
  bool operator()(const CGAL::Constrained_triangulation_plus_2<CDT>&,
                  typename CGAL::Constrained_triangulation_plus_2<CDT>::Vertex_handle,
                  typename CDT::Geom_traits::FT cost, std::size_t, std::size_t count) const {
    // A triangle is the floor, whatever the limits say. Above it, true means stop: with
    // maxVertices 41 and tolerance 0.5, 60 vertices go on shrinking at any cost, while 41 stop as
    // soon as the cheapest removal costs over 0.25.
    if (count <= 3) return true;
    return count <= maxVertices_ && CGAL::to_double(cost) > squaredTolerance_;
  }

 private:
  std::size_t maxVertices_;
  double squaredTolerance_;
};

// Twice the signed area of the triangle o, a, b. Divided by the length of o-b it gives the height
// of a above that line, which is how the convexity and flatness tests use it.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Marks the vertices to keep strictly between first and last. The caller marks the two ends
// itself.
void douglasPeucker(const Ring& points, std::size_t first, std::size_t last, double tolerance,
                    std::vector<bool>& keep) {
  if (last <= first + 1) return;
  double worst = -1;
  std::size_t at = first;
  for (std::size_t i = first + 1; i < last; ++i) {
    const double d = segmentDistance(points[i], points[first], points[last]);
    // Starting worst at -1 lets the first inner point win even at distance 0, so at is an inner
    // index after the loop.
    if (d > worst) {
      worst = d;
      at = i;
    }
  }
  if (worst > tolerance) {
    keep[at] = true;
    // The kept vertex ends one half and starts the other. Both ranges are shorter than the one
    // before, so the recursion ends.
    douglasPeucker(points, first, at, tolerance, keep);
    douglasPeucker(points, at, last, tolerance, keep);
  }
}

// Splits a convex piece into two along the shortest diagonal that leaves both sides
// with at most maxVertices, or the most even split when none does yet.
std::vector<Ring> splitConvex(const Ring& piece, std::size_t maxVertices) {
  const std::size_t n = piece.size();
  // maxVertices must be at least 3, since a triangle has no diagonal left to cut along.
  if (n <= maxVertices) return {piece};
  double best = std::numeric_limits<double>::max();
  std::size_t bi = 0;
  std::size_t bj = 0;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 2; j < n; ++j) {
      // Vertices 0 and n - 1 are neighbours through the closing edge, so a cut there would leave a
      // piece of two points. Starting j at i + 2 rules out the other edges.
      if (i == 0 && j == n - 1) continue;
      // Both ends of the diagonal belong to both halves, so a + b is n + 2. With n = 10, i = 0 and
      // j = 5, each half has 6 vertices.
      const std::size_t a = j - i + 1;
      const std::size_t b = n - (j - i) + 1;
      // Both halves must shrink; prefer halves within the limit, then the shortest cut.
      const std::size_t over = (a > maxVertices ? a - maxVertices : 0) + (b > maxVertices ? b - maxVertices : 0);
      const double length = std::hypot(piece[i].x - piece[j].x, piece[i].y - piece[j].y);
      // One vertex over the limit outweighs a million units of length, so length only decides
      // between equal overshoots. For 20 vertices and a limit of 8, a + b is 22, and cuts leaving
      // 8 to 14 on a side all overshoot by 6; the shortest of them wins.
      const double score = static_cast<double>(over) * 1e6 + length;
      if (score < best) {
        best = score;
        bi = i;
        bj = j;
      }
    }
  }
  Ring first(piece.begin() + static_cast<std::ptrdiff_t>(bi), piece.begin() + static_cast<std::ptrdiff_t>(bj) + 1);
  Ring second;
  // Walks on from bj past the end of the ring to bi. Both halves therefore keep the direction of
  // the piece, which isStrictlyConvex and signedArea depend on.
  for (std::size_t k = bj; k != bi; k = (k + 1) % n) second.push_back(piece[k]);
  second.push_back(piece[bi]);
  std::vector<Ring> out = splitConvex(first, maxVertices);
  for (Ring& r : splitConvex(second, maxVertices)) out.push_back(std::move(r));
  return out;
}

}  // namespace

// Shoelace sum, with the modulo closing the ring. The square (0,0), (1,0), (1,1), (0,1) sums to 2
// and returns 1; the reverse order returns -1, and an empty ring 0.
double signedArea(const Ring& ring) {
  double sum = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Point& a = ring[i];
    const Point& b = ring[(i + 1) % ring.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum / 2;
}

bool isSimple(const Ring& ring) { return ring.size() >= 3 && toPolygon(ring).is_simple(); }

// Measures the signed height of b over the line a-c, so a dent comes out negative and fails too.
// For a (0,0), b (5,-1), c (10,0) the cross product is 10 and the chord 10, a bend of 1.
bool isStrictlyConvex(const Ring& ring, double minBend) {
  const std::size_t n = ring.size();
  if (n < 3 || signedArea(ring) <= 0) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const Point& a = ring[(i + n - 1) % n];
    const Point& b = ring[i];
    const Point& c = ring[(i + 1) % n];
    const double chord = std::hypot(c.x - a.x, c.y - a.y);
    // The chord test comes first because neighbours at the same spot would make the division
    // meaningless.
    if (chord <= 0 || cross(a, b, c) / chord < minBend) return false;
  }
  return true;
}

Ring simplifyOutline(const Ring& contour, std::size_t maxVertices, double tolerance) {
  const Polygon simplified =
      PS::simplify(toPolygon(contour), PS::Squared_distance_cost(), StopAtCountOrCost(maxVertices, tolerance));
  return toRing(simplified.container());
}

Ring simplifyLoose(const Ring& ring, double tolerance) {
  // A triangle or less has nothing to give up.
  if (ring.size() < 4) return ring;
  // Split the loop at its two most distant vertices and simplify each half.
  std::size_t far = 0;
  // Distances are measured from vertex 0, so the two anchors are vertex 0 and the one farthest
  // from it. The start at -1 makes far at least 1 even if all points coincide.
  double farthest = -1;
  for (std::size_t i = 1; i < ring.size(); ++i) {
    const double d = std::hypot(ring[i].x - ring[0].x, ring[i].y - ring[0].y);
    if (d > farthest) {
      farthest = d;
      far = i;
    }
  }
  // Repeating vertex 0 at the end turns the loop into two open chains, 0 to far and far to the
  // copy. Without the split the chord would have zero length.
  Ring closed = ring;
  closed.push_back(ring[0]);
  std::vector<bool> keep(closed.size(), false);
  keep[0] = keep[far] = keep[closed.size() - 1] = true;
  douglasPeucker(closed, 0, far, tolerance, keep);
  douglasPeucker(closed, far, closed.size() - 1, tolerance, keep);
  Ring out;
  // The bound leaves out the closing copy, so vertex 0 appears once in the result.
  for (std::size_t i = 0; i + 1 < closed.size(); ++i) {
    if (keep[i]) out.push_back(closed[i]);
  }
  return out;
}

Ring dropFlatVertices(Ring ring, double minBend) {
  bool changed = true;
  while (changed && ring.size() > 3) {
    changed = false;
    for (std::size_t i = 0; i < ring.size() && ring.size() > 3; ++i) {
      const std::size_t n = ring.size();
      const Point& a = ring[(i + n - 1) % n];
      const Point& c = ring[(i + 1) % n];
      const double chord = std::hypot(c.x - a.x, c.y - a.y);
      // The absolute value treats shallow dents like shallow bulges. A vertex whose two neighbours
      // coincide is the tip of a spike and gets bend 0, so any positive minBend removes it.
      const double bend = chord > 0 ? std::abs(cross(a, ring[i], c)) / chord : 0;
      if (bend < minBend) {
        // The next vertex slides into index i and is passed over in this round; setting changed
        // brings another round that tests it against its new neighbours. Erasing also invalidates
        // a and c, so it comes after their last use.
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
  return ring;
}

std::vector<Ring> convexParts(const Ring& outline, std::size_t maxVertices) {
  const Polygon polygon = toPolygon(outline);
  std::list<PartitionTraits::Polygon_2> pieces;
  // CGAL wants a simple polygon in counterclockwise order with y up, which is the same as a
  // positive signedArea here. Callers must pass the outline in that direction.
  CGAL::optimal_convex_partition_2(polygon.vertices_begin(), polygon.vertices_end(), std::back_inserter(pieces),
                                   PartitionTraits());
  std::vector<Ring> parts;
  for (const auto& piece : pieces) {
    for (Ring& r : splitConvex(toRing(piece.container()), maxVertices)) parts.push_back(std::move(r));
  }
  return parts;
}

double segmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  // Clamping keeps the nearest point on the segment. For a (0,0), b (10,0) and p (13,4), t is 1.3
  // and becomes 1, so the distance is 5 from b and not 4 from the line. A segment of zero length
  // measures from a.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool contains(const Ring& ring, Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const Point& a = ring[i];
    const Point& b = ring[j];
    // Counts the edges crossed by a ray from p towards larger x; an odd count means inside.
    // Comparing with > at both ends counts a vertex on the ray once for an edge passing through,
    // and skips horizontal edges, so the division has no zero divisor.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace shapegen
