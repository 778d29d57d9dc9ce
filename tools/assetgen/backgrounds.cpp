// The backdrops' luminance mask: white where the picture shows, easing to black at a rounded frame
// round the screen's edge, so every masked backdrop sits in the same soft-cornered window.
#include "catalogue.h"
#include "draw.h"

namespace nz::assetgen {
namespace {

void mask(cairo_t* cr, double w, double h) {
  const double inset = 6, radius = 22, feather = 10;
  paintPixels(cr, w, h, [&](double x, double y) {
    // Signed distance to a rounded rectangle inset from the edges (negative inside).
    const double hx = w / 2 - inset - radius, hy = h / 2 - inset - radius;
    const double qx = std::fabs(x - w / 2) - hx, qy = std::fabs(y - h / 2) - hy;
    const double outside = std::hypot(std::fmax(qx, 0.0), std::fmax(qy, 0.0));
    const double d = outside + std::fmin(std::fmax(qx, qy), 0.0) - radius;
    const double v = 1 - smoothstep(-feather, 0, d);
    return Rgba{v, v, v, 1};
  });
}

}  // namespace

void addSpiralImages(std::vector<ProceduralImage>& out);

void addBackdropImages(std::vector<ProceduralImage>& out) {
  out.push_back({"images/backgrounds/mask.png", 320, 480, mask});
  addSpiralImages(out);
}

}  // namespace nz::assetgen
