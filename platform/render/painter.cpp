// The painter's drawing: the frame's target and viewport, filled and stroked
// shapes, and pictures, through SDL where it draws them exactly and straight
// into a software frame otherwise (pixman, or the turned sampler).
// [SECTION] helpers  [SECTION] target and frame  [SECTION] shapes  [SECTION] pictures
// [SECTION] software compositing  [SECTION] sized copies  [SECTION] tiled quads
#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nz::platform::render {

using display::Affine;
using display::Bounds;
using display::Point;

// [SECTION] helpers
namespace {

// Screen coordinates beyond these are clamped before they become ints.
constexpr double kFar = 1e7;

SDL_Vertex vertex(Point q, SDL_Color color, float u = 0, float v = 0) {
    return {{static_cast<float>(q.x), static_cast<float>(q.y)}, color, {u, v}};
}

bool finite(const Bounds& b) {
    return std::isfinite(b.xMin) && std::isfinite(b.yMin) && std::isfinite(b.xMax) && std::isfinite(b.yMax);
}

// The pixels whose centres lie inside the rectangle, as a triangle fill would take them.
SDL_Rect pixelsInside(const Bounds& b) {
    auto edge = [](double v) { return static_cast<int>(std::ceil(std::clamp(v, -kFar, kFar) - 0.5)); };
    int x0 = edge(b.xMin), y0 = edge(b.yMin), x1 = edge(b.xMax), y1 = edge(b.yMax);
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_FRect exactRect(const Bounds& b) {
    return {static_cast<float>(b.xMin), static_cast<float>(b.yMin), static_cast<float>(b.width()),
            static_cast<float>(b.height())};
}

bool same(double a, double b) { return std::abs(a - b) <= 1e-6; }

// Whether four screen corners in order make a rectangle with sides along the axes.
bool axisAligned(const Point (&q)[4]) {
    return (same(q[0].y, q[1].y) && same(q[1].x, q[2].x) && same(q[2].y, q[3].y) && same(q[3].x, q[0].x)) ||
           (same(q[0].x, q[1].x) && same(q[1].y, q[2].y) && same(q[2].x, q[3].x) && same(q[3].y, q[0].y));
}

// Whether a scaled copy of w x h pixels is small enough to keep (pictures far
// past the frame are sizes whose product overflows an int).
bool keepable(int w, int h) {
    return static_cast<std::int64_t>(w) * h <= Painter::kMaxSizedCopyPixels;
}

Bounds boundsOf(const Point* pts, std::size_t n) {
    Bounds b;
    for (std::size_t i = 0; i < n; ++i) b.add(pts[i]);
    return b;
}

}  // namespace

// [SECTION] target and frame
Painter::Painter(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0)
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    setTarget(target);
}

void Painter::setTarget(SDL_Surface* target) {
    // A surface made anew may come back at the same address: its pixels and size tell.
    if (target == target_ && (target == nullptr || (target->pixels == targetPixels_ &&
                                                    target->w == pixman_image_get_width(surface_.get()) &&
                                                    target->h == pixman_image_get_height(surface_.get()) &&
                                                    target->pitch == pixman_image_get_stride(surface_.get()))))
        return;
    target_ = nullptr;
    targetPixels_ = nullptr;
    surface_.reset();
    if (renderer_ == nullptr || target == nullptr || target->pixels == nullptr || target->pitch % 4 != 0) return;
    // A window's surface may keep no alpha: its pixels are opaque all the same.
    const auto format = target->format->format;
    const pixman_format_code_t code = format == SDL_PIXELFORMAT_ARGB8888   ? PIXMAN_a8r8g8b8
                                      : format == SDL_PIXELFORMAT_RGB888 ? PIXMAN_x8r8g8b8
                                                                         : pixman_format_code_t{};
    if (code == pixman_format_code_t{}) return;
    surface_.reset(pixman_image_create_bits(code, target->w, target->h, static_cast<uint32_t*>(target->pixels),
                                            target->pitch));
    if (!surface_) return;
    target_ = target;
    targetPixels_ = target->pixels;
    targetChanged_ = true;
    setViewport(viewport_);
}

