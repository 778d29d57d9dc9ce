// The main menu's level wheel: ring, inner disc, commit button and the two highlights. The pictures
// are 320 x 480 with the wheel centre in their middle. The ring is shown at scale 0.88 while the hit
// test counts 75 to 120 points on screen, so its band is drawn from 75 / 0.88 to 120 / 0.88.
// Angles below are cairo's (0 = 3 o'clock, clockwise); a wheel angle a from 9 o'clock is a + 180.
#include "catalogue.h"
#include "draw.h"

namespace nz::assetgen {
namespace {

constexpr double kRingScale = 0.88;
constexpr double kRingInner = 75 / kRingScale;   // 85.2
constexpr double kRingOuter = 120 / kRingScale;  // 136.4
constexpr double kInner = 75;                    // the quarters, in the unscaled inner group
constexpr double kDeg = kPi / 180;
const Rgb kPlum = hex(0x3b2346);

// Pale tints, so that the orange labels read on every slice; no green, which is the hint colour.
const Rgb kSliceTints[12] = {hex(0xfff3c4), hex(0xffe0e6), hex(0xdceeff), hex(0xfff0d8), hex(0xf0e2ff), hex(0xffe8c8),
                             hex(0xfff3c4), hex(0xffe0e6), hex(0xdceeff), hex(0xfff0d8), hex(0xf0e2ff), hex(0xffe8c8)};

void annularSector(cairo_t* cr, double cx, double cy, double r0, double r1, double a0, double a1) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r1, a0, a1);
  cairo_arc_negative(cr, cx, cy, r0, a1, a0);
  cairo_close_path(cr);
}

void drawRing(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2;
  // Drop shadow under the whole ring.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_arc(cr, cx + 2, cy + 4, kRingOuter + 6, 0, 2 * kPi);
  cairo_arc_negative(cr, cx + 2, cy + 4, kRingInner - 4, 2 * kPi, 0);
  cairo_fill(cr);
  for (int s = 0; s < 12; ++s) {
    // Slice 11 + s spans wheel angles 75 + 30 s to 105 + 30 s.
    const double a0 = (75 + 30 * s + 180) * kDeg;
    const double a1 = a0 + 30 * kDeg;
    annularSector(cr, cx, cy, kRingInner, kRingOuter, a0, a1);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, kRingInner, cx, cy, kRingOuter);
    addStop(p, 0, mix(kSliceTints[s], hex(0xffffff), 0.2));
    addStop(p, 0.55, kSliceTints[s]);
    addStop(p, 1, mix(kSliceTints[s], hex(0xe7b98a), 0.35));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  // Dividers between the slices.
  cairo_set_line_width(cr, 2);
  setColor(cr, kPlum, 0.55);
  for (int s = 0; s < 12; ++s) {
    const double a = (75 + 30 * s + 180) * kDeg;
    cairo_move_to(cr, cx + kRingInner * std::cos(a), cy + kRingInner * std::sin(a));
    cairo_line_to(cr, cx + kRingOuter * std::cos(a), cy + kRingOuter * std::sin(a));
  }
  cairo_stroke(cr);
  // Rims: a candy-orange outer band and a thinner inner one, both outlined.
  cairo_set_line_width(cr, 9);
  cairo_arc(cr, cx, cy, kRingOuter + 3.5, 0, 2 * kPi);
  cairo_pattern_t* rim = cairo_pattern_create_linear(cx, cy - kRingOuter, cx, cy + kRingOuter);
  addStop(rim, 0, hex(0xffb347));
  addStop(rim, 1, hex(0xf0642d));
  cairo_set_source(cr, rim);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  setColor(cr, kPlum);
  cairo_set_line_width(cr, 2.5);
  cairo_arc(cr, cx, cy, kRingOuter + 8, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, kRingOuter, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, kRingInner, 0, 2 * kPi);
  cairo_stroke(cr);
  // A soft shine on the upper half of the band.
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_arc(cr, cx, cy, kRingOuter + 5.5, 200 * kDeg, 290 * kDeg);
  cairo_stroke(cr);
}

void drawSliceHighlight(cairo_t* cr, double w, double h) {
  // Wheel angles 60 to 90: the slice that, turned by (start angle - 60), covers any ring slice.
  const double cx = w / 2, cy = h / 2;
  annularSector(cr, cx, cy, kRingInner, kRingOuter, 240 * kDeg, 270 * kDeg);
  cairo_set_source_rgba(cr, 1.0, 0.78, 0.2, 0.55);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void drawInnerDisc(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2;
  const Rgb tints[4] = {hex(0xffd98a), hex(0xffb0a0), hex(0xa8d4ff), hex(0xd9b8ff)};
  for (int q = 0; q < 4; ++q) {
    const double a0 = (45 + 90 * q + 180) * kDeg;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, kInner, a0, a0 + kPi / 2);
    cairo_close_path(cr);
    setColor(cr, tints[q]);
    cairo_fill(cr);
  }
  setColor(cr, kPlum);
  cairo_set_line_width(cr, 2.5);
  cairo_arc(cr, cx, cy, kInner, 0, 2 * kPi);
  cairo_stroke(cr);
}

void drawQuarterHighlight(cairo_t* cr, double w, double h) {
  // Wheel angles 45 to 135, the top quarter; turned by (start angle - 45) it covers each quarter.
  const double cx = w / 2, cy = h / 2;
  cairo_move_to(cr, cx, cy);
  cairo_arc(cr, cx, cy, kInner, 225 * kDeg, 315 * kDeg);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1.0, 0.85, 0.3, 0.55);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void drawCommit(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = w / 2 - 3;
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_arc(cr, cx + 1.5, cy + 3, r - 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
  addStop(body, 0, hex(0xffd166));
  addStop(body, 0.6, hex(0xff9f1c));
  addStop(body, 1, hex(0xf0642d));
  cairo_arc(cr, cx, cy, r - 2, 0, 2 * kPi);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  setColor(cr, kPlum);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  // White inner ring and a big friendly question mark: the mystery object.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_set_line_width(cr, 3);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_arc(cr, cx, cy, r - 12, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 80);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "?", &ext);
  const double tx = cx - ext.width / 2 - ext.x_bearing, ty = cy - ext.height / 2 - ext.y_bearing;
  cairo_move_to(cr, tx, ty);
  cairo_text_path(cr, "?");
  cairo_set_line_width(cr, 6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, kPlum);
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0xfffaf0));
  cairo_fill(cr);
  // Gloss.
  cairo_save(cr);
  cairo_translate(cr, cx, cy - r * 0.45);
  cairo_scale(cr, r * 0.62, r * 0.32);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, cy - r * 0.8, 0, cy - r * 0.1);
  cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);
}

}  // namespace

void addWheelImages(std::vector<ProceduralImage>& out) {
  out.push_back({"images/ui/wheel/outsideDefault.png", 320, 480, drawRing});
  out.push_back({"images/ui/wheel/twelthsliceshadow.png", 320, 480, drawSliceHighlight});
  out.push_back({"images/ui/wheel/insideMainMenu.png", 320, 480, drawInnerDisc});
  out.push_back({"images/ui/wheel/quartersliceshadow.png", 320, 480, drawQuarterHighlight});
  out.push_back({"images/ui/wheel/commit.png", 140, 140, drawCommit});
}

}  // namespace nz::assetgen
