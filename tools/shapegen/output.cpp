// Writers of body files and images, and the checks and sheets drawn with librsvg
// and cairo. The images draw the outline itself, so image and body agree.
#include "output.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <tuple>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "cairo_handles.h"
#include <nlohmann/json.hpp>

namespace shapegen {

namespace {


// to_chars writes the shortest text that reads back as the same double and ignores the locale, so
// the decimal mark stays a point in JSON and SVG alike. 32 characters are enough for any double in
// that form.
std::string number(double v) {
  if (v == 0) v = 0;  // no "-0"
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

// Writes x and y in turn, so (1,2), (3.5,4) becomes [1, 2, 3.5, 4]. checkImages reads the outline
// back in the same pairs.
std::string flat(const Ring& ring) {
  std::string out = "[";
  for (std::size_t i = 0; i < ring.size(); ++i) {
    if (i > 0) out += ", ";
    out += number(ring[i].x) + ", " + number(ring[i].y);
  }
  return out + "]";
}

// Puts all rings into one path, each a closed subpath such as M0 0L10 0L10 10Z. Sharing a path is
// what lets the even-odd rule cut one loop out of another.
std::string pathData(const std::vector<Ring>& rings) {
  std::string d;
  for (const Ring& ring : rings) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
      d += (i == 0 ? "M" : "L") + number(ring[i].x) + " " + number(ring[i].y);
    }
    d += "Z";
  }
  return d;
}

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// Takes the form #rrggbb; text of another length or without the # falls back to the same orange
// that Entry starts with. #f08c28 gives 240, 140 and 40, each over 255.
Rgb parseColour(const std::string& hex) {
  unsigned value = 0xf08c28;
  if (hex.size() == 7 && hex[0] == '#') value = static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16));
  return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

// t = 0 gives a and t = 1 gives b. Mixing towards white lightens, towards black darkens.
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// The clamp holds a channel to two digits, so the text fits the buffer: one #, six digits and the
// terminating zero. The default orange mixed half with black gives #784614.
std::string hex(Rgb c) {
  char buffer[8];
  auto channel = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
  return buffer;
}

// The shape drawn in the body's frame (-60 to 60 on both axes): a lit fill, the
// drawing's holes in the dark tone, and an outline stroked inside the edge only.
std::string imageSvg(const Entry& entry, const Body& body, int pixels, const std::vector<Ring>& detail,
                     double strokeWidth) {
  const Rgb base = parseColour(entry.colour);
  // The limits start at the opposite edges so that points inside the frame replace them; y grows
  // downwards, so top is the smallest y. The gradient then spans the shape's own height, and a low
  // shape still shows the full range from light to dark.
  double top = 60, bottom = -60;
  for (const Point& p : body.outline) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const std::string outline = pathData({body.outline});
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << pixels << "\" height=\"" << pixels
      << "\" viewBox=\"-60 -60 120 120\">\n"
      << "<defs><linearGradient id=\"lit\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" << number(top)
      << "\" x2=\"0\" y2=\"" << number(bottom) << "\"><stop offset=\"0\" stop-color=\"" << hex(mix(base, {1, 1, 1}, 0.45))
      << "\"/><stop offset=\"0.55\" stop-color=\"" << hex(base) << "\"/><stop offset=\"1\" stop-color=\""
      << hex(mix(base, {0, 0, 0}, 0.18)) << "\"/></linearGradient>"
      << "<clipPath id=\"inside\"><path d=\"" << outline << "\"/></clipPath></defs>\n"
      << "<path d=\"" << outline << "\" fill=\"url(#lit)\"/>\n"
      << "<g clip-path=\"url(#inside)\">\n";
  if (!detail.empty()) {
    svg << "<path d=\"" << pathData(detail) << "\" fill=\"" << hex(mix(base, {0, 0, 0}, 0.5))
        << "\" fill-rule=\"evenodd\"/>\n";
  }
  // Drawn after the detail so the rim stays on top, and inside the clipped group, which cuts away
  // the outer half of the stroke. A width of 6 shows as 3 units, and the visible edge remains the
  // outline that checkImages compares.
  svg << "<path d=\"" << outline << "\" fill=\"none\" stroke=\"" << hex(mix(base, {0, 0, 0}, 0.6))
      << "\" stroke-width=\"" << number(strokeWidth) << "\" stroke-linejoin=\"round\"/>\n"
      << "</g>\n</svg>\n";
  return svg.str();
}

