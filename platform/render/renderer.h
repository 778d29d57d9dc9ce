// Draws the display tree with SDL_Renderer: accelerated in a window, in
// software into an image when headless. The 320 x 480 content is scaled by one
// factor to fill the output, centred; what does not fit is cut off.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/display/display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace nz::platform {
class Console;
}

namespace nz::platform::render {

class Renderer {
public:
    // Software rendering into a 320*scale x 480*scale image.
    static std::unique_ptr<Renderer> headless(Console& console, double scale);
    // Accelerated rendering into a window (software when no accelerator answers).
    static std::unique_ptr<Renderer> forWindow(Console& console, SDL_Window* window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of the tree; presents it in a window.
    void draw(display::Display& display);
    // Writes the last drawn frame as a PNG; false (with a console line) on failure.
    bool screenshot(const std::filesystem::path& file);

    // Output pixels per content point, and where the content's origin lands.
    double scale() const { return scale_; }
    display::Point toContent(double px, double py) const { return {(px - offsetX_) / scale_, (py - offsetY_) / scale_}; }
    // Recomputes the fit after the output was resized.
    void resize(int pixelWidth, int pixelHeight);
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }

    std::size_t cachedTextures() const { return textures_.size(); }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    Renderer(Console& console, SDL_Renderer* renderer, SDL_Surface* target, SDL_Window* window);
    void drawObject(const display::DisplayObject& object, const display::Affine& toPixels, double alpha);
    Texture fromSurface(SDL_Surface* surface);  // takes the surface
    Texture* imageTexture(const display::Image& image);
    Texture* textTexture(const display::Text& text, double pixelSize);
    void sweep();

    Console& console_;
    SDL_Renderer* renderer_;
    SDL_Surface* target_;  // headless only; owned
    SDL_Window* window_;   // not owned
    int width_ = 0, height_ = 0;
    double scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    std::uint64_t frame_ = 0;
    std::map<std::string, Texture> textures_;  // images, by file and mask; empty texture = failed
    std::map<std::string, Texture> texts_;
};

}  // namespace nz::platform::render