void Painter::beginFrame(SDL_Rect viewport, std::uint64_t frame) {
    frame_ = frame;
    const SDL_Rect before = viewport_;
    setViewport(viewport);
    const bool moved = !SDL_RectEquals(&before, &viewport_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // What SDL alone draws starts from a cleared output; a target of our own
    // keeps its pixels from frame to frame, and nothing is drawn beyond the
    // viewport, so its margins need clearing only when they are new. The
    // viewport is cleared by its first picture, or just before anything else.
    if (!surface_ || moved || targetChanged_) {
        SDL_RenderClear(renderer_);
        targetChanged_ = false;
        unclear_ = false;
    } else {
        unclear_ = true;
    }
}

void Painter::endFrame() { clearViewport(); }

void Painter::clearViewport() {
    if (!unclear_) return;
    unclear_ = false;
    SDL_RenderFlush(renderer_);
    const pixman_color_t black{0, 0, 0, 0xFFFF};
    const pixman_box32_t box{viewport_.x, viewport_.y, viewport_.x + viewport_.w, viewport_.y + viewport_.h};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, surface_.get(), &black, 1, &box);
}

void Painter::setViewport(SDL_Rect rect) {
    viewport_ = rect;
    if (!surface_) return;
    const SDL_Rect whole{0, 0, target_->w, target_->h};
    if (!SDL_IntersectRect(&viewport_, &whole, &viewport_)) viewport_ = {0, 0, 0, 0};
    pixman_region32_t clip;
    pixman_region32_init_rect(&clip, rect.x, rect.y, static_cast<unsigned>(std::max(rect.w, 0)),
                              static_cast<unsigned>(std::max(rect.h, 0)));
    pixman_image_set_clip_region32(surface_.get(), &clip);
    pixman_region32_fini(&clip);
}

bool Painter::outside(const Bounds& s) const {
    return !finite(s) || s.xMax < viewport_.x || s.yMax < viewport_.y || s.xMin > viewport_.x + viewport_.w ||
           s.yMin > viewport_.y + viewport_.h;
}

