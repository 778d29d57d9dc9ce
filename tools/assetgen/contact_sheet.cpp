// The contact sheet: every built picture (1x) laid out on a grid over a checkerboard, each labelled
// with its path and pixel size, so the whole art set can be looked over in one image.
#include "draw.h"
#include "raster.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace nz::assetgen {
namespace fs = std::filesystem;

// Returns an empty string on success and a message otherwise, as main expects. The only argument
// is a plain prefix test on the path relative to resources, so "images/ui" also lets through
// "images/ui2/a.png".
std::string makeContactSheet(const fs::path& resources, const std::string& only, const fs::path& out) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(resources / "images", ec)) return resources.string() + "/images: no such folder";
  for (const auto& e : fs::recursive_directory_iterator(resources / "images")) {
    if (!e.is_regular_file()) continue;
    const fs::path& p = e.path();
    const std::string rel = fs::relative(p, resources).string();
    if (p.extension() != ".png" && p.extension() != ".jpg") continue;
    if (p.stem().string().ends_with("@2x")) continue;
    if (!only.empty() && !rel.starts_with(only)) continue;
    files.push_back(p);
  }
  if (files.empty()) return "no pictures to show";
  // Directory iteration has no fixed order; sorting puts the same set of files in the same cells
  // on each run.
  std::sort(files.begin(), files.end());

  constexpr int kCellW = 170, kCellH = 190, kThumb = 150, kColumns = 8;
  // The early return above keeps this at least 1, so the divisions below hold. With 19 files there
  // are 8 columns and (19 + 7) / 8 = 3 rows; with 5 files the sheet is just 5 cells wide.
  const int columns = std::min<int>(kColumns, static_cast<int>(files.size()));
  const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
  Surface sheet = makeSurface(columns * kCellW, rows * kCellH);
  Context cr = makeContext(sheet.get());
  cairo_set_source_rgb(cr.get(), 0.16, 0.14, 0.2);
  cairo_paint(cr.get());
  cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr.get(), 9);

  for (size_t i = 0; i < files.size(); ++i) {
    const int cx = static_cast<int>(i) % columns * kCellW, cy = static_cast<int>(i) / columns * kCellH;
    // Checkerboard under the thumbnail shows transparency.
    for (int y = 0; y < kThumb; y += 10)
      for (int x = 0; x < kThumb; x += 10) {
        const double g = ((x + y) / 10) % 2 ? 0.62 : 0.78;
        cairo_set_source_rgb(cr.get(), g, g, g);
        cairo_rectangle(cr.get(), cx + 10 + x, cy + 8 + y, 10, 10);
        cairo_fill(cr.get());
      }
    Surface img = readImage(files[i]);
    std::string label = fs::relative(files[i], resources / "images").string();
    if (img) {
      const int w = cairo_image_surface_get_width(img.get()), h = cairo_image_surface_get_height(img.get());
      // Large pictures shrink to fit and keep their proportions: 300x200 gets 0.5 and shows as
      // 150x100.
      double s = std::min({1.0, static_cast<double>(kThumb) / w, static_cast<double>(kThumb) / h});
      // Tiny ones are enlarged towards 60 pixels, at most threefold: 40 gets 1.5, 16 gets 3.
      if (std::max(w, h) < 50) s = std::min(3.0, 60.0 / std::max(w, h));
      cairo_save(cr.get());
      // Translating before scaling keeps the centring offset in sheet pixels.
      cairo_translate(cr.get(), cx + 10 + (kThumb - w * s) / 2, cy + 8 + (kThumb - h * s) / 2);
      cairo_scale(cr.get(), s, s);
      cairo_set_source_surface(cr.get(), img.get(), 0, 0);
      // The filter belongs to the source pattern, so it has to be set after the source surface,
      // which installs a new pattern.
      cairo_pattern_set_filter(cairo_get_source(cr.get()), s > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
      cairo_paint(cr.get());
      cairo_restore(cr.get());
      label += "  " + std::to_string(w) + "x" + std::to_string(h);
    } else {
      label += "  (unreadable)";
    }
    cairo_set_source_rgb(cr.get(), 0.95, 0.95, 0.95);
    // Long names go on two lines, split at the last slash.
    const size_t cut = label.size() > 30 ? label.rfind('/', 30) : std::string::npos;
    cairo_move_to(cr.get(), cx + 8, cy + kThumb + 22);
    // The search starts at index 30 and goes backwards, and the slash stays on the first line. A
    // label without a slash there is drawn on one line, whatever its length.
    cairo_show_text(cr.get(), cut == std::string::npos ? label.c_str() : label.substr(0, cut + 1).c_str());
    if (cut != std::string::npos) {
      cairo_move_to(cr.get(), cx + 8, cy + kThumb + 33);
      cairo_show_text(cr.get(), label.substr(cut + 1).c_str());
    }
  }
  return writePng(sheet.get(), out);
}

}  // namespace nz::assetgen
