// [SECTION] set-up  [SECTION] tree walk  [SECTION] output
#include "platform/render/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/console/console.h"
#include "platform/render/painter.h"
#include "platform/render/textures.h"

namespace nz::platform::render {

using display::Affine;
using display::DisplayObject;
using display::ObjectKind;
using display::Point;

namespace {

// Channels are clamped, then rounded to 0..255: 0.5 gives 128. Only the alpha takes the alpha
// handed down the tree, so 0.8 under 0.5 gives 102, while red, green and blue stay unmultiplied.
SDL_Color toSdl(const display::Color& c, double alpha) {
    auto ch = [](double v) { return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha)};
}

// The last point stops one step short of the first, with 12 segments at 330 degrees, so the
// outline must be stroked as closed.
void ellipsePoints(std::vector<Point>& pts, double radius, int segments) {
    pts.clear();
    for (int i = 0; i < segments; ++i) {
        double t = 2 * std::numbers::pi * i / segments;
        pts.push_back({radius * std::cos(t), radius * std::sin(t)});
    }
}

// The radius is cut to half the shorter side: a 100 x 40 box asked for 30 gets 20, and its short
// ends become half circles. `perCorner` divides the angle, so it must be at least 1.
void roundedRectPoints(std::vector<Point>& pts, const display::Bounds& b, double radius, int perCorner) {
    radius = std::clamp(radius, 0.0, std::min(b.width(), b.height()) / 2);
    pts.clear();
    const Point centres[4] = {{b.xMax - radius, b.yMin + radius}, {b.xMax - radius, b.yMax - radius},
                              {b.xMin + radius, b.yMax - radius}, {b.xMin + radius, b.yMin + radius}};
    for (int c = 0; c < 4; ++c) {
        // The arcs start at the top right, at -90 degrees, and each corner starts a quarter turn
        // further on. The order of `centres` has to match, or the outline would cross itself.
        double start = -std::numbers::pi / 2 + c * std::numbers::pi / 2;
        // Both ends of the arc are included, giving perCorner + 1 points a corner; the straight
        // sides are the gaps between one corner's last point and the next one's first.
        for (int i = 0; i <= perCorner; ++i) {
            double t = start + (std::numbers::pi / 2) * i / perCorner;
            pts.push_back({centres[c].x + radius * std::cos(t), centres[c].y + radius * std::sin(t)});
        }
    }
}

// The surface SDL's software renderer draws a window into; null for other renderers,
// whose windows have no surface of their own.
SDL_Surface* softwareWindowSurface(SDL_Renderer* renderer, SDL_Window* window) {
    SDL_RendererInfo info{};
    if (renderer == nullptr || window == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        return nullptr;
    return SDL_GetWindowSurface(window);
}

// The part of a frame that making the textures of images read ahead may take.
constexpr std::chrono::microseconds kWarmBudget{2000};

// With 0.8 segments per pixel of radius, an edge is about 8 pixels long: radius 100 gives 80
// segments. Below 15 pixels the floor of 12 holds, and from 225 on the ceiling of 180.
int segmentsFor(double pixelRadius) { return std::clamp(static_cast<int>(pixelRadius * 0.8), 12, 180); }

double pixelScaleOf(const Affine& m) { return m.lengthScale(); }

}  // namespace

// [SECTION] set-up
Renderer::Renderer(Console& console, SDL_Renderer* renderer, SDL_Surface* target, SDL_Window* window)
    : console_(console), renderer_(renderer), target_(target), window_(window),
      painter_(std::make_unique<Painter>(renderer, target != nullptr ? target : softwareWindowSurface(renderer, window))),
      textures_(std::make_unique<TextureCache>(console, renderer, painter_->composites())) {
    // Without a renderer both sizes stay 0, and resize() then leaves the scale at 1. The class
    // declares painter_ before textures_, so composites() could already be asked when the cache
    // was made.
    int w = 0, h = 0;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
    resize(w, h);
}

std::unique_ptr<Renderer> Renderer::headless(Console& console, double scale) {
    // SDL reads this hint when a texture is created, so it has to be set before the first one is.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    int w = static_cast<int>(std::lround(display::Display::kContentWidth * scale));
    int h = static_cast<int>(std::lround(display::Display::kContentHeight * scale));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    // A failure is only reported: the Renderer is still made, around a null SDL renderer, and
    // draw(), screenshot() and readPixels() each check for that.
    if (r == nullptr) console.warn(std::string("Renderer unavailable: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return std::unique_ptr<Renderer>(new Renderer(console, r, surface, nullptr));
}

std::unique_ptr<Renderer> Renderer::forWindow(Console& console, SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A software renderer's window surface goes to the screen as it is: through
    // a GL texture (SDL's default where GL answers, often GL in software too)
    // each frame would cost the main thread an upload of every pixel.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r == nullptr) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (r == nullptr) console.warn(std::string("Renderer unavailable: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // No target is passed even when SDL draws in software, because the window's surface belongs to
    // SDL and the destructor frees target_.
    return std::unique_ptr<Renderer>(new Renderer(console, r, nullptr, window));
}

// The order matters: textures must go while their renderer lives, and the software renderer draws
// into target_, so the surface is freed after it.
Renderer::~Renderer() {
    textures_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (target_ != nullptr) SDL_FreeSurface(target_);
}

// An output without area is recorded, but the old scale and offsets are kept, so toContent() never
// divides by a zero taken from here.
void Renderer::resize(int pixelWidth, int pixelHeight) {
    width_ = pixelWidth;
    height_ = pixelHeight;
    if (width_ <= 0 || height_ <= 0) return;
    // SDL may not have moved its viewport yet (a full-screen switch without a window manager).
    if (window_ != nullptr && renderer_ != nullptr) SDL_RenderSetViewport(renderer_, nullptr);
    // One factor that shows the whole content; the rest of the output is margin.
    scale_ = std::min(width_ / display::Display::kContentWidth, height_ / display::Display::kContentHeight);
    // For an 800 x 960 output the factors are 2.5 and 2, so the scale is 2 and the content 640
    // wide, with margins of 80 pixels left and right and none above or below.
    offsetX_ = (width_ - display::Display::kContentWidth * scale_) / 2;
    offsetY_ = (height_ - display::Display::kContentHeight * scale_) / 2;
}

std::size_t Renderer::cachedTextures() const { return textures_->images(); }
std::size_t Renderer::imageTexturesMade() const { return textures_->imageTexturesMade(); }
std::size_t Renderer::texturesWarming() const { return textures_->warming(); }

void Renderer::prepare(const display::Image& image, bool ahead) { textures_->prepare(image, ahead); }

std::string Renderer::driverName() const {
    SDL_RendererInfo info{};
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return "none";
    return info.name;
}

// [SECTION] tree walk
void Renderer::draw(display::Display& display) {
    if (renderer_ == nullptr) return;
    if (window_ != nullptr) {
        // The size is asked for at each draw, so the fit follows the window even if nobody called
        // resize().
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w != width_ || h != height_) resize(w, h);
        if (painter_->software()) painter_->setTarget(SDL_GetWindowSurface(window_));
    }
    // The last frame may have left its clip on the content. With margins, the warm-up copies in
    // the output's corner would fall outside it and draw nothing.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // An accelerated driver builds what a texture's first draw needs then; so
    // it is drawn once here, before the frame's clear (beginFrame), and not
    // first in the frame that shows it.
    textures_->warm(!painter_->software(), kWarmBudget);
    // Only the content's rectangle is drawn on; what lies off the content stays unseen.
    auto px = [](double v) { return static_cast<int>(std::lround(v)); };
    SDL_Rect content{px(offsetX_), px(offsetY_), px(display::Display::kContentWidth * scale_),
                     px(display::Display::kContentHeight * scale_)};
    SDL_Rect output{0, 0, width_, height_};
    // When the output has shrunk to nothing the scale is still the old one; this cut then leaves
    // the content no area.
    SDL_IntersectRect(&content, &output, &content);
    painter_->beginFrame(content, ++frame_);
    // Set after beginFrame(), which so runs unclipped. Without margins the output's own edge does
    // the cutting.
    if (content.w != width_ || content.h != height_) SDL_RenderSetClipRect(renderer_, &content);
    // Scaling applies first, then the offset; toContent() is the inverse. At scale 2 and offset
    // (80, 0), point (10, 20) lands on pixel (100, 40).
    Affine toPixels = Affine::translate(offsetX_, offsetY_) * Affine::scale(scale_, scale_);
    drawObject(display.stage(), toPixels, 1.0);
    painter_->endFrame();
    // The cache takes the new frame number only now. By it warm() recognises images queued after
    // this point, which it leaves for the coming frame's own draw.
    textures_->endFrame(frame_);
}

void Renderer::present() {
    if (renderer_ != nullptr && window_ != nullptr) SDL_RenderPresent(renderer_);
}

bool Renderer::software() const { return painter_->software(); }

// Walks depth first, so later children cover earlier ones. Transform and alpha multiply on the way
// down: 0.5 inside 0.5 draws at 0.25. A hidden or fully transparent group skips its whole subtree.
void Renderer::drawObject(const DisplayObject& object, const Affine& parent, double parentAlpha) {
    if (!object.isVisible || object.isRemoved()) return;
    double alpha = parentAlpha * object.alpha;
    if (alpha <= 0) return;
    Affine m = parent * object.localTransform();
    // The blend mode is the object's own and is not inherited: a group set to Add does not change
    // how its children are drawn.
    SDL_BlendMode blend = object.blendMode == display::BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    switch (object.kind()) {
        case ObjectKind::Group:
            for (const auto& child : static_cast<const display::Group&>(object).children())
                drawObject(*child, m, alpha);
            return;
        case ObjectKind::Rect:
        case ObjectKind::RoundedRect: {
            auto b = object.localBounds();
            if (object.kind() == ObjectKind::RoundedRect) {
                double radius = static_cast<const display::RoundedRect&>(object).cornerRadius();
                // A quarter arc of r pixels is about 1.57 r long and gets r / 2 pieces, so each
                // covers some 3 pixels: radius 10 at scale 2 gives 10 pieces.
                int per = std::clamp(static_cast<int>(radius * pixelScaleOf(m) / 2), 3, 24);
                roundedRectPoints(points_, b, radius, per);
            } else {
                points_.assign({{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}});
            }
            painter_->fillPolygon(m, points_, toSdl(object.fill, alpha));
            // Stroked after the fill, so the outline lies over the fill's edge.
            painter_->strokePath(m, points_, true, object.strokeWidth, toSdl(object.stroke, alpha));
            return;
        }
        case ObjectKind::Circle: {
            double radius = static_cast<const display::Circle&>(object).radius();
            ellipsePoints(points_, radius, segmentsFor(radius * pixelScaleOf(m)));
            painter_->fillPolygon(m, points_, toSdl(object.fill, alpha));
            painter_->strokePath(m, points_, true, object.strokeWidth, toSdl(object.stroke, alpha));
            return;
        }
        case ObjectKind::Line: {
            const auto& line = static_cast<const display::Line&>(object);
            // A line has no fill to show it, so its width is held to at least half a point;
            // outlines of shapes get no such minimum.
            painter_->strokePath(m, line.points(), false, std::max(line.strokeWidth, 0.5), toSdl(line.stroke, alpha));
            return;
        }
        case ObjectKind::Image: {
            const auto& image = static_cast<const display::Image&>(object);
            // If the file is still being decoded, this waits for it; prepare() called early enough
            // spares the frame that wait.
            const TextureView* t = textures_->image(image);
            if (t == nullptr) return;
            // Objects showing the same file and mask share one texture, and the mode stays with
            // the texture, so it is set before each draw.
            SDL_SetTextureBlendMode(t->texture, blend);
            SDL_Rect source{0, 0, t->w, t->h};
            if (const auto& f = image.frame()) {
                int s = image.pixelScale();
                // Frames count in unscaled image units: with a pixel scale of 2, a frame at x = 32
                // starts at texel 64.
                source = {f->x * s, f->y * s, f->w * s, f->h * s};
            }
            painter_->drawTexture(*t, source, m, image.localBounds(), toSdl(image.fill, alpha));
            return;
        }
        case ObjectKind::Text: {
            const auto& text = static_cast<const display::Text&>(object);
            if (text.text().empty()) return;
            // Glyphs are rendered for their size on screen, not stretched from one size. The size
            // is part of the cache key, so text that changes scale moves to another texture
            // whenever this number changes.
            const int pixelSize = text.pixelSize(pixelScaleOf(m));
            const TextureView* t = textures_->text(text, pixelSize);
            if (t == nullptr) return;
            SDL_SetTextureBlendMode(t->texture, blend);
            // The glyphs are rendered white and tinted here, so a change of colour needs no new
            // texture.
            painter_->drawTexture(*t, SDL_Rect{0, 0, t->w, t->h}, m, text.localBounds(), toSdl(text.fill, alpha));
            return;
        }
    }
}

// [SECTION] output
bool Renderer::screenshot(const std::filesystem::path& file) {
    if (renderer_ == nullptr) return false;
    std::error_code ec;
    // The error code is not looked at: if the directory is missing, opening the file fails below
    // and is reported.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The stream is closed here, not by SDL_image, since only the close tells
    // whether the last buffered bytes reached the disk (a full disk, /dev/full).
    auto save = [&file](SDL_Surface* surface) {
        SDL_RWops* out = SDL_RWFromFile(file.string().c_str(), "wb");
        if (out == nullptr) return -1;
        // The 0 tells SDL_image to leave the stream open, so that the close below happens once.
        const int saved = IMG_SavePNG_RW(surface, out, 0);
        const int closed = SDL_RWclose(out);
        return saved == 0 && closed == 0 ? 0 : -1;
    };
    int rc = -1;
    if (target_ != nullptr) {
        // The output as it was last fitted, as readPixels gives it: a frame
        // resized smaller keeps its larger surface.
        SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormatFrom(
            target_->pixels, std::min(width_, target_->w), std::min(height_, target_->h), target_->format->BitsPerPixel,
            target_->pitch, target_->format->format);
        if (fitted != nullptr) {
            rc = save(fitted);
            // Frees only the wrapper; the pixels still belong to target_.
            SDL_FreeSurface(fitted);
        }
    } else {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s != nullptr && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0)
            rc = save(s);
        if (s != nullptr) SDL_FreeSurface(s);
    }
    // rc is still -1 when no surface could be made or read, so those failures are reported here
    // too.
    if (rc != 0) console_.warn("Screenshot could not be written: " + file.string());
    return rc == 0;
}

Pixels Renderer::readPixels() {
    Pixels out;
    if (renderer_ == nullptr || width_ <= 0 || height_ <= 0) return out;
    out.w = width_;
    out.h = height_;
    out.argb.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // In bytes, with no padding between rows, as Pixels::at() expects.
    const int pitch = width_ * 4;
    // The output as it was last fitted; a headless frame resized smaller keeps its larger surface.
    const SDL_Rect all{0, 0, width_, height_};
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), pitch) != 0) return {};
    return out;
}

}  // namespace nz::platform::render
