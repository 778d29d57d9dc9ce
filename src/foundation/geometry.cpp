// The geometry helpers.
#include "foundation/geometry.h"

#include <cmath>
#include <numbers>

namespace nz::foundation {

// The display's own turn (Affine::rotateDegrees), so a point and an object
// turned by one angle agree; each sum starts from the centre.
Point rotatePoint(double x, double y, double cx, double cy, double degrees) {
    const auto turn = platform::display::Affine::rotateDegrees(degrees);
    const double dx = x - cx;
    const double dy = y - cy;
    return {cx + dx * turn.a + dy * turn.c, cy + dx * turn.b + dy * turn.d};
}

double distanceBetween(Point p1, Point p2) { return std::hypot(p2.x - p1.x, p2.y - p1.y); }

double angleBetween(Point p1, Point p2) {
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    if (dx == 0 && dy == 0) {
        return 0;
    }
    // The arc tangent of dy / dx, turned a quarter towards straight up; atan2
    // keeps points straight above or below from dividing by zero.
    double heading = std::atan2(dy, dx) * 180.0 / std::numbers::pi + 90.0;
    if (heading > 180.0) {
        heading -= 360.0;
    }
    return heading;
}

}  // namespace nz::foundation
