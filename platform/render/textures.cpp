#include "platform/render/textures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "platform/console/console.h"
#include "platform/display/fonts.h"

namespace nz::platform::render {

namespace {

// Text textures not drawn for this many frames, and held by no object, go.
constexpr std::uint64_t kTextKeepFrames = 120;
// At most this many textures of images read ahead are made in one frame.
constexpr int kWarmPerFrame = 4;

// Multiplies the image's alpha by the mask's luminance, the mask stretched over it.
void applyMask(SDL_Surface* image, SDL_Surface* mask) {
    SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, image->w, image->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (fitted == nullptr) return;
    SDL_SetSurfaceBlendMode(mask, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(mask, nullptr, fitted, nullptr);
    SDL_LockSurface(image);
    SDL_LockSurface(fitted);
    for (int y = 0; y < image->h; ++y) {
        auto* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(image->pixels) + y * image->pitch);
        auto* mk = reinterpret_cast<Uint32*>(static_cast<Uint8*>(fitted->pixels) + y * fitted->pitch);
        for (int x = 0; x < image->w; ++x) {
            Uint32 m = mk[x];
            // Luminance in thousandths of a channel: 0..255000.
            Uint32 lum = 299 * ((m >> 16) & 0xFF) + 587 * ((m >> 8) & 0xFF) + 114 * (m & 0xFF);
            Uint32 a = (px[x] >> 24) & 0xFF;
            Uint32 na = (a * lum + 127500) / 255000;
            px[x] = (px[x] & 0x00FFFFFFu) | (na << 24);
        }
    }
    SDL_UnlockSurface(fitted);
    SDL_UnlockSurface(image);
    SDL_FreeSurface(fitted);
}

}  // namespace

TextureCache::TextureCache(Console& console, SDL_Renderer* renderer, bool keepTexels)
    : console_(console), renderer_(renderer), keepTexels_(keepTexels) {}

TextureCache::~TextureCache() {
    // Objects may outlive the renderer: their handles are emptied, never left dangling.
    for (auto* map : {&images_, &texts_}) {
        for (auto& [key, entry] : *map) {
            release(*entry);
            entry->owner = nullptr;
        }
    }
}

void TextureCache::release(CachedTexture& entry) {
    if (entry.pending.valid()) SDL_FreeSurface(entry.pending.get().surface);
    for (auto& copy : entry.sized)
        if (copy.texture != nullptr) SDL_DestroyTexture(copy.texture);
    entry.sized.clear();
    if (entry.view.texture != nullptr) SDL_DestroyTexture(entry.view.texture);
    entry.view = {};
}

CachedTexture* TextureCache::held(const display::DisplayObject& object, int pixelSize) const {
    // Renderers are the only makers of render caches, and each makes CachedTexture.
    auto* entry = static_cast<CachedTexture*>(object.renderCache().get());
    if (entry == nullptr || entry->owner != this || entry->pixelSize != pixelSize) return nullptr;
    return entry;
}

TextureCache::Entry TextureCache::make(SDL_Surface* surface, int pixelSize) {
    auto entry = std::make_shared<CachedTexture>();
    entry->owner = this;
    entry->pixelSize = pixelSize;
    if (surface == nullptr) return entry;
    entry->view = {SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    if (entry->view.texture != nullptr) SDL_SetTextureScaleMode(entry->view.texture, SDL_ScaleModeLinear);
    SDL_FreeSurface(surface);
    return entry;
}

namespace {

// Reads an image file (and its mask) into an ARGB surface with what drawing
// wants of it; touches no renderer or console, so it runs on any thread.
DecodedImage decode(const std::string& file, const std::string& maskFile, bool keepTexels) {
    DecodedImage d;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        d.unreadable = true;
        return d;
    }
    d.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    SDL_Surface* surface = d.surface;
    if (surface == nullptr) return d;
    if (!maskFile.empty()) {
        SDL_Surface* mask = IMG_Load(maskFile.c_str());
        if (mask == nullptr) {
            d.maskUnreadable = true;
        } else {
            applyMask(surface, mask);
            SDL_FreeSurface(mask);
        }
    }
    if (keepTexels)
        d.premultiplied.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    d.opaque = true;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint32 p = px[x], a = p >> 24;
            if (a != 0xFF) d.opaque = false;
            if (!keepTexels) continue;
            auto mul = [a](Uint32 c) { return (c * a + 127) / 255; };
            d.premultiplied[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w) +
                            static_cast<std::size_t>(x)] =
                (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
        }
    }
    SDL_UnlockSurface(surface);
    return d;
}

}  // namespace

TextureCache::Entry TextureCache::loadImage(const display::Image& image) {
    auto entry = std::make_shared<CachedTexture>();
    entry->owner = this;
    // Decoded beside the frame: the images of a scene being built load side by side.
    entry->pending = std::async(std::launch::async, [file = image.file(), mask = image.mask(), keep = keepTexels_] {
        DecodedImage d = decode(file, mask, keep);
        SDL_TLSCleanup();  // SDL keeps an error text per thread; this thread is not SDL's, so it frees it here
        return d;
    });
    entry->path = image.path();
    entry->maskFile = image.mask();
    queue(entry);
    return entry;
}

void TextureCache::queue(const Entry& entry) {
    if (entry->warming) return;
    entry->warming = true;
    warming_.push_back({entry, frame_});
}