// [SECTION] shapes
void Painter::fillQuad(const Point (&q)[4], SDL_Color color) {
    clearViewport();
    Bounds s = boundsOf(q, 4);
    if (outside(s)) return;
    if (axisAligned(q)) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        if (software_) {
            SDL_Rect r = pixelsInside(s);
            if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
        } else {
            SDL_FRect r = exactRect(s);
            SDL_RenderFillRectF(renderer_, &r);
        }
        return;
    }
    SDL_Vertex v[4] = {vertex(q[0], color), vertex(q[1], color), vertex(q[2], color), vertex(q[3], color)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

// A fan around the first point.
void Painter::fillPolygon(const Affine& m, const std::vector<Point>& pts, SDL_Color color) {
    if (pts.size() < 3 || color.a == 0) return;
    if (pts.size() == 4) {
        const Point q[4] = {m.apply(pts[0]), m.apply(pts[1]), m.apply(pts[2]), m.apply(pts[3])};
        fillQuad(q, color);
        return;
    }
    clearViewport();
    screen_.clear();
    for (auto p : pts) screen_.push_back(m.apply(p));
    if (outside(boundsOf(screen_.data(), screen_.size()))) return;
    vertices_.clear();
    for (auto q : screen_) vertices_.push_back(vertex(q, color));
    indices_.clear();
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void Painter::strokePath(const Affine& m, const std::vector<Point>& pts, bool closed, double width, SDL_Color color) {
    if (pts.size() < 2 || width <= 0 || color.a == 0) return;
    std::size_t n = pts.size();
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        Point a = pts[i], b = pts[(i + 1) % n];
        double dx = b.x - a.x, dy = b.y - a.y;
        double len = std::hypot(dx, dy);
        if (len == 0) continue;
        double nx = -dy / len * width / 2, ny = dx / len * width / 2;
        // Each end reaches on by half the width so corners close.
        double ex = dx / len * width / 2, ey = dy / len * width / 2;
        const Point q[4] = {m.apply({a.x + nx - ex, a.y + ny - ey}), m.apply({b.x + nx + ex, b.y + ny + ey}),
                            m.apply({b.x - nx + ex, b.y - ny + ey}), m.apply({a.x - nx - ex, a.y - ny - ey})};
        fillQuad(q, color);
    }
}

// [SECTION] pictures
void Painter::drawTexture(const TextureView& t, const SDL_Rect& source, const Affine& m, const Bounds& b,
                          SDL_Color color) {
    if (t.texture == nullptr || b.empty() || b.width() <= 0 || b.height() <= 0 || color.a == 0) return;
    if (outside(m.map(b))) return;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t.texture, &blend);
    if (composite(t, source, m, b, color, blend)) return;
    clearViewport();
    SDL_SetTextureColorMod(t.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t.texture, color.a);
    const double eps = 1e-9 * (std::abs(m.a) + std::abs(m.b) + std::abs(m.c) + std::abs(m.d));
    // Upright and unmirrored: a plain copy.
    if (std::abs(m.b) <= eps && std::abs(m.c) <= eps && m.a > 0 && m.d > 0) {
        Bounds s = m.map(b);
        if (software_) {
            SDL_Rect dst = pixelsInside(s);
            SDL_Rect from = source;
            if (dst.w <= 0 || dst.h <= 0) return;
            SDL_Texture* texture = sizedSource(t, from, dst.w, dst.h);
            // An opaque picture drawn whole over what lies beneath is a straight copy.
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(texture, &mode);
            const bool straight = t.opaque && color.a == 255 && mode == SDL_BLENDMODE_BLEND;
            if (straight) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, texture, &from, &dst);
            if (straight) SDL_SetTextureBlendMode(texture, mode);
        } else {
            SDL_FRect dst = exactRect(s);
            SDL_RenderCopyF(renderer_, t.texture, &source, &dst);
        }
        return;
    }
    // Scaled along its own axes, then turned (and maybe mirrored): a turned copy.
    if (std::abs(m.a * m.c + m.b * m.d) <= eps * (std::abs(m.a) + std::abs(m.d) + std::abs(m.b) + std::abs(m.c))) {
        const double ky = std::hypot(m.c, m.d);
        const double theta = std::atan2(-m.c, m.d);
        const double kx = m.a * std::cos(theta) + m.b * std::sin(theta);
        const double w = std::abs(kx) * b.width(), h = ky * b.height();
        if (!software_ || w * h <= kMaxSoftwareTurnedCopy) {
            const Point c = m.apply({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
            const double degrees = theta * 180 / std::numbers::pi;
            const SDL_RendererFlip flip = kx < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
            if (software_) {
                int dw = static_cast<int>(std::lround(w)), dh = static_cast<int>(std::lround(h));
                SDL_Rect dst{static_cast<int>(std::lround(c.x - dw / 2.0)), static_cast<int>(std::lround(c.y - dh / 2.0)),
                             dw, dh};
                SDL_Rect from = source;
                if (dw > 0 && dh > 0)
                    SDL_RenderCopyEx(renderer_, sizedSource(t, from, dw, dh), &from, &dst, degrees, nullptr, flip);
            } else {
                SDL_FRect dst{static_cast<float>(c.x - w / 2), static_cast<float>(c.y - h / 2), static_cast<float>(w),
                              static_cast<float>(h)};
                SDL_RenderCopyExF(renderer_, t.texture, &source, &dst, degrees, nullptr, flip);
            }
            return;
        }
    }
    tiledQuad(t, source, m, b, color);
}

// [SECTION] software compositing
namespace {

// A texture's texels or part of them; a part is a new image over the same texels.
struct Region {
    pixman_image_t* image = nullptr;
    PixmanImage part;
};

Region region(pixman_image_t* whole, const SDL_Rect& source) {
    Region r;
    const int w = pixman_image_get_width(whole), h = pixman_image_get_height(whole);
    if (source.x == 0 && source.y == 0 && source.w == w && source.h == h) {
        r.image = whole;
        return r;
    }
    if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 || source.x + source.w > w ||
        source.y + source.h > h)
        return r;
    const int stride = pixman_image_get_stride(whole);
    uint32_t* first = pixman_image_get_data(whole) + source.y * (stride / 4) + source.x;
    r.part.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, source.w, source.h, first, stride));
    r.image = r.part.get();
    return r;
}