// Returns null if the file cannot be loaded or drawn, so callers must test the result before using
// it.
Surface renderSvg(const std::filesystem::path& file, int pixels) {
  // Has to start as null, as GLib requires of an error it may fill in. An error that gets set
  // belongs to this function and is freed on both failure paths.
  GError* error = nullptr;
  Handle handle{rsvg_handle_new_from_file(file.c_str(), &error)};
  if (!handle) {
    if (error != nullptr) g_error_free(error);
    return nullptr;
  }
  Surface surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels)};
  Context cr{cairo_create(surface.get())};
  // The viewport makes librsvg fit the drawing to the requested size, whatever width the file
  // states; a 30 pixel icon can be rendered at 60 from its vectors.
  RsvgRectangle viewport{0, 0, static_cast<double>(pixels), static_cast<double>(pixels)};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
    if (error != nullptr) g_error_free(error);
    return nullptr;
  }
  // Finishes pending drawing before a caller reads the pixels directly, as checkImages does.
  cairo_surface_flush(surface.get());
  return surface;
}

// Adds to the current path and paints nothing. The caller's fill or stroke uses the path up,
// unless it is a preserving one.
void tracePath(cairo_t* cr, const Ring& ring) {
  for (std::size_t i = 0; i < ring.size(); ++i) {
    if (i == 0) cairo_move_to(cr, ring[i].x, ring[i].y);
    else cairo_line_to(cr, ring[i].x, ring[i].y);
  }
  cairo_close_path(cr);
}

// x and y place the top left corner in the context's current coordinates, so writePreview calls
// this before it scales.
void paintSurface(cairo_t* cr, cairo_surface_t* s, double x, double y) {
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint(cr);
}

}  // namespace

void writeBodyJson(const Entry& entry, const Body& body, const std::filesystem::path& file) {
  std::ofstream out(file);
  // The name and source go in as they stand, so they must hold no quotes or backslashes.
  out << "{\n  \"name\": \"" << entry.bodyName << "\",\n  \"source\": \"" << entry.source << "\",\n  \"parts\": [\n";
  for (std::size_t i = 0; i < body.parts.size(); ++i) {
    out << "    {\"density\": 2, \"friction\": 0, \"bounce\": 0, \"filter\": {\"categoryBits\": 1, \"maskBits\": 65535},\n"
        << "     \"shape\": " << flat(body.parts[i]) << "}" << (i + 1 < body.parts.size() ? "," : "") << "\n";
  }
  out << "  ]";
  // The comma is written with the key, so the JSON stays valid when the outline is left out. An
  // entry with an image needs the outline, or checkImages counts it as a failure.
  if (entry.outline) out << ",\n  \"outline\": " << flat(body.outline);
  out << "\n}\n";
}

void writeImages(const Entry& entry, const Body& body, const std::filesystem::path& folder) {
  // The temporary streams close at the end of their statements, so both files are complete before
  // writePreview reads them. The folder must already exist.
  std::ofstream(folder / (entry.id + ".svg")) << imageSvg(entry, body, 120, body.detail, 6);
  // The viewBox is 120 units in both files, so at 30 pixels a unit is a quarter pixel. The visible
  // half of the 10 unit stroke is then 1.25 pixels, where a 6 unit stroke would leave 0.75.
  std::ofstream(folder / (entry.id + "-icon.svg")) << imageSvg(entry, body, 30, body.iconDetail, 10);
}

