// Small drawing and randomness helpers shared by the procedural pictures.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace nz::assetgen {

inline constexpr double kPi = 3.14159265358979323846;

// Deterministic random numbers (splitmix64), so that every build writes the same bytes.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint64_t state_;
};

struct Rgb {
  double r, g, b;
};

// 0xRRGGBB to a colour.
constexpr Rgb hex(uint32_t c) {
  return {static_cast<double>((c >> 16) & 0xff) / 255.0, static_cast<double>((c >> 8) & 0xff) / 255.0,
          static_cast<double>(c & 0xff) / 255.0};
}

inline Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline void setColor(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

inline void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

// A soft round glow: colour at the centre fading to nothing at radius r.
inline void glow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1.0) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  addStop(p, 0, c, alpha);
  addStop(p, 0.35, c, alpha * 0.55);
  addStop(p, 1, c, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A star outline of n points with outer and inner radii, first point straight up.
inline void starPath(cairo_t* cr, double x, double y, int n, double outer, double inner) {
  for (int i = 0; i < 2 * n; ++i) {
    const double a = -kPi / 2 + i * kPi / n;
    const double r = (i % 2 == 0) ? outer : inner;
    if (i == 0)
      cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    else
      cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  cairo_close_path(cr);
}


struct Rgba {
  double r, g, b, a;
};

inline double smoothstep(double e0, double e1, double x) {
  const double t = std::fmin(1.0, std::fmax(0.0, (x - e0) / (e1 - e0)));
  return t * t * (3 - 2 * t);
}

// Fills the w x h point area pixel by pixel at the context's density; f(x, y) takes the pixel
// centre in points and gives a straight (not premultiplied) colour.
template <class F>
void paintPixels(cairo_t* cr, double w, double h, F f) {
  double sx = 1, sy = 0;
  cairo_user_to_device_distance(cr, &sx, &sy);
  const double scale = sx;
  const int pw = static_cast<int>(std::lround(w * scale));
  const int ph = static_cast<int>(std::lround(h * scale));
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
  for (int y = 0; y < ph; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < pw; ++x) {
      const Rgba c = f((x + 0.5) / scale, (y + 0.5) / scale);
      const double a = std::fmin(1.0, std::fmax(0.0, c.a));
      row[x] = (byte(a) << 24) | (byte(c.r * a) << 16) | (byte(c.g * a) << 8) | byte(c.b * a);
    }
  }
  cairo_surface_mark_dirty(s);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

}  // namespace nz::assetgen
