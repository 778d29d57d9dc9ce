// Small value types of the display: points, bounds, colours and 2D affine
// transforms. Coordinates are content points, x right and y down; angles are
// degrees clockwise as seen on the screen.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace nz::platform::display {

struct Point {
    double x = 0;
    double y = 0;
};

struct Bounds {
    double xMin = std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    bool empty() const { return xMin > xMax || yMin > yMax; }
    double width() const { return empty() ? 0 : xMax - xMin; }
    double height() const { return empty() ? 0 : yMax - yMin; }
    void add(Point p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    void add(const Bounds& b) {
        if (b.empty()) return;
        add(Point{b.xMin, b.yMin});
        add(Point{b.xMax, b.yMax});
    }
    bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    // Whether the two overlap or touch along an edge (no gap between them).
    bool meets(const Bounds& o) const {
        return !empty() && !o.empty() && xMin <= o.xMax && o.xMin <= xMax && yMin <= o.yMax && o.yMin <= yMax;
    }
    Bounds moved(double dx, double dy) const {
        return empty() ? *this : Bounds{xMin + dx, yMin + dy, xMax + dx, yMax + dy};
    }
    static Bounds of(double xMin, double yMin, double xMax, double yMax) { return {xMin, yMin, xMax, yMax}; }
};

// Colour channels and alpha in 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    // From 0..255 channels, as the game's colour settings are written.
    static constexpr Color rgb255(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    friend Affine operator*(const Affine& m, const Affine& n) {  // m after n
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }

    double determinant() const { return a * d - b * c; }
    // How much a length grows through it, on average over directions: the
    // square root of how much an area grows.
    double lengthScale() const { return std::sqrt(std::abs(determinant())); }

    // Inverse; a singular transform (a zero scale) maps everything to infinity.
    Affine inverse() const {
        double det = determinant();
        if (det == 0) {
            double inf = std::numeric_limits<double>::infinity();
            return {0, 0, 0, 0, inf, inf};
        }
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    Bounds map(const Bounds& local) const {
        Bounds out;
        if (local.empty()) return out;
        out.add(apply({local.xMin, local.yMin}));
        out.add(apply({local.xMax, local.yMin}));
        out.add(apply({local.xMin, local.yMax}));
        out.add(apply({local.xMax, local.yMax}));
        return out;
    }

    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise on a y-down screen.
    static Affine rotateDegrees(double degrees) {
        double r = degrees * std::numbers::pi / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

}  // namespace nz::platform::display
