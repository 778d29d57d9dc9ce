// [SECTION] set-up  [SECTION] tree walk  [SECTION] textures  [SECTION] output
#include "platform/render/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/console/console.h"
#include "platform/display/fonts.h"

namespace nz::platform::render {

using display::Affine;
using display::DisplayObject;
using display::ObjectKind;
using display::Point;

namespace {

SDL_Color toSdl(const display::Color& c, double alpha) {
    auto ch = [](double v) { return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha)};
}

SDL_Vertex vertex(const Affine& m, Point p, SDL_Color color, float u = 0, float v = 0) {
    Point q = m.apply(p);
    return {{static_cast<float>(q.x), static_cast<float>(q.y)}, color, {u, v}};
}

// A convex polygon as a triangle fan around its first point.
void fillPolygon(SDL_Renderer* r, const Affine& m, const std::vector<Point>& pts, SDL_Color color) {
    if (pts.size() < 3 || color.a == 0) return;
    std::vector<SDL_Vertex> v;
    v.reserve(pts.size());
    for (auto p : pts) v.push_back(vertex(m, p, color));
    std::vector<int> idx;
    idx.reserve((pts.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// A closed or open band of `width` along the path (strokes and lines).
void strokePath(SDL_Renderer* r, const Affine& m, const std::vector<Point>& pts, bool closed, double width,
                SDL_Color color) {
    if (pts.size() < 2 || width <= 0 || color.a == 0) return;
    std::size_t n = pts.size();
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        Point a = pts[i], b = pts[(i + 1) % n];
        double dx = b.x - a.x, dy = b.y - a.y;
        double len = std::hypot(dx, dy);
        if (len == 0) continue;
        double nx = -dy / len * width / 2, ny = dx / len * width / 2;
        // Extend each end by half the width so corners close.
        double ex = dx / len * width / 2, ey = dy / len * width / 2;
        fillPolygon(r, m,
                    {{a.x + nx - ex, a.y + ny - ey}, {b.x + nx + ex, b.y + ny + ey},
                     {b.x - nx + ex, b.y - ny + ey}, {a.x - nx - ex, a.y - ny - ey}},
                    color);
    }
}

std::vector<Point> ellipsePoints(double radius, int segments) {
    std::vector<Point> pts;
    pts.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        double t = 2 * std::numbers::pi * i / segments;
        pts.push_back({radius * std::cos(t), radius * std::sin(t)});
    }
    return pts;
}

std::vector<Point> roundedRectPoints(const display::Bounds& b, double radius, int perCorner) {
    radius = std::clamp(radius, 0.0, std::min(b.width(), b.height()) / 2);
    std::vector<Point> pts;
    const Point centres[4] = {{b.xMax - radius, b.yMin + radius}, {b.xMax - radius, b.yMax - radius},
                              {b.xMin + radius, b.yMax - radius}, {b.xMin + radius, b.yMin + radius}};
    for (int c = 0; c < 4; ++c) {
        double start = -std::numbers::pi / 2 + c * std::numbers::pi / 2;
        for (int i = 0; i <= perCorner; ++i) {
            double t = start + (std::numbers::pi / 2) * i / perCorner;
            pts.push_back({centres[c].x + radius * std::cos(t), centres[c].y + radius * std::sin(t)});
        }
    }
    return pts;
}

// A texture (or part of it, u/v in 0..1) stretched over local bounds.
void texturedQuad(SDL_Renderer* r, SDL_Texture* texture, const Affine& m, const display::Bounds& b, SDL_Color c,
                  float u0, float v0, float u1, float v1) {
    SDL_Vertex v[4] = {vertex(m, {b.xMin, b.yMin}, c, u0, v0), vertex(m, {b.xMax, b.yMin}, c, u1, v0),
                       vertex(m, {b.xMax, b.yMax}, c, u1, v1), vertex(m, {b.xMin, b.yMax}, c, u0, v1)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, texture, v, 4, idx, 6);
}

int segmentsFor(double pixelRadius) { return std::clamp(static_cast<int>(pixelRadius * 0.8), 12, 180); }

double pixelScaleOf(const Affine& m) { return std::sqrt(std::abs(m.determinant())); }

}  // namespace

// [SECTION] set-up
Renderer::Renderer(Console& console, SDL_Renderer* renderer, SDL_Surface* target, SDL_Window* window)
    : console_(console), renderer_(renderer), target_(target), window_(window) {
    int w = 0, h = 0;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
    resize(w, h);
}

std::unique_ptr<Renderer> Renderer::headless(Console& console, double scale) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    int w = static_cast<int>(std::lround(display::Display::kContentWidth * scale));
    int h = static_cast<int>(std::lround(display::Display::kContentHeight * scale));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (r == nullptr) console.print(std::string("Renderer unavailable: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return std::unique_ptr<Renderer>(new Renderer(console, r, surface, nullptr));
}

std::unique_ptr<Renderer> Renderer::forWindow(Console& console, SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r == nullptr) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (r == nullptr) console.print(std::string("Renderer unavailable: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return std::unique_ptr<Renderer>(new Renderer(console, r, nullptr, window));
}

Renderer::~Renderer() {
    for (auto& [key, t] : textures_)
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : texts_)
        if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (target_ != nullptr) SDL_FreeSurface(target_);
}

void Renderer::resize(int pixelWidth, int pixelHeight) {
    width_ = pixelWidth;
    height_ = pixelHeight;
    if (width_ <= 0 || height_ <= 0) return;
    // One factor that fills the output; the overflow lies outside it.
    scale_ = std::max(width_ / display::Display::kContentWidth, height_ / display::Display::kContentHeight);
    offsetX_ = (width_ - display::Display::kContentWidth * scale_) / 2;
    offsetY_ = (height_ - display::Display::kContentHeight * scale_) / 2;
}

// [SECTION] tree walk
void Renderer::draw(display::Display& display) {
    if (renderer_ == nullptr) return;
    ++frame_;
    if (window_ != nullptr) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w != width_ || h != height_) resize(w, h);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Affine toPixels = Affine::translate(offsetX_, offsetY_) * Affine::scale(scale_, scale_);
    drawObject(display.stage(), toPixels, 1.0);
    if (window_ != nullptr) SDL_RenderPresent(renderer_);
    if (frame_ % 120 == 0) sweep();
}

void Renderer::drawObject(const DisplayObject& object, const Affine& parent, double parentAlpha) {
    if (!object.isVisible || object.isRemoved()) return;
    double alpha = parentAlpha * object.alpha;
    if (alpha <= 0) return;
    Affine m = parent * object.localTransform();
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
            std::vector<Point> pts;
            if (object.kind() == ObjectKind::RoundedRect) {
                double radius = static_cast<const display::RoundedRect&>(object).cornerRadius();
                int per = std::clamp(static_cast<int>(radius * pixelScaleOf(m) / 2), 3, 24);
                pts = roundedRectPoints(b, radius, per);
            } else {
                pts = {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
            }
            fillPolygon(renderer_, m, pts, toSdl(object.fill, alpha));
            strokePath(renderer_, m, pts, true, object.strokeWidth, toSdl(object.stroke, alpha));
            return;
        }
        case ObjectKind::Circle: {
            double radius = static_cast<const display::Circle&>(object).radius();
            auto pts = ellipsePoints(radius, segmentsFor(radius * pixelScaleOf(m)));
            fillPolygon(renderer_, m, pts, toSdl(object.fill, alpha));
            strokePath(renderer_, m, pts, true, object.strokeWidth, toSdl(object.stroke, alpha));
            return;
        }
        case ObjectKind::Line: {
            const auto& line = static_cast<const display::Line&>(object);
            strokePath(renderer_, m, line.points(), false, std::max(line.strokeWidth, 0.5),
                       toSdl(line.stroke, alpha));
            return;
        }
        case ObjectKind::Image: {
            const auto& image = static_cast<const display::Image&>(object);
            Texture* t = imageTexture(image);
            if (t == nullptr) return;
            SDL_SetTextureBlendMode(t->texture, blend);
            float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
            if (const auto& f = image.frame(); f && t->w > 0 && t->h > 0) {
                int s = image.pixelScale();
                u0 = static_cast<float>(f->x * s) / static_cast<float>(t->w);
                v0 = static_cast<float>(f->y * s) / static_cast<float>(t->h);
                u1 = static_cast<float>((f->x + f->w) * s) / static_cast<float>(t->w);
                v1 = static_cast<float>((f->y + f->h) * s) / static_cast<float>(t->h);
            }
            texturedQuad(renderer_, t->texture, m, image.localBounds(), toSdl(image.fill, alpha), u0, v0, u1, v1);
            return;
        }
        case ObjectKind::Text: {
            const auto& text = static_cast<const display::Text&>(object);
            if (text.text().empty()) return;
            Texture* t = textTexture(text, text.size() * pixelScaleOf(m));
            if (t == nullptr) return;
            SDL_SetTextureBlendMode(t->texture, blend);
            texturedQuad(renderer_, t->texture, m, text.localBounds(), toSdl(text.fill, alpha), 0, 0, 1, 1);
            return;
        }
    }
}

