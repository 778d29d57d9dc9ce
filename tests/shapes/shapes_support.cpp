// Test helpers: every shape constant by name, and plane geometry for checking bodies.
#include "shapes_support.h"

#include <algorithm>
#include <cmath>

#include "shapes/shape_ids.h"

namespace nz::shapes::testing {

// Supplies the shape list and the plane geometry used to check bodies. Flat coordinate lists
// become rings of points through toRing, and the other functions work on those rings or on single
// segments. A ring is closed implicitly: its last vertex joins the first, so the first must not be
// repeated at the end. On screen y grows downwards, which decides how the signs of cross and
// shoelace read.
const std::vector<NamedShape>& allShapeConstants() {
// The macro pairs the constant's spelling with its value, so NZ_SHAPE(MAP_MARKER) gives
// {"MAP_MARKER", "map-marker"} and the two cannot drift apart.
#define NZ_SHAPE(name) NamedShape{#name, name}
  static const std::vector<NamedShape> all{
      NZ_SHAPE(SQUARE),
      NZ_SHAPE(CIRCLE),
      NZ_SHAPE(TRIANGLE),
      NZ_SHAPE(SQUARE_CIRCLE),
      NZ_SHAPE(SQUARE_SQUARE),
      NZ_SHAPE(SQUARE_TRIANGLE),
      NZ_SHAPE(STAR_FIVE),
      NZ_SHAPE(STAR_SIX),
      NZ_SHAPE(STAR_SEVEN),
      NZ_SHAPE(SPACE_SHUTTLE),
      NZ_SHAPE(ROCKET_SHIP),
      NZ_SHAPE(F_15),
      NZ_SHAPE(HEART),
      NZ_SHAPE(LIPS),
      NZ_SHAPE(BOW_TIE),
      NZ_SHAPE(PEAR),
      NZ_SHAPE(APPLE),
      NZ_SHAPE(GINGERBREAD_MAN),
      NZ_SHAPE(CHRISTMAS_HAT),
      NZ_SHAPE(CANDY_CANE),
      NZ_SHAPE(CHRISTMAS_BOOT),
      NZ_SHAPE(CHRISTMAS_TREE),
      NZ_SHAPE(CANDLE),
      NZ_SHAPE(TAG),
      NZ_SHAPE(BELL),
      NZ_SHAPE(SNOWMAN),
      NZ_SHAPE(CHRISTMAS_BALL),
      NZ_SHAPE(DINOSOUR_1),
      NZ_SHAPE(DINOSOUR_2),
      NZ_SHAPE(DINOSOUR_3),
      NZ_SHAPE(DINOSOUR_4),
      NZ_SHAPE(DINOSOUR_5),
      NZ_SHAPE(DINOSOUR_TRACK),
      NZ_SHAPE(EYE),
      NZ_SHAPE(MAP_MARKER),
      NZ_SHAPE(SHIRT),
      NZ_SHAPE(ZAP),
      NZ_SHAPE(HOUSE),
      NZ_SHAPE(PHONE),
      NZ_SHAPE(SKULL),
      NZ_SHAPE(LOCK),
      NZ_SHAPE(TREE),
      NZ_SHAPE(BEAKER),
      NZ_SHAPE(BEER),
      NZ_SHAPE(PUZZLE),
      NZ_SHAPE(USER),
      NZ_SHAPE(BALLOON),
      NZ_SHAPE(BONE),
      NZ_SHAPE(BULLHORN),
      NZ_SHAPE(CONTROLLER),
      NZ_SHAPE(MOON),
      NZ_SHAPE(PIG),
      NZ_SHAPE(TOWER),
      NZ_SHAPE(VIKING),
      NZ_SHAPE(BUTTERFLY),
      NZ_SHAPE(EYE_DROPPER),
      NZ_SHAPE(GENIE_LAMP),
      NZ_SHAPE(GUITAR),
      NZ_SHAPE(HAMMER),
      NZ_SHAPE(GAVEL),
      NZ_SHAPE(LAMP),
      NZ_SHAPE(LIQUOR_BOTTLE),
      NZ_SHAPE(MARTINI),
      NZ_SHAPE(POPSICLE),
      NZ_SHAPE(WINE_BOTTLE),
      NZ_SHAPE(WRENCH_1),
      NZ_SHAPE(WRENCH_2),
      NZ_SHAPE(CLOUD_1),
      NZ_SHAPE(CLOUD_2),
      NZ_SHAPE(CLOUD_3),
      NZ_SHAPE(HAND_1),
      NZ_SHAPE(HAND_2),
      NZ_SHAPE(HAND_3),
      NZ_SHAPE(HAND_4),
      NZ_SHAPE(HAND_5),
      NZ_SHAPE(HAND_6),
      NZ_SHAPE(HAND_7),
      NZ_SHAPE(FISH_1),
      NZ_SHAPE(FISH_2),
      NZ_SHAPE(FISH_3),
      NZ_SHAPE(TURTLE),
      NZ_SHAPE(SHELL),
      NZ_SHAPE(ARROW_1),
      NZ_SHAPE(ARROW_2),
      NZ_SHAPE(ARROW_3),
      NZ_SHAPE(CAR_1),
      NZ_SHAPE(CAR_2),
      NZ_SHAPE(CAR_3),
      NZ_SHAPE(SPEECH_BUBBLE_1),
      NZ_SHAPE(SPEECH_BUBBLE_2),
      NZ_SHAPE(SPEECH_BUBBLE_3),
      NZ_SHAPE(UNDERWEAR_1),
      NZ_SHAPE(UNDERWEAR_2),
      NZ_SHAPE(UNDERWEAR_3),
      NZ_SHAPE(AIRPLANE),
      NZ_SHAPE(BOAT),
      NZ_SHAPE(UMBRELLA),
      NZ_SHAPE(FLAG),
      NZ_SHAPE(BIRD),
      NZ_SHAPE(SHIELD_1),
      NZ_SHAPE(SHIELD_2),
      NZ_SHAPE(SHIELD_3),
      NZ_SHAPE(SHIELD_4),
      NZ_SHAPE(SHIELD_5),
      NZ_SHAPE(SHIELD_6),
      NZ_SHAPE(MAN_1),
      NZ_SHAPE(MAN_2),
      NZ_SHAPE(MAN_3)};
#undef NZ_SHAPE
  return all;
}

// Numbers are taken in pairs and an odd one at the end is dropped: five numbers give two points.
// Testing i + 1 against the size also copes with an empty list, where size() - 1 would wrap
// around.
Ring toRing(const std::vector<double>& flat) {
  Ring ring;
  for (std::size_t i = 0; i + 1 < flat.size(); i += 2) ring.push_back({flat[i], flat[i + 1]});
  return ring;
}

// Its sign tells on which side of the line from o to a the point b lies, and zero means the three
// are collinear. For (0,0), (1,0), (0,1) it is 1.
double cross(Vec o, Vec a, Vec b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The square (0,0), (1,0), (1,1), (0,1) gives 2, twice its area of 1; the reverse order gives -2.
// An empty ring gives 0.
double shoelace(const Ring& ring) {
  double sum = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Vec& a = ring[i];
    const Vec& b = ring[(i + 1) % ring.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

double segmentDistance(Vec p, Vec a, Vec b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // t is the foot of the perpendicular as a fraction of the segment, clamped so that points beyond
  // an end measure to that end. For p (5,4) and a segment from (0,0) to (2,0), t is 2.5, clamped
  // to 1, and the distance is 5. A segment of no length would divide by zero, so it uses t = 0.
  const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double edgeDistance(const Ring& ring, Vec p) {
  // This start value is also the result for an empty ring.
  double best = 1e300;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    best = std::min(best, segmentDistance(p, ring[i], ring[(i + 1) % ring.size()]));
  }
  return best;
}

// Casts a ray from p towards larger x and flips the answer at each edge it crosses, so an odd
// number of crossings means inside.
bool inside(const Ring& ring, Vec p) {
  bool in = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const Vec& a = ring[i];
    const Vec& b = ring[j];
    // The strict comparison on both ends counts a vertex at the ray's height for one side only, so
    // two edges meeting there are not miscounted. It also skips horizontal edges, which keeps the
    // division from having a zero divisor.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

bool segmentsCross(Vec a, Vec b, Vec c, Vec d) {
  const double d1 = cross(c, d, a);
  const double d2 = cross(c, d, b);
  const double d3 = cross(a, b, c);
  const double d4 = cross(a, b, d);
  // A proper crossing needs each segment's ends strictly on opposite sides of the other.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  // Touching counts too: a simple polygon's edges meet only at shared vertices.
  auto on = [](Vec p, Vec q, Vec r) {
    // This is only a bounding box test, so it proves that r lies on the segment only once a zero
    // cross product has shown the three points collinear.
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  return (d1 == 0 && on(c, d, a)) || (d2 == 0 && on(c, d, b)) || (d3 == 0 && on(a, b, c)) ||
         (d4 == 0 && on(a, b, d));
}

bool isSimple(const Ring& ring) {
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      // Neighbouring edges share a vertex and would count as touching; the last edge is also a
      // neighbour of the first. In a four-sided ring only pairs 0-2 and 1-3 remain.
      const bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
      if (adjacent) continue;
      if (segmentsCross(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n])) return false;
    }
  }
  return true;
}

}  // namespace nz::shapes::testing
