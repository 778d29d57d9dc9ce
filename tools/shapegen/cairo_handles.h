// Owning handles for the cairo and librsvg objects the generator makes.
#pragma once

#include <memory>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace shapegen {

struct CairoSurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct GObjectFree {
  void operator()(void* o) const { g_object_unref(o); }
};
using Surface = std::unique_ptr<cairo_surface_t, CairoSurfaceFree>;
using Context = std::unique_ptr<cairo_t, CairoFree>;
using Handle = std::unique_ptr<RsvgHandle, GObjectFree>;

}  // namespace shapegen