// [SECTION] textures
namespace {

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
            double lum = (0.299 * ((m >> 16) & 0xFF) + 0.587 * ((m >> 8) & 0xFF) + 0.114 * (m & 0xFF)) / 255.0;
            Uint32 a = (px[x] >> 24) & 0xFF;
            auto na = static_cast<Uint32>(std::lround(a * lum));
            px[x] = (px[x] & 0x00FFFFFFu) | (na << 24);
        }
    }
    SDL_UnlockSurface(fitted);
    SDL_UnlockSurface(image);
    SDL_FreeSurface(fitted);
}

}  // namespace

Renderer::Texture Renderer::fromSurface(SDL_Surface* surface) {
    Texture t;
    if (surface == nullptr) return t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    t.w = surface->w;
    t.h = surface->h;
    SDL_FreeSurface(surface);
    return t;
}

Renderer::Texture* Renderer::imageTexture(const display::Image& image) {
    if (!image.isValid()) return nullptr;
    std::string key = image.file() + "|" + image.mask();
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        Texture t;
        SDL_Surface* loaded = IMG_Load(image.file().c_str());
        if (loaded == nullptr) {
            console_.print("Image could not be read: " + image.path());
        } else {
            SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
            if (surface != nullptr && !image.mask().empty()) {
                SDL_Surface* mask = IMG_Load(image.mask().c_str());
                if (mask == nullptr) {
                    console_.print("Mask could not be read: " + image.mask());
                } else {
                    applyMask(surface, mask);
                    SDL_FreeSurface(mask);
                }
            }
            t = fromSurface(surface);
        }
        it = textures_.emplace(key, t).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture != nullptr ? &it->second : nullptr;
}

