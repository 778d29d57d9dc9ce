// The turned sampler of turned.h: a row at a time, the SSE2 path four pixels
// at a time inside the picture. Both paths round alike (down each column
// first, then across, in 8-bit weights), so they give the same pixels.
#include "platform/render/turned.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nz::platform::render {

namespace {

constexpr std::uint32_t kLow = 0x00FF00FFu;  // two channels at once: bytes 0 and 2

// a + (b - a) * f / 256, rounded down, on both channels of a pair.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    return ((a * (256 - f) + b * f) >> 8) & kLow;
}

// x * k / 255, rounded, on both channels of a pair (k at most 255).
inline std::uint32_t times(std::uint32_t pair, std::uint32_t k) {
    std::uint32_t t = pair * k + 0x00800080u;
    return ((t + ((t >> 8) & kLow)) >> 8) & kLow;
}

// The pixel's sample at (u, v), 16.16 texels from the first texel's centre,
// faded by k / 256 unless kWhole.
template <bool kWhole>
inline std::uint32_t sample(const Texels& t, std::int64_t u, std::int64_t v, std::uint32_t k) {
    const int ix = static_cast<int>(u >> 16), iy = static_cast<int>(v >> 16);
    const auto fx = static_cast<std::uint32_t>(u >> 8) & 0xFF, fy = static_cast<std::uint32_t>(v >> 8) & 0xFF;
    std::uint32_t p00, p10, p01, p11;
    if (ix >= 0 && iy >= 0 && ix + 1 < t.w && iy + 1 < t.h) {
        const std::uint32_t* q = t.data + static_cast<std::ptrdiff_t>(iy) * t.stride + ix;
        p00 = q[0], p10 = q[1], p01 = q[t.stride], p11 = q[t.stride + 1];
    } else {
        auto texel = [&t](int x, int y) -> std::uint32_t {
            if (x < 0 || y < 0 || x >= t.w || y >= t.h) return 0;
            return t.data[static_cast<std::ptrdiff_t>(y) * t.stride + x];
        };
        p00 = texel(ix, iy), p10 = texel(ix + 1, iy), p01 = texel(ix, iy + 1), p11 = texel(ix + 1, iy + 1);
    }
    std::uint32_t rb = mix(mix(p00 & kLow, p01 & kLow, fy), mix(p10 & kLow, p11 & kLow, fy), fx);
    std::uint32_t ag = mix(mix((p00 >> 8) & kLow, (p01 >> 8) & kLow, fy), mix((p10 >> 8) & kLow, (p11 >> 8) & kLow, fy), fx);
    if constexpr (!kWhole) {
        rb = ((rb * k) >> 8) & kLow;
        ag = ((ag * k) >> 8) & kLow;
    }
    return rb | (ag << 8);
}

template <Blend kBlend>
inline void blend(std::uint32_t& d, std::uint32_t s) {
    if constexpr (kBlend == Blend::OntoBlack) {
        d = s | 0xFF000000u;
        return;
    }
    if (s == 0) return;
    if constexpr (kBlend == Blend::Add) {
        auto sum = [&](int shift) {
            return std::min<std::uint32_t>(((s >> shift) & 0xFF) + ((d >> shift) & 0xFF), 255) << shift;
        };
        d = sum(0) | sum(8) | sum(16) | sum(24);
    } else {
        const std::uint32_t rest = 255 - (s >> 24);
        d = s + (times(d & kLow, rest) | (times((d >> 8) & kLow, rest) << 8));
    }
}

#if defined(__SSE2__)
// Texels up to this size (and strides below 32768) keep 16.16 coordinates,
// three steps of them and texel indices within 32-bit lanes.
constexpr int kMaxVectorTexels = 1 << 14;

// Lane i of eight 16-bit lanes in all eight.
template <int i>
inline __m128i spread(__m128i lanes) {
    return _mm_shuffle_epi32(_mm_shufflelo_epi16(lanes, i * 0x55), 0);
}
// Lanes i and i + 4 of eight 16-bit lanes, each in its half.
template <int i>
inline __m128i spreadHalves(__m128i lanes) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, i * 0x55), i * 0x55);
}