void writePreview(const Entry& entry, const Body& body, const std::filesystem::path& root,
                  const std::filesystem::path& png) {
  // The sheet is 760 by 260: the image from x = 10, the parts from x = 260, and the icon at 30 and
  // 60 pixels from x = 530 and 580.
  const int cell = 240;
  Surface sheet{cairo_image_surface_create(CAIRO_FORMAT_RGB24, cell * 3 + 40, cell + 20)};
  Context cr{cairo_create(sheet.get())};
  cairo_set_source_rgb(cr.get(), 0.85, 0.9, 0.95);
  cairo_paint(cr.get());
  const auto folder = root / "assets/images/shapes";
  if (entry.image) {
    if (auto big = renderSvg(folder / (entry.id + ".svg"), cell)) paintSurface(cr.get(), big.get(), 10, 10);
    if (auto icon = renderSvg(folder / (entry.id + "-icon.svg"), 30)) {
      paintSurface(cr.get(), icon.get(), cell * 2 + 30 + 20, 20);
    }
    if (auto icon2 = renderSvg(folder / (entry.id + "-icon.svg"), 60)) {
      paintSurface(cr.get(), icon2.get(), cell * 2 + 30 + 70, 20);
    }
  }
  // The parts, each its own colour, over the outline.
  cairo_save(cr.get());
  // Puts the body's origin at the middle of the second cell. With the scale of 2 that follows, -60
  // to 60 fills its 240 pixels.
  cairo_translate(cr.get(), cell + 20 + cell / 2.0, 10 + cell / 2.0);
  cairo_scale(cr.get(), cell / 120.0, cell / 120.0);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_rectangle(cr.get(), -60, -60, 120, 120);
  cairo_fill(cr.get());
  for (std::size_t i = 0; i < body.parts.size(); ++i) {
    // A step of 0.618 of a cycle keeps consecutive parts well apart in colour. The offsets 2.1 and
    // 4.2 are about a third and two thirds of a turn, one per channel.
    const double hue = static_cast<double>(i) * 0.618;
    cairo_set_source_rgba(cr.get(), 0.5 + 0.5 * std::sin(hue * 6.28), 0.5 + 0.5 * std::sin(hue * 6.28 + 2.1),
                          0.5 + 0.5 * std::sin(hue * 6.28 + 4.2), 0.8);
    tracePath(cr.get(), body.parts[i]);
    // Keeps the path for the black edge below. Line widths are scaled as well, so 0.4 is drawn 0.8
    // pixels wide.
    cairo_fill_preserve(cr.get());
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_set_line_width(cr.get(), 0.4);
    cairo_stroke(cr.get());
  }
  if (!body.outline.empty()) {
    tracePath(cr.get(), body.outline);
    cairo_set_source_rgb(cr.get(), 0.9, 0, 0);
    cairo_set_line_width(cr.get(), 0.6);
    cairo_stroke(cr.get());
  }
  cairo_restore(cr.get());
  cairo_surface_write_to_png(sheet.get(), png.c_str());
}

bool writeContactSheet(const std::filesystem::path& root, const std::filesystem::path& levels,
                       const std::filesystem::path& png, std::string& error) {
  std::ifstream in(levels);
  if (!in) {
    error = "cannot read " + levels.string();
    return false;
  }
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    // Text after # is dropped, and a line left without ids adds no row. The printed level numbers
    // therefore count rows with ids, not lines of the file.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> ids;
    std::string id;
    while (words >> id) ids.push_back(id);
    if (!ids.empty()) rows.push_back(ids);
  }
  // Icons at 2x on 70 x 70 tiles, five levels across.
  const int tile = 76;
  const int labelWidth = 44;
  // 44 + 3 * 76 + 24 = 296 pixels, room for the label, three tiles and a gap.
  const int cellWidth = labelWidth + 3 * tile + 24;
  const int columns = 5;
  const int cellHeight = tile + 10;
  const int count = static_cast<int>(rows.size());
  // Rounds up, so 12 levels over 5 columns need (12 + 4) / 5 = 3 rows.
  const int sheetRows = (count + columns - 1) / columns;
  Surface sheet{cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cellWidth + 10, sheetRows * cellHeight + 10)};
  Context cr{cairo_create(sheet.get())};
  cairo_set_source_rgb(cr.get(), 0.2, 0.25, 0.32);
  cairo_paint(cr.get());
  cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr.get(), 20);
  for (int i = 0; i < count; ++i) {
    // Fills column by column: with 3 rows, i = 4 lands in column 1, row 1. With no levels
    // sheetRows is 0, but the loop does not run, so nothing is divided by it.
    const double x = 10 + (i / sheetRows) * cellWidth;
    const double y = 10 + (i % sheetRows) * cellHeight;
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_move_to(cr.get(), x, y + tile / 2.0 + 8);
    cairo_show_text(cr.get(), std::to_string(i + 1).c_str());
    for (std::size_t k = 0; k < rows[static_cast<std::size_t>(i)].size(); ++k) {
      const double tx = x + labelWidth + static_cast<double>(k) * tile;
      cairo_set_source_rgb(cr.get(), 0.93, 0.93, 0.9);
      cairo_rectangle(cr.get(), tx, y, tile - 6, tile - 6);
      cairo_fill(cr.get());
      const auto icon = root / "assets/images/shapes" / (rows[static_cast<std::size_t>(i)][k] + "-icon.svg");
      // A 60 pixel icon sits 5 pixels in on its 70 pixel tile. An icon that cannot be rendered
      // leaves the tile blank.
      if (auto surface = renderSvg(icon, 60)) paintSurface(cr.get(), surface.get(), tx + 5, y + 5);
    }
  }
  cairo_surface_write_to_png(sheet.get(), png.c_str());
  return true;
}

