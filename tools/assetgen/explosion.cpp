// The bomb's explosion sprite sheet: 30 frames of 93 x 100 points, six to a row, read left to right
// and top to bottom. A flash, a fireball that swells and cools from white through orange to red,
// flying sparks, and smoke that drifts up and fades to nothing by the last frame.
#include "catalogue.h"
#include "draw.h"

namespace nz::assetgen {
namespace {

constexpr int kFrames = 30;
constexpr int kColumns = 6;
constexpr double kFrameW = 93;
constexpr double kFrameH = 100;

struct Puff {
  double angle, speed, size, rise;
};

Rgb fireColour(double heat) {
  // heat 1: white-yellow, 0.6: orange, 0.3: red, 0: sooty grey.
  if (heat > 0.6) return mix(hex(0xff9a1f), hex(0xfff3b0), (heat - 0.6) / 0.4);
  if (heat > 0.3) return mix(hex(0xd8321c), hex(0xff9a1f), (heat - 0.3) / 0.3);
  return mix(hex(0x4a4048), hex(0xd8321c), heat / 0.3);
}

void frame(cairo_t* cr, double t, const std::vector<Puff>& puffs, const std::vector<Puff>& sparks) {
  const double cx = kFrameW / 2, cy = kFrameH * 0.58;
  const double grow = 1 - std::pow(1 - std::min(1.0, t * 2.2), 3);
  const double fade = t < 0.6 ? 1.0 : std::max(0.0, 1 - (t - 0.6) / 0.4);
  // Flash and shock ring in the first frames.
  if (t < 0.25) {
    glow(cr, cx, cy, 20 + 90 * t, hex(0xfffbe0), 1 - t / 0.25);
    cairo_set_line_width(cr, 3 * (1 - t / 0.25));
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.8 * (1 - t / 0.25));
    cairo_arc(cr, cx, cy, 8 + 150 * t, 0, 2 * kPi);
    cairo_stroke(cr);
  }
  for (const Puff& p : puffs) {
    const double d = p.speed * grow;
    const double x = cx + d * std::cos(p.angle);
    const double y = cy + d * std::sin(p.angle) * 0.8 - p.rise * t * 30;
    const double r = p.size * (0.35 + 0.9 * grow) * (1 + 0.3 * t);
    const double heat = std::max(0.0, 1 - t * 1.5 - p.size * 0.004);
    const Rgb c = fireColour(heat);
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.25, y - r * 0.3, r * 0.1, x, y, r);
    addStop(g, 0, mix(c, hex(0xffffff), heat * 0.4), 0.95 * fade);
    addStop(g, 0.7, c, 0.85 * fade);
    addStop(g, 1, c, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  if (t < 0.5) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Puff& s : sparks) {
      const double d0 = s.speed * t * 1.6, d1 = d0 + 6 * (1 - t * 2);
      cairo_set_line_width(cr, 1.6);
      cairo_set_source_rgba(cr, 1, 0.9, 0.5, 1 - t * 2);
      cairo_move_to(cr, cx + d0 * std::cos(s.angle), cy + d0 * std::sin(s.angle));
      cairo_line_to(cr, cx + d1 * std::cos(s.angle), cy + d1 * std::sin(s.angle));
      cairo_stroke(cr);
    }
  }
}

void sheet(cairo_t* cr, double, double) {
  Rng rng(77);
  std::vector<Puff> puffs, sparks;
  for (int k = 0; k < 16; ++k)
    puffs.push_back({rng.range(0, 2 * kPi), rng.range(6, 26), rng.range(9, 18), rng.range(0.5, 1.5)});
  for (int k = 0; k < 12; ++k) sparks.push_back({rng.range(0, 2 * kPi), rng.range(40, 70), 0, 0});
  for (int f = 0; f < kFrames; ++f) {
    cairo_save(cr);
    cairo_translate(cr, (f % kColumns) * kFrameW, (f / kColumns) * kFrameH);
    cairo_rectangle(cr, 0, 0, kFrameW, kFrameH);
    cairo_clip(cr);
    frame(cr, static_cast<double>(f) / (kFrames - 1), puffs, sparks);
    cairo_restore(cr);
  }
}

}  // namespace

void addExplosionImages(std::vector<ProceduralImage>& out) {
  out.push_back({"images/levels/explosion.png", static_cast<int>(kFrameW) * kColumns,
                 static_cast<int>(kFrameH) * (kFrames / kColumns), sheet});
}

}  // namespace nz::assetgen
