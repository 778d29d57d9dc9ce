// Geometry helpers in screen coordinates (y down): angles in degrees, a
// positive turn clockwise on the screen, as a display object's rotation.
#pragma once

#include "platform/display/geometry.h"

namespace nz::foundation {

using platform::display::Point;

// (x, y) turned by `degrees` about (cx, cy), by the display's own turn.
Point rotatePoint(double x, double y, double cx, double cy, double degrees);

// Distance between two points.
double distanceBetween(Point p1, Point p2);

// Heading from p1 to p2 in degrees clockwise from straight up, in (-180, 180]:
// right 90, down 180, left -90, up 0; 0 for the same point.
double angleBetween(Point p1, Point p2);

}  // namespace nz::foundation
