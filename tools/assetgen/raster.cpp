// Image plumbing of the asset build: surfaces, PNG and JPEG files, SVG rasterising with librsvg.
#include "raster.h"

#include <librsvg/rsvg.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <system_error>
#include <vector>

namespace nz::assetgen {
namespace fs = std::filesystem;

namespace {

// An RsvgHandle is a GObject, so it is released by dropping a reference. unique_ptr skips the
// deleter for null, so no check is needed.
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// On failure returns null with the reason in error; on success error is left untouched. The
// message belongs to the GError, so it is copied into the string before the GError is freed.
Handle openSvg(const fs::path& svg, std::string& error) {
  GError* err = nullptr;
  Handle h(rsvg_handle_new_from_file(svg.c_str(), &err));
  if (!h) {
    error = svg.string() + ": " + (err ? err->message : "cannot read");
    if (err) g_error_free(err);
  }
  return h;
}

// The temporary file sits beside its target, which keeps the rename within one directory. The
// suffix is appended, not swapped for the extension, so b.png and b.jpg get different temporary
// names.
fs::path tempFor(const fs::path& file) { return fs::path(file.string() + ".tmp"); }

std::string commit(const fs::path& tmp, const fs::path& file) {
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) return file.string() + ": " + ec.message();
  return {};
}

}  // namespace

// Cairo reports a failed creation through the surface's status, not through a null pointer.
Surface makeSurface(int w, int h) {
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
}

// The context holds its own reference to the surface, so the two may be released in either order.
Context makeContext(cairo_surface_t* s) { return Context(cairo_create(s)); }

std::string writePng(cairo_surface_t* s, const fs::path& file) {
  std::error_code ec;
  // An error here is not reported by itself; a missing directory shows up when the temporary file
  // cannot be written.
  fs::create_directories(file.parent_path(), ec);
  const fs::path tmp = tempFor(file);
  cairo_surface_flush(s);
  if (cairo_surface_write_to_png(s, tmp.c_str()) != CAIRO_STATUS_SUCCESS) return file.string() + ": cannot write PNG";
  return commit(tmp, file);
}

std::string writeJpeg(cairo_surface_t* s, const fs::path& file, int quality) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const fs::path tmp = tempFor(file);
  File out(std::fopen(tmp.c_str(), "wb"));
  if (!out) return file.string() + ": cannot open for writing";
  // The pixels are read directly below, so any drawing still pending has to reach them first.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);

  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  // The error manager must be in place before the compressor is created, since creation can
  // already report errors.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out.get());
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; the quality comes after,
  // or the defaults would overwrite it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  // Rows are stepped by the stride, which cairo may pad beyond w * 4 bytes. A pixel 0xff336699
  // becomes the bytes 33, 66, 99, and its alpha is dropped.
  for (int y = 0; y < h; ++y) {
    // Cairo keeps native-endian ARGB words; the pictures are opaque, so no un-premultiplying is needed.
    const auto* px = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = px[x];
      row[static_cast<size_t>(x) * 3 + 0] = static_cast<unsigned char>((p >> 16) & 0xff);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>((p >> 8) & 0xff);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(p & 0xff);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // Closing the file writes out what stdio still buffers, so it has to happen before the rename
  // puts the file in place.
  out.reset();
  return commit(tmp, file);
}

// The extension alone picks the decoder: exactly ".png" goes to cairo, anything else is read as
// JPEG.
Surface readImage(const fs::path& file) {
  if (file.extension() == ".png") {
    Surface s(cairo_image_surface_create_from_png(file.c_str()));
    // A failed load still yields a surface object, so its status is tested and turned into null.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return s;
  }
  File in(std::fopen(file.c_str(), "rb"));
  if (!in) return nullptr;
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, in.get());
  jpeg_read_header(&cinfo, TRUE);
  // The output format must be chosen before decompression starts, and the output width and height
  // are read only after it. RGB gives the three bytes a pixel that the row buffer expects.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const int w = static_cast<int>(cinfo.output_width);
  const int h = static_cast<int>(cinfo.output_height);
  Surface s = makeSurface(w, h);
  unsigned char* data = cairo_image_surface_get_data(s.get());
  const int stride = cairo_image_surface_get_stride(s.get());
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    auto* px = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(x) * 3;
      // Full alpha is added, so the colour needs no premultiplying: bytes 33, 66, 99 become
      // 0xff336699.
      px[x] = 0xff000000u | (uint32_t{row[i]} << 16) | (uint32_t{row[i + 1]} << 8) | uint32_t{row[i + 2]};
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  // The pixels were written behind cairo's back, so it is told to drop anything it cached about
  // them.
  cairo_surface_mark_dirty(s.get());
  return s;
}

// Use w and h only when this returns true. A zero size is refused like a missing one.
bool svgSize(const fs::path& svg, double& w, double& h, std::string& error) {
  Handle handle = openSvg(svg, error);
  if (!handle) return false;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) || w <= 0 || h <= 0) {
    error = svg.string() + ": needs width and height attributes";
    return false;
  }
  return true;
}

Surface renderSvg(const fs::path& svg, double scale, std::string& error) {
  Handle handle = openSvg(svg, error);
  if (!handle) return nullptr;
  double w = 0;
  double h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) || w <= 0 || h <= 0) {
    error = svg.string() + ": needs width and height attributes";
    return nullptr;
  }
  // Adding a half before truncating rounds to the nearest pixel, as sizes are positive here: 12.3
  // at scale 2 is 24.6 and gives 25.
  const int pw = static_cast<int>(w * scale + 0.5);
  const int ph = static_cast<int>(h * scale + 0.5);
  Surface s = makeSurface(pw, ph);
  Context cr = makeContext(s.get());
  // The viewport takes the rounded pixel size, so the drawing is fitted to the whole surface and
  // not to the fractional size.
  const RsvgRectangle viewport{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
  GError* err = nullptr;
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &err)) {
    error = svg.string() + ": " + (err ? err->message : "cannot render");
    if (err) g_error_free(err);
    return nullptr;
  }
  return s;
}

fs::path retinaPath(const fs::path& file) {
  fs::path out = file;
  out.replace_filename(file.stem().string() + "@2x" + file.extension().string());
  return out;
}

}  // namespace nz::assetgen