// Four pixels whose samples all lie inside the picture, so every texel they
// blend is one of its own. `u` and `v` are the first pixel's; `du4` and `dv4`
// the four pixels' offsets from it.
template <Blend kBlend, bool kWhole>
inline void fourInside(const Texels& t, std::uint32_t* out, std::int32_t u, std::int32_t v, __m128i du4, __m128i dv4,
                       __m128i k16) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i us = _mm_add_epi32(_mm_set1_epi32(u), du4);
    const __m128i vs = _mm_add_epi32(_mm_set1_epi32(v), dv4);
    // iy * stride + ix from the whole parts: ix in the low half of each lane, iy in the high.
    const __m128i whole = _mm_or_si128(_mm_srli_epi32(us, 16), _mm_and_si128(vs, _mm_set1_epi32(static_cast<int>(0xFFFF0000u))));
    alignas(16) std::int32_t at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_madd_epi16(whole, _mm_set1_epi32(t.stride << 16 | 1)));
    // The weights: the fractions' top bytes, as 16-bit lanes [0..3, 0..3].
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i fx = _mm_and_si128(_mm_srli_epi32(us, 8), byte), fy = _mm_and_si128(_mm_srli_epi32(vs, 8), byte);
    const __m128i fy16 = _mm_packs_epi32(fy, fy);
    const __m128i fx16 = _mm_packs_epi32(fx, fx);
    const __m128i full = _mm_set1_epi16(256);
    // Across: the left column weighs 256 - fx, the right fx.
    const __m128i across = _mm_unpacklo_epi64(_mm_sub_epi16(full, fx16), fx16);
    // Down each column of a pixel's two: [left, right], four channels each.
    auto column = [&](int i, __m128i wy) {
        const std::uint32_t* q = t.data + at[i];
        const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)), zero);
        const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + t.stride)), zero);
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_sub_epi16(full, wy)), _mm_mullo_epi16(bottom, wy)), 8);
    };
    const __m128i c0 = _mm_mullo_epi16(column(0, spread<0>(fy16)), spreadHalves<0>(across));
    const __m128i c1 = _mm_mullo_epi16(column(1, spread<1>(fy16)), spreadHalves<1>(across));
    const __m128i c2 = _mm_mullo_epi16(column(2, spread<2>(fy16)), spreadHalves<2>(across));
    const __m128i c3 = _mm_mullo_epi16(column(3, spread<3>(fy16)), spreadHalves<3>(across));
    // Two pixels' samples a register: the left halves plus the right.
    __m128i s01 = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(c0, c1), _mm_unpackhi_epi64(c0, c1)), 8);
    __m128i s23 = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(c2, c3), _mm_unpackhi_epi64(c2, c3)), 8);
    if constexpr (!kWhole) {
        s01 = _mm_srli_epi16(_mm_mullo_epi16(s01, k16), 8);
        s23 = _mm_srli_epi16(_mm_mullo_epi16(s23, k16), 8);
    }
    auto* to = reinterpret_cast<__m128i*>(out);
    if constexpr (kBlend == Blend::OntoBlack) {
        _mm_storeu_si128(to, _mm_or_si128(_mm_packus_epi16(s01, s23), _mm_set1_epi32(static_cast<int>(0xFF000000u))));
        return;
    }
    const __m128i d = _mm_loadu_si128(to);
    if constexpr (kBlend == Blend::Add) {
        _mm_storeu_si128(to, _mm_adds_epu8(_mm_packus_epi16(s01, s23), d));
    } else {
        // d * (255 - alpha) / 255, rounded, under each sample.
        const __m128i most = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
        auto under = [&](__m128i s, __m128i dst) {
            const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
            __m128i x = _mm_add_epi16(_mm_mullo_epi16(dst, _mm_sub_epi16(most, alpha)), half);
            x = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
            return _mm_add_epi16(s, x);
        };
        const __m128i r01 = under(s01, _mm_unpacklo_epi8(d, zero));
        const __m128i r23 = under(s23, _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(to, _mm_packus_epi16(r01, r23));
    }
}
#endif

// One row of a turned picture: pixels [xs, xe), their samples starting at
// (u, v) in 16.16 texels from the first texel's centre and moving by (du, dv).
template <Blend kBlend, bool kWhole>
void turnedRow(const Texels& t, std::uint32_t* row, int xs, int xe, std::int64_t u, std::int64_t v,
               std::int64_t du, std::int64_t dv, std::uint32_t k, [[maybe_unused]] bool vector) {
    int x = xs;
#if defined(__SSE2__)
    // The samples whose four texels are all the picture's lie in one run of the row.
    const std::int64_t uEnd = static_cast<std::int64_t>(t.w - 1) << 16, vEnd = static_cast<std::int64_t>(t.h - 1) << 16;
    auto inside = [&](std::int64_t uu, std::int64_t vv) { return uu >= 0 && vv >= 0 && uu < uEnd && vv < vEnd; };
    if (vector && t.w <= kMaxVectorTexels && t.h <= kMaxVectorTexels && t.stride < (1 << 15) &&
        std::abs(du) < (1 << 28) && std::abs(dv) < (1 << 28)) {
        for (; x < xe && !inside(u, v); ++x, u += du, v += dv) blend<kBlend>(row[x], sample<kWhole>(t, u, v, k));
        // How many pixels from here stay inside: 0 <= u + n * du < uEnd, and so for v.
        std::int64_t run = xe - x;
        auto stayInside = [&run](std::int64_t at, std::int64_t step, std::int64_t end) {
            if (step > 0) run = std::min(run, (end - 1 - at) / step + 1);
            if (step < 0) run = std::min(run, at / -step + 1);
        };
        stayInside(u, du, uEnd);
        stayInside(v, dv, vEnd);
        const auto du32 = static_cast<std::int32_t>(du), dv32 = static_cast<std::int32_t>(dv);
        const __m128i du4 = _mm_set_epi32(3 * du32, 2 * du32, du32, 0), dv4 = _mm_set_epi32(3 * dv32, 2 * dv32, dv32, 0);
        const __m128i k16 = _mm_set1_epi16(static_cast<short>(k));
        for (std::int64_t n = x < xe ? run / 4 : 0; n > 0; --n, x += 4, u += 4 * du, v += 4 * dv)
            fourInside<kBlend, kWhole>(t, row + x, static_cast<std::int32_t>(u), static_cast<std::int32_t>(v), du4, dv4, k16);
    }
#endif
    for (; x < xe; ++x, u += du, v += dv) blend<kBlend>(row[x], sample<kWhole>(t, u, v, k));
}

}  // namespace

