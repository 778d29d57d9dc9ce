// Glows and particles: the explosion effect's smoke, fireballs and flash, sparks, splats, bubbles,
// stars, comets and their tails, the sonar speck and the energy shot. All are soft radial or linear
// gradients so that they blend well, most of them additively.
#include "catalogue.h"
#include "draw.h"

namespace nz::assetgen {
namespace {

// Seven overlapping puffs build one cloud. The seed is fixed and the draws come in a set order (x,
// y, r, then g), so adding or reordering a draw changes every puff after it.
void smoke(cairo_t* cr, double w, double h) {
  Rng rng(5);
  for (int k = 0; k < 7; ++k) {
    // At 32 wide a centre lies between 9.6 and 22.4 and a radius between 7.04 and 10.88, so an
    // outer puff can reach 33.28 and be clipped by the canvas edge.
    const double x = w * rng.range(0.3, 0.7), y = h * rng.range(0.3, 0.7), r = w * rng.range(0.22, 0.34);
    const double g = rng.range(0.45, 0.7);
    // The gradient starts up and left of the puff's centre, which lights it from that side. The
    // start point is 0.42 r away from the centre, so it stays inside the outer circle.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
    // The grey g is at most 0.7, so the lightened centre stops at 0.9 and does not clip to white.
    cairo_pattern_add_color_stop_rgba(p, 0, g + 0.2, g + 0.2, g + 0.2, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.6, g, g, g, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, g * 0.6, g * 0.6, g * 0.6, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

// Core, mid and edge colours run outwards from the centre. The paint covers the whole canvas, but
// beyond the radius the gradient holds its last stop, which has zero alpha, so the corners stay
// clear.
void fireball(cairo_t* cr, double w, double h, Rgb core, Rgb mid, Rgb edge) {
  const double c = w / 2, r = w / 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(c, h / 2, 0, c, h / 2, r);
  addStop(p, 0, core, 1);
  addStop(p, 0.3, mid, 0.9);
  addStop(p, 0.7, edge, 0.35);
  addStop(p, 1, edge, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}
// The catalogue entries take a function of context and size alone, so wrappers like these bind the
// colours.
void fireballMedium(cairo_t* cr, double w, double h) { fireball(cr, w, h, hex(0xffc04d), hex(0xff7a1a), hex(0xd1301a)); }
void fireballBright(cairo_t* cr, double w, double h) { fireball(cr, w, h, hex(0xffffff), hex(0xfff0a0), hex(0xffa020)); }

// The order matters: the wide glow lies underneath, the rays cross it, and the small white glow
// comes last to cover the point where they meet.
void flare(cairo_t* cr, double w, double h) {
  const double c = w / 2;
  glow(cr, c, h / 2, c, hex(0xfff6d8), 1.0);
  // Four thin rays.
  for (int k = 0; k < 4; ++k) {
    // Each ray needs its own saved matrix. Without the restore, the translations would add up and
    // the angles would run 0, 45, 135, 270 degrees instead of 0, 45, 90, 135.
    cairo_save(cr);
    cairo_translate(cr, c, h / 2);
    cairo_rotate(cr, k * kPi / 4);
    cairo_pattern_t* p = cairo_pattern_create_linear(-c, 0, c, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    // A ray spans both sides of the centre, so four of them make eight points. Even k gives the
    // upright and level rays at 0.9, odd k the diagonals at 0.5.
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, k % 2 ? 0.5 : 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    // The ray is a thin diamond, 3 units thick at the centre and running to a point at each end.
    cairo_move_to(cr, -c, 0);
    cairo_line_to(cr, 0, -1.5);
    cairo_line_to(cr, c, 0);
    cairo_line_to(cr, 0, 1.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  glow(cr, c, h / 2, c * 0.3, hex(0xffffff), 1.0);
}

// A teardrop with its tip at the top, where the gradient is transparent, and its bright round end
// at the bottom. The curves do not reach their control points: at 4 wide the shape is 3 units
// across at its widest.
void spark(cairo_t* cr, double w, double h) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.85, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.7, 0.85, 0.95, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
  cairo_set_source(cr, p);
  cairo_move_to(cr, w / 2, 0);
  cairo_curve_to(cr, w, h * 0.6, w, h, w / 2, h);
  cairo_curve_to(cr, 0, h, 0, h * 0.6, w / 2, 0);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void splat(cairo_t* cr, double w, double h) {
  // A drop flying head first: round head at the top, tail thinning downwards.
  const double r = w * 0.42;
  cairo_move_to(cr, w / 2, h - 1);
  cairo_curve_to(cr, w / 2 + r * 0.3, h * 0.6, w / 2 + r, h * 0.45, w / 2 + r, r + 2);
  // Cairo's angles grow clockwise on the screen, so the negative arc from 0 to pi passes over the
  // top of the head. A plain cairo_arc would go underneath and cut through the drop. At 16 x 32, r
  // is 6.72 and the head's centre is at y = 8.72, so its top is at 2.
  cairo_arc_negative(cr, w / 2, r + 2, r, 0, kPi);
  cairo_curve_to(cr, w / 2 - r, h * 0.45, w / 2 - r * 0.3, h * 0.6, w / 2, h - 1);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.95, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 0.75, 1, 0.1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  // The glint sits up and left of the head's centre, well inside it: about 2 units in radius on a
  // head of 6.72.
  cairo_arc(cr, w / 2 - r * 0.35, r + 2 - r * 0.35, r * 0.3, 0, 2 * kPi);
  cairo_fill(cr);
}

void bubble(cairo_t* cr, double w, double h) {
  // The inset leaves room for the rim: at 16 wide r is 7.25, and half of the 0.9 line takes it to
  // 7.7, inside the 8 available.
  const double c = w / 2, r = w / 2 - 0.75;
  // The gradient begins at half the radius, and the area within keeps the first stop's faint 0.08.
  // Offsets count from there, so the stop at 0.8 lies at 0.9 r and the strong colour is confined
  // to the rim.
  cairo_pattern_t* body = cairo_pattern_create_radial(c, h / 2, r * 0.5, c, h / 2, r);
  cairo_pattern_add_color_stop_rgba(body, 0, 0.75, 0.9, 1, 0.08);
  cairo_pattern_add_color_stop_rgba(body, 0.8, 0.7, 0.85, 1, 0.3);
  cairo_pattern_add_color_stop_rgba(body, 1, 0.9, 0.7, 1, 0.85);
  cairo_arc(cr, c, h / 2, r, 0, 2 * kPi);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  cairo_set_line_width(cr, 0.9);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_arc(cr, c, h / 2, r, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_save(cr);
  cairo_translate(cr, c - r * 0.4, h / 2 - r * 0.42);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, r * 0.3, r * 0.16);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // The ellipse is a unit circle drawn under a rotated and scaled matrix. Restoring the matrix
  // does not drop the path, so the fill below still paints the tilted highlight.
  cairo_restore(cr);
  cairo_fill(cr);
}

void coloredStars(cairo_t* cr, double w, double h) {
  const Rgb colours[] = {hex(0xfff176), hex(0xff8ad8), hex(0x7fdcff), hex(0xffb74d), hex(0xd7a8ff), hex(0xffffff)};
  Rng rng(9);
  for (int k = 0; k < 14; ++k) {
    const double x = rng.range(w * 0.15, w * 0.85), y = rng.range(h * 0.15, h * 0.85);
    const double r = rng.range(6, 13);
    // Fourteen stars go round six colours, so the first two colours appear three times and the
    // others twice.
    const Rgb c = colours[k % 6];
    glow(cr, x, y, r * 2.2, c, 0.45);
    starPath(cr, x, y, 4, r, r * 0.28);
    setColor(cr, mix(c, hex(0xffffff), 0.5));
    cairo_fill(cr);
  }
}

// The head sits 110 points above the centre (18 from the top); the tail fades towards the bottom.
void comet(cairo_t* cr, double w, double h, Rgb c) {
  // The offset of 110 is fixed and does not scale with h: at 256 high the head is at y = 18, while
  // a height under 220 would put it above the canvas.
  const double hx = w / 2, hy = h / 2 - 110;
  cairo_move_to(cr, hx - 14, hy);
  cairo_curve_to(cr, hx - 16, hy + h * 0.3, hx - 4, hy + h * 0.7, hx, h);
  cairo_curve_to(cr, hx + 4, hy + h * 0.7, hx + 16, hy + h * 0.3, hx + 14, hy);
  cairo_close_path(cr);
  cairo_pattern_t* tail = cairo_pattern_create_linear(0, hy, 0, h);
  addStop(tail, 0, mix(c, hex(0xffffff), 0.4), 0.9);
  addStop(tail, 0.4, c, 0.45);
  addStop(tail, 1, c, 0);
  cairo_set_source(cr, tail);
  cairo_fill(cr);
  cairo_pattern_destroy(tail);
  // The glows are drawn after the tail to hide its flat top edge, 28 wide. The radius of 17.5 just
  // fits above the head, whose centre is 18 from the top.
  glow(cr, hx, hy, 17.5, c, 0.9);
  glow(cr, hx, hy, 9, hex(0xffffff), 1.0);
}
void cometBlue(cairo_t* cr, double w, double h) { comet(cr, w, h, hex(0x3fa9ff)); }
void cometRed(cairo_t* cr, double w, double h) { comet(cr, w, h, hex(0xff4a3d)); }

// A unit circle is stretched into an ellipse, so the gradient can be written in units of its
// radius. At 32 x 128 the centre is at y = 51.2, the brightest point, 0.3 above it, at about 28,
// and the lower end at 128.
void tail(cairo_t* cr, double w, double h, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.4);
  cairo_scale(cr, w / 2, h * 0.6);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, -0.3, 0, 0, 0, 1);
  addStop(p, 0, mix(c, hex(0xffffff), 0.6), 0.95);
  addStop(p, 0.5, c, 0.45);
  addStop(p, 1, c, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}
void tailBlue(cairo_t* cr, double w, double h) { tail(cr, w, h, hex(0x3fa9ff)); }
void tailRed(cairo_t* cr, double w, double h) { tail(cr, w, h, hex(0xff4a3d)); }

void sonarSpeck(cairo_t* cr, double w, double h) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.5, 1, 1, 0.4);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.85, 1, 1, 1);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void shot(cairo_t* cr, double w, double h) {
  const double c = w / 2;
  glow(cr, c, h / 2, c, hex(0xff3fd2), 0.9);
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgba(cr, 1, 0.7, 0.95, 0.8);
  // At 64 wide the ring's radius is 13.44 and its inner edge 12.44, so the white core of 12.16
  // drawn afterwards stays inside it.
  cairo_arc(cr, c, h / 2, c * 0.42, 0, 2 * kPi);
  cairo_stroke(cr);
  glow(cr, c, h / 2, c * 0.38, hex(0xffffff), 1.0);
}

}  // namespace

// Most shapes follow the size given here, but some measures are fixed, such as the comet's head
// offset and the stars' radii of 6 to 13. Check those when changing a size.
void addParticleImages(std::vector<ProceduralImage>& out) {
  out.push_back({"images/ui/smoke1_light_dark.png", 32, 32, smoke});
  out.push_back({"images/ui/fireball_medium.png", 32, 32, fireballMedium});
  out.push_back({"images/ui/fireball_bright.png", 32, 32, fireballBright});
  out.push_back({"images/ui/flare.png", 64, 64, flare});
  out.push_back({"images/levels/sonar.png", 2, 5, sonarSpeck});
  out.push_back({"images/levels/shot.png", 64, 64, shot});
  out.push_back({"images/particles/electric_spark_small.png", 4, 16, spark});
  out.push_back({"images/particles/splat.png", 16, 32, splat});
  out.push_back({"images/particles/bubble.png", 16, 16, bubble});
  out.push_back({"images/particles/colored_stars.png", 128, 128, coloredStars});
  out.push_back({"images/particles/comet_blue.png", 64, 256, cometBlue});
  out.push_back({"images/particles/comet_red.png", 64, 256, cometRed});
  out.push_back({"images/particles/tail_blue.png", 32, 128, tailBlue});
  out.push_back({"images/particles/tail_red.png", 32, 128, tailRed});
}

}  // namespace nz::assetgen
