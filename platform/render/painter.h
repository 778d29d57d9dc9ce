// Turns display geometry into SDL_Renderer calls: filled rectangles and plain
// or turned copies (filtered) where the transform keeps them exact, triangles
// where it does not, cut into tiles small enough for the software rasteriser,
// which misreads memory on large textured triangles. In software (headless, or
// a window on SDL's software renderer), pictures go straight into the frame
// instead: plain and scaled ones through pixman, turned ones through a
// filtered sampler of our own (turned.h).
#pragma once

#include <SDL2/SDL.h>
#include <pixman.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/render/turned.h"

namespace nz::platform::render {

struct PixmanUnref {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanUnref>;

// A copy of part of a texture scaled once (filtered) to a size it is often
// drawn at: an SDL texture, or headless premultiplied texels.
struct SizedCopy {
    SDL_Rect source{0, 0, 0, 0};
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;  // owned by the texture cache; null when `pixels` is made
    std::uint64_t lastUsed = 0;
    std::vector<std::uint32_t> texels;
    PixmanImage pixels;  // over `texels`
};

// A texture and its size in texels; `sized` (when given) keeps its scaled copies.
struct TextureView {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::vector<SizedCopy>* sized = nullptr;
    bool opaque = false;  // every texel fully opaque
    // Images: the texels again, premultiplied, for compositing into a frame of our own.
    pixman_image_t* pixels = nullptr;
};

class Painter {
public:
    // The software rasteriser keeps a texel coordinate times twice the
    // triangle's area (in half pixels) in an int: cells of a quad stay under
    // this product, a quarter of an int's range.
    static constexpr double kMaxTexelTimesArea = 1 << 29;
    // Largest turned copy (output pixels) the software renderer makes in one
    // go (it turns a whole new surface); larger ones go as triangles.
    static constexpr double kMaxSoftwareTurnedCopy = 128.0 * 128.0;
    // In software, an image drawn at another size than its own is scaled once
    // and kept, up to this many sizes of this many pixels each.
    static constexpr std::size_t kMaxSizedCopies = 8;
    static constexpr int kMaxSizedCopyPixels = 160 * 160;

    // `target`: the surface the software renderer draws into (headless, or a
    // window's), or null; pictures are then composited straight into it.
    Painter(SDL_Renderer* renderer, SDL_Surface* target);
    // A window's surface is made anew when the window changes size: called
    // before each frame with the one SDL draws into.
    void setTarget(SDL_Surface* target);
    // Whether pictures go straight into the target (they need their texels premultiplied).
    bool composites() const { return surface_ != nullptr; }

    // Starts frame number `frame` (for the scaled copies' ages), drawn only on
    // `viewport`, the output pixels that show the content: they start black.
    void beginFrame(SDL_Rect viewport, std::uint64_t frame);
    // Called once the frame's last draw is made.
    void endFrame();
    const SDL_Rect& viewport() const { return viewport_; }
    bool software() const { return software_; }

    // A convex polygon in local points.
    void fillPolygon(const display::Affine& m, const std::vector<display::Point>& pts, SDL_Color color);
    // A band of `width` points along the path (outlines and lines).
    void strokePath(const display::Affine& m, const std::vector<display::Point>& pts, bool closed, double width,
                    SDL_Color color);
    // `source` (texels) of a texture stretched over local bounds, tinted by `color`.
    void drawTexture(const TextureView& t, const SDL_Rect& source, const display::Affine& m,
                     const display::Bounds& b, SDL_Color color);

private:
    void setViewport(SDL_Rect rect);
    // Clears the viewport if no picture has done so yet this frame.
    void clearViewport();
    Frame targetFrame() const;
    void fillQuad(const display::Point (&q)[4], SDL_Color color);
    bool composite(const TextureView& t, const SDL_Rect& source, const display::Affine& m, const display::Bounds& b,
                   SDL_Color color, SDL_BlendMode mode);
    pixman_image_t* sizedPixels(const TextureView& t, const SDL_Rect& source, int w, int h);
    pixman_image_t* opacity(Uint8 alpha);
    void tiledQuad(const TextureView& t, const SDL_Rect& source, const display::Affine& m, const display::Bounds& b,
                   SDL_Color color);
    bool outside(const display::Bounds& screen) const;
    // The texture to copy from for `w` x `h` pixels: a scaled copy when one is kept or can be made.
    SDL_Texture* sizedSource(const TextureView& t, SDL_Rect& source, int w, int h);

    SDL_Renderer* renderer_;
    SDL_Surface* target_ = nullptr;
    void* targetPixels_ = nullptr;  // the target's pixels when it was wrapped
    bool targetChanged_ = false;    // since the last frame: its margins are not cleared yet
    bool unclear_ = false;          // the viewport is still to be cleared this frame
    bool software_ = true;
    SDL_Rect viewport_{0, 0, 0, 0};
    std::uint64_t frame_ = 0;
    std::vector<SDL_Vertex> vertices_;  // reused from draw to draw
    std::vector<int> indices_;
    std::vector<display::Point> screen_;
    PixmanImage surface_;                      // over the target's pixels
    std::array<PixmanImage, 256> opacities_;  // solid masks, made as needed
};

}  // namespace nz::platform::render