// pixman's turned (affine) path fetches every pixel of the box around the
// picture through a general bilinear fetcher and then blends it in a second
// pass; here each row covers only the pixels the turned texels reach.
void drawTurned(const Texels& t, const display::Affine& toTexels, PixelArea area, std::uint8_t alpha, Blend blend,
                Frame frame, Sampler sampler) {
    const std::uint32_t k = alpha + (alpha >> 7);  // 0..256
    auto pick = [alpha](auto whole, auto faded) { return alpha == 255 ? whole : faded; };
    auto* row = blend == Blend::Add  ? pick(&turnedRow<Blend::Add, true>, &turnedRow<Blend::Add, false>)
                : blend == Blend::Over ? pick(&turnedRow<Blend::Over, true>, &turnedRow<Blend::Over, false>)
                                       : pick(&turnedRow<Blend::OntoBlack, true>, &turnedRow<Blend::OntoBlack, false>);
    // Onto black, the pixels the picture leaves out are black still.
    auto black = [&](int y, int from, int to) {
        if (blend != Blend::OntoBlack) return;
        std::uint32_t* line = frame.data + static_cast<std::ptrdiff_t>(y) * frame.pitch;
        std::fill(line + from, line + to, 0xFF000000u);
    };
    const bool vector = sampler == Sampler::Sse2;
    // The pixels of a row whose sample lies within a texel of the part: lo < u(x) < hi.
    auto within = [](double u0, double du, double lo, double hi, double& from, double& to) {
        if (du == 0) {
            if (u0 <= lo || u0 >= hi) to = from - 1;
            return;
        }
        double a = (lo - u0) / du, b = (hi - u0) / du;
        if (a > b) std::swap(a, b);
        from = std::max(from, a);
        to = std::min(to, b);
    };
    // A texel a 16-millionth of a pixel wide along a row is left out: it cannot be
    // seen, and its steps would overflow the fixed point below.
    constexpr double kMaxStep = 1 << 24;  // texels a pixel
    if (!(std::abs(toTexels.a) < kMaxStep && std::abs(toTexels.b) < kMaxStep)) {
        for (int y = area.y; y < area.y + area.h; ++y) black(y, area.x, area.x + area.w);
        return;
    }
    // 16.16 fixed point; truncating costs at most a 65536th of a texel.
    auto fixed = [](double texels) { return static_cast<std::int64_t>(texels * 65536.0); };
    const std::int64_t du = fixed(toTexels.a), dv = fixed(toTexels.b);
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The sample of pixel x, in texels from the first texel's centre: u0 + x * du.
        const double u0 = toTexels.c * (y + 0.5) + toTexels.tx + toTexels.a * 0.5 - 0.5;
        const double v0 = toTexels.d * (y + 0.5) + toTexels.ty + toTexels.b * 0.5 - 0.5;
        double from = area.x, to = area.x + area.w - 1;
        within(u0, toTexels.a, -1, t.w, from, to);
        within(v0, toTexels.b, -1, t.h, from, to);
        if (to < from) {
            black(y, area.x, area.x + area.w);
            continue;
        }
        const int xs = std::max(area.x, static_cast<int>(std::floor(from)));
        const int xe = std::min(area.x + area.w, static_cast<int>(std::ceil(to)) + 1);
        black(y, area.x, xs);
        black(y, xe, area.x + area.w);
        row(t, frame.data + static_cast<std::ptrdiff_t>(y) * frame.pitch, xs, xe, fixed(u0 + toTexels.a * xs),
            fixed(v0 + toTexels.b * xs), du, dv, k, vector);
    }
}

}  // namespace nz::platform::render
