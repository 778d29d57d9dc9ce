// Turns display geometry into SDL_Renderer calls: filled rectangles and plain
// or turned copies (filtered) where the transform keeps them exact, triangles
// where it does not, cut into tiles small enough for the software rasteriser,
// which misreads memory on large textured triangles.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "platform/display/geometry.h"

namespace nz::platform::render {

// A texture and its size in texels.
struct TextureView {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

class Painter {
public:
    // Longest edge, in output pixels, of a textured triangle given to the software rasteriser.
    static constexpr double kMaxSoftwareTile = 128;
    // Largest turned copy (output pixels) the software renderer makes in one go.
    static constexpr double kMaxSoftwareTurnedCopy = 320.0 * 320.0;

    explicit Painter(SDL_Renderer* renderer);

    // The output pixels that show the content; nothing is drawn outside them.
    void setViewport(SDL_Rect rect);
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
    void fillQuad(const display::Point (&q)[4], SDL_Color color);
    void tiledQuad(const TextureView& t, const SDL_Rect& source, const display::Affine& m, const display::Bounds& b,
                   SDL_Color color);
    bool outside(const display::Bounds& screen) const;

    SDL_Renderer* renderer_;
    bool software_ = true;
    SDL_Rect viewport_{0, 0, 0, 0};
    std::vector<SDL_Vertex> vertices_;  // reused from draw to draw
    std::vector<int> indices_;
    std::vector<display::Point> screen_;
};

}  // namespace nz::platform::render
