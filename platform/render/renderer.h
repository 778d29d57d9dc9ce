// Draws the display tree with SDL_Renderer: accelerated in a window, in
// software into an image when headless. The whole 320 x 480 content is shown,
// scaled by one factor to fit the output and centred; the margins stay black.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace nz::platform {
class Console;
}

namespace nz::platform::render {

class Painter;
class TextureCache;

// A frame's pixels, 0xAARRGGBB, row after row.
struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint32_t> argb;
    std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; }
};

class Renderer {
public:
    // Software rendering into a 320*scale x 480*scale image.
    static std::unique_ptr<Renderer> headless(Console& console, double scale);
    // Accelerated rendering into a window (software when no accelerator answers).
    static std::unique_ptr<Renderer> forWindow(Console& console, SDL_Window* window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of the tree; a window shows it at present().
    void draw(display::Display& display);
    // Shows the frame drawn last in the window; nothing headless.
    void present();
    // Whether SDL's software renderer draws (headless, or a window with no accelerator).
    bool software() const;
    // Writes the last drawn frame as a PNG; false (with a console line) on failure.
    bool screenshot(const std::filesystem::path& file);
    // The last drawn frame; empty when it cannot be read.
    Pixels readPixels();
    // Starts loading the image's texture now, so its first draw need not; the
    // texture is made (and drawn once out of sight) in the frames after, if no
    // draw of the image has made it first and an image still shows it (or it
    // was asked for `ahead` of any).
    void prepare(const display::Image& image, bool ahead = false);

    // Output pixels per content point, and where the content's origin lands.
    double scale() const { return scale_; }
    display::Point toContent(double px, double py) const { return {(px - offsetX_) / scale_, (py - offsetY_) / scale_}; }
    // Recomputes the fit after the output was resized.
    void resize(int pixelWidth, int pixelHeight);
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }
    // The window drawn into; nullptr headless.
    SDL_Window* window() const { return window_; }

    std::size_t cachedTextures() const;
    // Image textures made so far, and images read ahead still waiting for theirs.
    std::size_t imageTexturesMade() const;
    std::size_t texturesWarming() const;
    // The SDL render driver's name ("opengl", "software", ...).
    std::string driverName() const;

private:
    Renderer(Console& console, SDL_Renderer* renderer, SDL_Surface* target, SDL_Window* window);
    void drawObject(const display::DisplayObject& object, const display::Affine& toPixels, double alpha);

    Console& console_;
    SDL_Renderer* renderer_;
    SDL_Surface* target_;  // headless only; owned
    SDL_Window* window_;   // not owned
    int width_ = 0, height_ = 0;
    double scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    std::uint64_t frame_ = 0;
    std::unique_ptr<Painter> painter_;
    std::unique_ptr<TextureCache> textures_;
    std::vector<display::Point> points_;  // reused from shape to shape
};

}  // namespace nz::platform::render