// Screen pixels -> texels: pixman maps each destination pixel back into the source.
void setTransform(pixman_image_t* image, const Affine& toTexels, pixman_filter_t filter, pixman_repeat_t repeat) {
    pixman_f_transform f;
    pixman_f_transform_init_identity(&f);
    f.m[0][0] = toTexels.a;
    f.m[0][1] = toTexels.c;
    f.m[0][2] = toTexels.tx;
    f.m[1][0] = toTexels.b;
    f.m[1][1] = toTexels.d;
    f.m[1][2] = toTexels.ty;
    pixman_transform t;
    pixman_transform_from_pixman_f_transform(&t, &f);
    pixman_image_set_transform(image, &t);
    pixman_image_set_filter(image, filter, nullptr, 0);
    pixman_image_set_repeat(image, repeat);
}

Texels texels(pixman_image_t* part, const SDL_Rect& source) {
    return {pixman_image_get_data(part), source.w, source.h, pixman_image_get_stride(part) / 4};
}

void plain(pixman_image_t* image) {
    pixman_image_set_transform(image, nullptr);
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(image, PIXMAN_REPEAT_NONE);
}

}  // namespace

Frame Painter::targetFrame() const { return {static_cast<std::uint32_t*>(target_->pixels), target_->pitch / 4}; }

pixman_image_t* Painter::opacity(Uint8 alpha) {
    if (alpha == 255) return nullptr;
    auto& mask = opacities_[alpha];
    if (!mask) {
        const pixman_color_t c{0, 0, 0, static_cast<uint16_t>(alpha * 257)};
        mask.reset(pixman_image_create_solid_fill(&c));
    }
    return mask.get();
}