void TextureCache::finish(CachedTexture& entry) {
    DecodedImage d = entry.pending.get();
    if (d.unreadable) console_.warn("Image could not be read: " + entry.path);
    if (d.maskUnreadable) console_.warn("Mask could not be read: " + entry.maskFile);
    if (d.surface == nullptr) return;
    ++imageTexturesMade_;
    entry.premultiplied = std::move(d.premultiplied);
    entry.view = make(d.surface, 0)->view;
    entry.view.sized = &entry.sized;
    entry.view.opaque = d.opaque;
    if (!entry.premultiplied.empty() && entry.view.texture != nullptr) {
        entry.pixels.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, entry.view.w, entry.view.h,
                                                    entry.premultiplied.data(), entry.view.w * 4));
        entry.view.pixels = entry.pixels.get();
    }
}

const TextureView* TextureCache::image(const display::Image& image) {
    if (!image.isValid() || renderer_ == nullptr) return nullptr;
    CachedTexture* entry = held(image, 0);
    if (entry == nullptr) {
        std::string key = image.file() + "|" + image.mask();
        auto it = images_.find(key);
        if (it == images_.end()) it = images_.emplace(key, loadImage(image)).first;
        image.renderCache() = it->second;
        entry = it->second.get();
    }
    if (entry->pending.valid()) finish(*entry);
    return entry->view.texture != nullptr ? &entry->view : nullptr;
}

void TextureCache::prepare(const display::Image& image, bool ahead) {
    if (!image.isValid() || renderer_ == nullptr || held(image, 0) != nullptr) return;
    std::string key = image.file() + "|" + image.mask();
    auto it = images_.find(key);
    if (it == images_.end()) it = images_.emplace(key, loadImage(image)).first;
    // An entry whose image went unshown left the list undecoded: it goes back on.
    else if (it->second->pending.valid()) queue(it->second);
    it->second->ahead = it->second->ahead || ahead;
    image.renderCache() = it->second;
}

void TextureCache::warm(bool drawOnce, std::chrono::microseconds budget) {
    const auto start = std::chrono::steady_clock::now();
    int made = 0;
    for (auto it = warming_.begin(); it != warming_.end();) {
        CachedTexture& entry = *it->entry;
        // Drawn meanwhile, texture and all; or shown by nothing any more (an
        // image that took a mask once made), held here and by the cache alone.
        if (!entry.pending.valid() || (!entry.ahead && it->entry.use_count() <= 2)) {
            entry.warming = false;
            it = warming_.erase(it);
            continue;
        }
        // Asked for since the last frame: this frame may draw it anyway.
        const bool waiting = it->readFrom == frame_ ||
                             entry.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
        if (waiting) {
            ++it;
            continue;
        }
        if (made == kWarmPerFrame || std::chrono::steady_clock::now() - start > budget) break;
        finish(entry);
        ++made;
        if (drawOnce && entry.view.texture != nullptr) {
            // A few pixels in the corner, in each blend the game draws with.
            const SDL_Rect corner{0, 0, 2, 2};
            for (SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD}) {
                SDL_SetTextureBlendMode(entry.view.texture, mode);
                SDL_RenderCopy(renderer_, entry.view.texture, nullptr, &corner);
            }
            SDL_SetTextureBlendMode(entry.view.texture, SDL_BLENDMODE_BLEND);
        }
        entry.warming = false;
        it = warming_.erase(it);
    }
}

const TextureView* TextureCache::text(const display::Text& text, int pixelSize) {
    if (renderer_ == nullptr) return nullptr;
    CachedTexture* entry = held(text, pixelSize);
    if (entry == nullptr) {
        std::string key = text.font() + "|" + std::to_string(pixelSize) + "|" +
                          std::to_string(static_cast<int>(text.align())) + "|" + text.text();
        auto it = texts_.find(key);
        if (it == texts_.end()) {
            SDL_Surface* surface = nullptr;
            TTF_Font* font = text.fonts() ? text.fonts()->open(text.font(), pixelSize) : nullptr;
            if (font != nullptr) {
                int align = text.align() == display::TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                            : text.align() == display::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_LEFT;
                TTF_SetFontWrappedAlign(font, align);
                surface = TTF_RenderUTF8_Blended_Wrapped(font, text.text().c_str(), SDL_Color{255, 255, 255, 255}, 0);
            }
            it = texts_.emplace(key, make(surface, pixelSize)).first;
        }
        text.renderCache() = it->second;
        entry = it->second.get();
    }
    entry->lastUsed = frame_;
    return entry->view.texture != nullptr ? &entry->view : nullptr;
}

void TextureCache::endFrame(std::uint64_t frame) {
    frame_ = frame;
    if (frame_ % kTextKeepFrames != 0) return;
    for (auto& [key, entry] : images_) {
        std::erase_if(entry->sized, [&](const SizedCopy& copy) {
            if (frame_ - copy.lastUsed <= kTextKeepFrames) return false;
            if (copy.texture != nullptr) SDL_DestroyTexture(copy.texture);
            return true;
        });
    }
    // The clock's text changes every tick; old strings go once no object holds them.
    for (auto it = texts_.begin(); it != texts_.end();) {
        const Entry& e = it->second;
        if (e.use_count() == 1 && frame_ - e->lastUsed > kTextKeepFrames) {
            release(*e);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace nz::platform::render