// Fills the stored outline as a mask and compares it with the rendered image by shared area over
// joint area. The result counts failed comparisons, so one entry can add up to three.
int checkImages(const std::vector<Entry>& entries, const std::filesystem::path& root) {
  int failures = 0;
  double lowest = 1;
  std::string lowestName;
  for (const Entry& entry : entries) {
    if (!entry.image) continue;
    std::ifstream in(root / "assets/shapes" / (entry.id + ".json"));
    // The false turns exceptions off: a missing or broken file yields a discarded value, which is
    // reported below like a body without an outline.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("outline")) {
      std::cout << entry.id << ": no body outline\n";
      ++failures;
      continue;
    }
    Ring outline;
    const auto& flatList = json["outline"];
    for (std::size_t i = 0; i + 1 < flatList.size(); i += 2) outline.push_back({flatList[i].get<double>(), flatList[i + 1].get<double>()});
    // The icon's limit is lower; at 60 pixels the edge pixels make up a larger share of the shape,
    // so the same small mismatch costs more.
    for (const auto& [suffix, pixels, threshold] :
         {std::tuple{".svg", 120, 0.95}, std::tuple{".svg", 240, 0.95}, std::tuple{"-icon.svg", 60, 0.9}}) {
      auto image = renderSvg(root / "assets/images/shapes" / (entry.id + suffix), pixels);
      Surface filled{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels)};
      {
        Context cr{cairo_create(filled.get())};
        // Cairo applies the later transform to the points first: they shift by 60, then scale. At
        // 240 pixels, -60 lands on 0 and 60 on 240.
        cairo_scale(cr.get(), pixels / 120.0, pixels / 120.0);
        cairo_translate(cr.get(), 60, 60);
        tracePath(cr.get(), outline);
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        cairo_fill(cr.get());
      }
      cairo_surface_flush(filled.get());
      if (!image) {
        std::cout << entry.id << suffix << ": cannot render\n";
        ++failures;
        continue;
      }
      long both = 0, either = 0;
      // Rows may be padded beyond 4 bytes a pixel, so addresses must be built from the stride and
      // not from the width.
      const int strideA = cairo_image_surface_get_stride(image.get());
      const int strideB = cairo_image_surface_get_stride(filled.get());
      const unsigned char* a = cairo_image_surface_get_data(image.get());
      const unsigned char* b = cairo_image_surface_get_data(filled.get());
      for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
          std::uint32_t pa = 0, pb = 0;
          std::memcpy(&pa, a + y * strideA + 4 * x, 4);
          std::memcpy(&pb, b + y * strideB + 4 * x, 4);
          // An ARGB32 pixel is a native 32-bit word with alpha in its top byte, so the shift works
          // in either byte order. Colour is ignored; a pixel counts as covered from about half
          // opacity.
          const bool inA = (pa >> 24) > 127;
          const bool inB = (pb >> 24) > 127;
          both += (inA && inB) ? 1 : 0;
          either += (inA || inB) ? 1 : 0;
        }
      }
      // Two empty masks score 0 and fail instead of passing as equal. With 9500 pixels shared out
      // of 10000, the score is 0.95, which just meets the limit.
      const double score = either == 0 ? 0 : static_cast<double>(both) / static_cast<double>(either);
      // Restricted to the 120 pixel rendering so that the summary compares shapes at one size.
      // Images that could not be rendered do not reach this point.
      if (pixels == 120 && score < lowest) {
        lowest = score;
        lowestName = entry.id;
      }
      if (score < threshold) {
        std::cout << entry.id << suffix << " at " << pixels << ": intersection over union " << score << "\n";
        ++failures;
      }
    }
  }
  std::cout << "shapegen: lowest intersection over union of a shape image: " << lowest << " (" << lowestName << ")\n";
  return failures;
}

}  // namespace shapegen
