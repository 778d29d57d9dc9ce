// Image plumbing of the asset build: owned cairo surfaces, PNG and JPEG files, and SVG rasterising
// at a file's own size in points (1x) or twice it (@2x).
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

namespace nz::assetgen {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A cleared ARGB surface of w x h pixels.
Surface makeSurface(int w, int h);
Context makeContext(cairo_surface_t* s);

// Each writer goes through a temporary file and a rename, so an interrupted build leaves no half file.
// They return an empty string on success, else the reason.
std::string writePng(cairo_surface_t* s, const std::filesystem::path& file);
std::string writeJpeg(cairo_surface_t* s, const std::filesystem::path& file, int quality);

// Reads a PNG or JPEG into an ARGB surface; null when the file cannot be read.
Surface readImage(const std::filesystem::path& file);

// Size in points from the SVG's width and height attributes; false when it has none usable.
bool svgSize(const std::filesystem::path& svg, double& w, double& h, std::string& error);

// Renders the SVG at scale times its own size.
Surface renderSvg(const std::filesystem::path& svg, double scale, std::string& error);

// Path of the @2x twin of an image file: images/a/b.png -> images/a/b@2x.png.
std::filesystem::path retinaPath(const std::filesystem::path& file);

}  // namespace nz::assetgen