Renderer::Texture* Renderer::textTexture(const display::Text& text, double pixelSize) {
    int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    std::string key = text.font() + "|" + std::to_string(px) + "|" + std::to_string(static_cast<int>(text.align())) +
                      "|" + text.text();
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Texture t;
        TTF_Font* font = text.fonts() ? text.fonts()->open(text.font(), px) : nullptr;
        if (font != nullptr) {
            int align = text.align() == display::TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                        : text.align() == display::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_LEFT;
            TTF_SetFontWrappedAlign(font, align);
            t = fromSurface(TTF_RenderUTF8_Blended_Wrapped(font, text.text().c_str(), SDL_Color{255, 255, 255, 255}, 0));
        }
        it = texts_.emplace(key, t).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture != nullptr ? &it->second : nullptr;
}

void Renderer::sweep() {
    // Text textures change with every clock tick; drop the ones not drawn lately.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > 120) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// [SECTION] output
bool Renderer::screenshot(const std::filesystem::path& file) {
    if (renderer_ == nullptr) return false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    int rc = -1;
    if (target_ != nullptr) {
        rc = IMG_SavePNG(target_, file.string().c_str());
    } else {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s != nullptr && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0)
            rc = IMG_SavePNG(s, file.string().c_str());
        if (s != nullptr) SDL_FreeSurface(s);
    }
    if (rc != 0) console_.print("Screenshot could not be written: " + file.string());
    return rc == 0;
}

}  // namespace nz::platform::render
