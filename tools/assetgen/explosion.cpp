// The bomb's explosion sprite sheet: 30 frames of 93 x 100 points, six to a row, read left to right
// and top to bottom. A flash, a fireball that swells and cools from white through orange to red,
// flying sparks, and smoke that drifts up and fades to nothing by the last frame. Everything stays
// clear of the frame's edges: a puff reaching one would show cut straight along it, and filtering
// at a frame's edge reads its neighbour's texels.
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
  // heat 1: white-yellow, 0.6: orange, 0.3: red, 0: light smoke grey.
  if (heat > 0.6) return mix(hex(0xff9a1f), hex(0xfff3b0), (heat - 0.6) / 0.4);
  if (heat > 0.3) return mix(hex(0xe8482a), hex(0xff9a1f), (heat - 0.3) / 0.3);
  return mix(hex(0x9a93a3), hex(0xe8482a), heat / 0.3);
}

// The cartoon "boom": a jagged star in three layers that bursts out and collapses again.
void burst(cairo_t* cr, double cx, double cy, double r, double turn) {
  const Rgb layers[3] = {hex(0xff6a1a), hex(0xffd23f), hex(0xfffbe6)};
  const double scale[3] = {1.0, 0.68, 0.36};
  for (int l = 0; l < 3; ++l) {
    const double rr = r * scale[l];
    cairo_new_path(cr);
    for (int i = 0; i < 24; ++i) {
      const double a = turn + i * kPi / 12;
      const double rad = (i % 2 == 0) ? rr : rr * (l == 2 ? 0.8 : 0.62);
      cairo_line_to(cr, cx + rad * std::cos(a), cy + rad * std::sin(a));
    }
    cairo_close_path(cr);
    setColor(cr, layers[l]);
    if (l == 0) {
      cairo_fill_preserve(cr);
      setColor(cr, hex(0x3b2346), 0.8);
      cairo_set_line_width(cr, 1.5);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
  }
}

void frame(cairo_t* cr, double t, const std::vector<Puff>& puffs, const std::vector<Puff>& sparks) {
  const double cx = kFrameW / 2, cy = kFrameH * 0.56;
  const double grow = 1 - std::pow(1 - std::min(1.0, t / 0.35), 3);
  const double fade = t < 0.5 ? 1.0 : std::max(0.0, 1 - (t - 0.5) / 0.5);
  if (t < 0.3) glow(cr, cx, cy, 28 + 36 * t, hex(0xfff3c0), 0.9 * (1 - t / 0.3));
  // Puffs of fire that cool into smoke, drift apart and rise.
  for (const Puff& p : puffs) {
    if (t < 0.06) break;
    const double d = p.speed * grow * 0.85;
    const double x = cx + d * std::cos(p.angle);
    const double y = cy + d * std::sin(p.angle) * 0.8 - p.rise * t * t * 12;
    const double r = p.size * (0.4 + 0.8 * grow) * (1 + 0.3 * t);
    const double heat = std::max(0.0, 1 - t * 2.2 - p.size * 0.01);
    const Rgb c = fireColour(heat);
    const double alpha = (heat > 0 ? 0.95 : 0.75) * fade;
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.35, r * 0.1, x, y, r);
    addStop(g, 0, mix(c, hex(0xffffff), 0.35), alpha);
    addStop(g, 0.75, c, alpha * 0.9);
    addStop(g, 1, c, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  if (t < 0.3) {
    const double u = t / 0.3;
    const double r = 38 * (u < 0.35 ? std::sqrt(u / 0.35) : 1 - (u - 0.35) / 0.65 * 0.8);
    burst(cr, cx, cy, r, t * 2);
  }
  if (t < 0.45) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Puff& s : sparks) {
      const double d0 = 8 + s.speed * t * 0.9, d1 = d0 + 7 * (1 - t / 0.45);
      cairo_set_line_width(cr, 2);
      cairo_set_source_rgba(cr, 1, 0.85, 0.3, 1 - t / 0.45);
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
    puffs.push_back({rng.range(0, 2 * kPi), rng.range(8, 28), rng.range(8, 15), rng.range(0.5, 1.5)});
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
