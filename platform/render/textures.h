// The renderer's textures: images by file and mask (kept for the run), texts
// by font, pixel size, alignment and string (dropped when nothing holds them
// and they were not drawn for a while). Each object keeps a handle on its
// texture, so drawing it builds no key and looks nothing up. An image read
// ahead of its first draw gets its texture in the frames after, a few a frame.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/render/painter.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace nz::platform {
class Console;
}

namespace nz::platform::render {

class TextureCache;

// An image file read into memory, before it becomes a texture.
struct DecodedImage {
    SDL_Surface* surface = nullptr;  // null when unreadable
    bool unreadable = false, maskUnreadable = false;
    bool opaque = false;
    std::vector<std::uint32_t> premultiplied;
};

// One texture, shared by every object showing it; null when it failed to load.
struct CachedTexture : display::RenderCache {
    std::future<DecodedImage> pending;  // images: until the first draw takes it
    std::string path, maskFile;         // for the console lines of a failed read
    TextureView view;
    std::vector<SizedCopy> sized;  // images only
    std::vector<std::uint32_t> premultiplied;  // images, when the cache keeps texels
    PixmanImage pixels;                        // over `premultiplied`
    const TextureCache* owner = nullptr;  // compared only; cleared when the cache goes
    int pixelSize = 0;                    // texts: the size it was made at
    std::uint64_t lastUsed = 0;
    bool ahead = false;  // images: asked for before any image showed it
    bool warming = false;  // images: on the cache's list of textures to make ahead
};

class TextureCache {
public:
    // `keepTexels`: each image also keeps its texels premultiplied, for a
    // renderer that composites into a frame of its own (headless).
    TextureCache(Console& console, SDL_Renderer* renderer, bool keepTexels);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The image's texture; nullptr when it cannot be read.
    const TextureView* image(const display::Image& image);
    // Starts reading the image's file, so its first draw finds it ready;
    // `ahead`: no image shows it yet, and its texture is wanted all the same.
    void prepare(const display::Image& image, bool ahead);
    // Called at the start of a frame's draw, before the frame is cleared:
    // images read since an earlier frame and drawn by none (but shown by one,
    // or asked for ahead) get their textures, each drawn once where the clear
    // then paints over it (when `drawOnce`), so the driver makes what drawing
    // it needs now, not in the frame that first shows it. Waits for no file;
    // stops after `budget` or a few textures.
    void warm(bool drawOnce, std::chrono::microseconds budget);
    // The text's texture at `pixelSize`; nullptr for a font that will not open.
    const TextureView* text(const display::Text& text, int pixelSize);
    // Called once a frame; now and then drops text textures nobody holds and
    // scaled copies not drawn lately.
    void endFrame(std::uint64_t frame);

    std::size_t images() const { return images_.size(); }
    // Image textures made so far, and those still waiting to be.
    std::size_t imageTexturesMade() const { return imageTexturesMade_; }
    std::size_t warming() const { return warming_.size(); }

private:
    using Entry = std::shared_ptr<CachedTexture>;
    CachedTexture* held(const display::DisplayObject& object, int pixelSize) const;
    Entry make(SDL_Surface* surface, int pixelSize);  // takes the surface
    static void release(CachedTexture& entry);
    Entry loadImage(const display::Image& image);
    void queue(const Entry& entry);  // onto the warming list, unless it is there
    void finish(CachedTexture& entry);  // makes the texture of a decoded image

    Console& console_;
    SDL_Renderer* renderer_;
    bool keepTexels_;
    std::uint64_t frame_ = 0;
    std::map<std::string, Entry> images_;
    std::map<std::string, Entry> texts_;
    struct Warming {
        Entry entry;
        std::uint64_t readFrom = 0;  // the frame drawn last when its file was asked for
    };
    std::deque<Warming> warming_;
    std::size_t imageTexturesMade_ = 0;
};

}  // namespace nz::platform::render