// In software (headless, or a window's surface), pictures are composited
// straight into the frame (pixman, or drawTurned for turned ones): filtered,
// and far cheaper than the software renderer's blits, turns and triangles. The
// frame is opaque throughout (cleared opaque, and every blend keeps it so), so
// its pixels read the same premultiplied or not. An upright picture covers the
// pixels a plain copy would; a turned one fades out over half a texel at its edges.
bool Painter::composite(const TextureView& t, const SDL_Rect& source, const Affine& m, const Bounds& b,
                        SDL_Color color, SDL_BlendMode mode) {
    if (!surface_ || t.pixels == nullptr || color.r != 255 || color.g != 255 || color.b != 255) return false;
    if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD) return false;
    Region from = region(t.pixels, source);
    if (from.image == nullptr) return false;
    SDL_RenderFlush(renderer_);  // what SDL has queued lies beneath
    pixman_image_t* mask = opacity(color.a);
    const bool add = mode == SDL_BLENDMODE_ADD;
    const double eps = 1e-9 * (std::abs(m.a) + std::abs(m.b) + std::abs(m.c) + std::abs(m.d));
    if (std::abs(m.b) <= eps && std::abs(m.c) <= eps && m.a > 0 && m.d > 0) {
        clearViewport();
        const SDL_Rect dst = pixelsInside(m.map(b));
        if (dst.w <= 0 || dst.h <= 0) return true;
        pixman_image_t* src = from.image;
        if (source.w != dst.w || source.h != dst.h) {
            if (pixman_image_t* copy = sizedPixels(t, source, dst.w, dst.h)) {
                src = copy;
            } else {
                // Scaled as it is copied, edge texels held as a plain copy holds them. The
                // transform holds no offset: pixman's fixed point stops at 32767 texels.
                const Affine toTexels = Affine::scale(static_cast<double>(source.w) / dst.w,
                                                      static_cast<double>(source.h) / dst.h);
                setTransform(src, toTexels, PIXMAN_FILTER_BILINEAR, PIXMAN_REPEAT_PAD);
                const pixman_op_t op = add ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
                pixman_image_composite32(op, src, mask, surface_.get(), 0, 0, 0, 0, dst.x, dst.y, dst.w, dst.h);
                return true;
            }
        }
        plain(src);
        // An opaque picture drawn whole over what lies beneath is a straight copy.
        const pixman_op_t op = add ? PIXMAN_OP_ADD : t.opaque && mask == nullptr ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
        pixman_image_composite32(op, src, mask, surface_.get(), 0, 0, 0, 0, dst.x, dst.y, dst.w, dst.h);
        return true;
    }
    // Texels of the part -> screen, then back.
    const Affine toScreen = m * Affine::translate(b.xMin, b.yMin) *
                            Affine::scale(b.width() / source.w, b.height() / source.h);
    if (std::abs(toScreen.determinant()) < 1e-12) return true;
    // The frame's first picture, turned, clears the viewport as it goes: each
    // pixel is written once, with nothing beneath to read.
    if (unclear_) {
        unclear_ = false;
        drawTurned(texels(from.image, source), toScreen.inverse(), {viewport_.x, viewport_.y, viewport_.w, viewport_.h},
                   color.a, Blend::OntoBlack, targetFrame());
        return true;
    }
    // Every pixel the part's texels reach, their half-texel fade included.
    const Bounds reach = toScreen.map(Bounds::of(-0.5, -0.5, source.w + 0.5, source.h + 0.5));
    const int x0 = std::max(viewport_.x, static_cast<int>(std::floor(std::max(reach.xMin, -kFar))));
    const int y0 = std::max(viewport_.y, static_cast<int>(std::floor(std::max(reach.yMin, -kFar))));
    const int x1 = std::min(viewport_.x + viewport_.w, static_cast<int>(std::ceil(std::min(reach.xMax, kFar))));
    const int y1 = std::min(viewport_.y + viewport_.h, static_cast<int>(std::ceil(std::min(reach.yMax, kFar))));
    if (x1 <= x0 || y1 <= y0) return true;
    drawTurned(texels(from.image, source), toScreen.inverse(), {x0, y0, x1 - x0, y1 - y0}, color.a,
               add ? Blend::Add : Blend::Over, targetFrame());
    return true;
}

// [SECTION] sized copies
// A scaled copy of premultiplied texels, as sizedSource keeps them for SDL.
pixman_image_t* Painter::sizedPixels(const TextureView& t, const SDL_Rect& source, int w, int h) {
    if (t.sized == nullptr || !keepable(w, h)) return nullptr;
    auto same = [&](const SizedCopy& c) {
        return c.pixels && c.w == w && c.h == h && c.source.x == source.x && c.source.y == source.y &&
               c.source.w == source.w && c.source.h == source.h;
    };
    auto it = std::find_if(t.sized->begin(), t.sized->end(), same);
    if (it == t.sized->end()) {
        if (t.sized->size() >= kMaxSizedCopies) return nullptr;  // sizes that keep changing are scaled each time
        Region from = region(t.pixels, source);
        if (from.image == nullptr) return nullptr;
        SizedCopy copy{source, w, h};
        copy.texels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        copy.pixels.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, copy.texels.data(), w * 4));
        if (!copy.pixels) return nullptr;
        setTransform(from.image, Affine::scale(static_cast<double>(source.w) / w, static_cast<double>(source.h) / h),
                     PIXMAN_FILTER_BILINEAR, PIXMAN_REPEAT_PAD);
        pixman_image_composite32(PIXMAN_OP_SRC, from.image, nullptr, copy.pixels.get(), 0, 0, 0, 0, 0, 0, w, h);
        t.sized->push_back(std::move(copy));
        it = t.sized->end() - 1;
    }
    it->lastUsed = frame_;
    return it->pixels.get();
}

