// Polygon work for bodies: outline simplification that keeps the polygon simple,
// convex partition into parts of at most 8 vertices, and the small measures the
// rules of the body format are stated in. Rings are clockwise on screen (y down),
// which is a positive shoelace sum on the stored coordinates.
#pragma once

#include <cstddef>
#include <vector>

#include "raster.h"

namespace shapegen {

double signedArea(const Ring& ring);  // positive when clockwise on screen
bool isSimple(const Ring& ring);
bool isStrictlyConvex(const Ring& ring, double minBend);  // every vertex off its neighbours' chord by minBend

// Fewest vertices down to maxVertices while no removal costs more than tolerance
// (distance to the original), never letting edges cross.
Ring simplifyOutline(const Ring& contour, std::size_t maxVertices, double tolerance);

// Douglas-Peucker on a closed ring; may cross itself, for decoration only.
Ring simplifyLoose(const Ring& ring, double tolerance);

// Removes vertices closer than minBend to the chord of their neighbours, repeatedly.
Ring dropFlatVertices(Ring ring, double minBend);

// Fewest convex pieces of a simple polygon, then any piece of more than maxVertices
// split along its shortest fitting diagonals. Pieces keep the input's vertices exactly.
std::vector<Ring> convexParts(const Ring& outline, std::size_t maxVertices);

// Distance from a point to the segment a-b.
double segmentDistance(Point p, Point a, Point b);

// Whether a point lies inside a simple polygon (even-odd).
bool contains(const Ring& ring, Point p);

}  // namespace shapegen
