// The four turning spiral backdrops (JPEG, 480 x 480): logarithmic spiral arms with soft edges in two
// related colours, brighter and calmer towards the middle where the hint lines are read.
#include "catalogue.h"
#include "draw.h"

namespace nz::assetgen {
namespace {

struct SpiralStyle {
  int arms;
  double twist;
  Rgb a, b, centre;
  bool rainbow;
};

Rgb rainbowAt(double u) {
  // Warm-to-cool without green, the hint lines' colour.
  const Rgb stops[] = {hex(0xff5a5f), hex(0xff9f1c), hex(0xffd23f), hex(0xff7eb6), hex(0x9b6bff), hex(0x3fa9ff)};
  const double x = (u - std::floor(u)) * 6;
  const int i = static_cast<int>(x) % 6;
  return mix(stops[i], stops[(i + 1) % 6], smoothstep(0.35, 0.65, x - std::floor(x)));
}

void spiral(cairo_t* cr, double w, double h, const SpiralStyle& s) {
  paintPixels(cr, w, h, [&](double x, double y) {
    const double dx = x - w / 2, dy = y - h / 2;
    const double r = std::hypot(dx, dy) + 1e-6;
    const double theta = std::atan2(dy, dx);
    const double phase = s.arms * theta + s.twist * std::log(r);
    const double band = smoothstep(-0.25, 0.25, std::sin(phase));
    Rgb c = s.rainbow ? mix(rainbowAt((theta / (2 * kPi)) + std::log(r) * 0.15), hex(0xfff5e6), 1 - band * 0.85)
                      : mix(s.a, s.b, band);
    // Soften towards the centre and darken gently towards the corners.
    const double calm = smoothstep(0, 150, r);
    c = mix(s.centre, c, 0.35 + 0.65 * calm);
    const double vignette = 1 - 0.35 * smoothstep(180, 340, r);
    return Rgba{c.r * vignette, c.g * vignette, c.b * vignette, 1};
  });
}

void spiral1(cairo_t* cr, double w, double h) {
  spiral(cr, w, h, {6, 3.2, hex(0xffb347), hex(0xffe08a), hex(0xfff4d6), false});
}
void spiral2(cairo_t* cr, double w, double h) {
  spiral(cr, w, h, {5, -3.0, hex(0x3b6fd8), hex(0x8fc1ff), hex(0xe3f0ff), false});
}
void spiral3(cairo_t* cr, double w, double h) {
  spiral(cr, w, h, {7, 3.6, hex(0xc26bd8), hex(0xff9ccf), hex(0xffe6f4), false});
}
void spiral4(cairo_t* cr, double w, double h) { spiral(cr, w, h, {8, -3.4, {}, {}, hex(0xfff5e6), true}); }

}  // namespace

void addSpiralImages(std::vector<ProceduralImage>& out) {
  out.push_back({"images/backgrounds/spiral.jpg", 480, 480, spiral1});
  out.push_back({"images/backgrounds/spiral2.jpg", 480, 480, spiral2});
  out.push_back({"images/backgrounds/spiral3.jpg", 480, 480, spiral3});
  out.push_back({"images/backgrounds/spiral4.jpg", 480, 480, spiral4});
}

}  // namespace nz::assetgen