SDL_Texture* Painter::sizedSource(const TextureView& t, SDL_Rect& source, int w, int h) {
    if (t.sized == nullptr || (source.w == w && source.h == h) || !keepable(w, h)) return t.texture;
    auto same = [&](const SizedCopy& c) {
        return c.texture != nullptr && c.w == w && c.h == h && c.source.x == source.x && c.source.y == source.y && c.source.w == source.w &&
               c.source.h == source.h;
    };
    // The draw's blend and tint, which go on the copy; making one must not lose them.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(t.texture, &mode);
    SDL_GetTextureColorMod(t.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(t.texture, &a);
    auto it = std::find_if(t.sized->begin(), t.sized->end(), same);
    if (it == t.sized->end()) {
        if (t.sized->size() >= kMaxSizedCopies) return t.texture;  // sizes that keep changing are scaled each time
        SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (copy == nullptr) return t.texture;
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, copy);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t.texture, 255);
        SDL_RenderCopy(renderer_, t.texture, &source, nullptr);
        SDL_SetRenderTarget(renderer_, previous);
        SDL_SetTextureBlendMode(t.texture, mode);
        SDL_SetTextureColorMod(t.texture, r, g, b);
        SDL_SetTextureAlphaMod(t.texture, a);
        t.sized->push_back({source, w, h, copy, frame_});
        it = t.sized->end() - 1;
    }
    it->lastUsed = frame_;
    SDL_SetTextureBlendMode(it->texture, mode);
    SDL_SetTextureColorMod(it->texture, r, g, b);
    SDL_SetTextureAlphaMod(it->texture, a);
    source = {0, 0, w, h};
    return it->texture;
}

// [SECTION] tiled quads
// The quad as a grid of cells small enough for the software rasteriser (one
// cell otherwise); cells outside the viewport are left out.
void Painter::tiledQuad(const TextureView& t, const SDL_Rect& source, const Affine& m, const Bounds& b,
                        SDL_Color color) {
    if (t.w <= 0 || t.h <= 0) return;
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture, 255);
    // Square cells of side `tile`: 2 * (tile^2 / 2) * 4 half-pixel units of area each.
    const double tile = std::sqrt(kMaxTexelTimesArea / (4.0 * std::max({t.w, t.h, 1})));
    auto cells = [&](double edge) {
        if (!software_) return 1;
        return static_cast<int>(std::clamp(std::ceil(edge / tile), 1.0, 256.0));
    };
    const int nx = cells(std::hypot(m.a, m.b) * b.width());
    const int ny = cells(std::hypot(m.c, m.d) * b.height());
    const double u0 = static_cast<double>(source.x) / t.w, v0 = static_cast<double>(source.y) / t.h;
    const double u1 = static_cast<double>(source.x + source.w) / t.w, v1 = static_cast<double>(source.y + source.h) / t.h;
    vertices_.clear();
    screen_.clear();
    for (int j = 0; j <= ny; ++j) {
        const double fy = static_cast<double>(j) / ny;
        for (int i = 0; i <= nx; ++i) {
            const double fx = static_cast<double>(i) / nx;
            Point q = m.apply({b.xMin + fx * b.width(), b.yMin + fy * b.height()});
            screen_.push_back(q);
            vertices_.push_back(vertex(q, color, static_cast<float>(u0 + fx * (u1 - u0)),
                                       static_cast<float>(v0 + fy * (v1 - v0))));
        }
    }
    indices_.clear();
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i, b1 = a + 1, c = a + nx + 2, d = a + nx + 1;
            const Point corners[4] = {screen_[a], screen_[b1], screen_[c], screen_[d]};
            if (outside(boundsOf(corners, 4))) continue;
            for (int k : {a, b1, c, a, c, d}) indices_.push_back(k);
        }
    }
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, t.texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

}  // namespace nz::platform::render
