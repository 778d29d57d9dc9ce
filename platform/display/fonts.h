// The font book: maps the game's font names to font files found through
// fontconfig, opens them with SDL_ttf at the sizes asked and measures text.
// A family that cannot be found falls back to a default, with one console line.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

struct _TTF_Font;

namespace nz::platform {
class Console;
}

namespace nz::platform::display {

struct TextSize {
    double width = 0;   // points
    double height = 0;  // points
};

// Where a text's glyphs leave ink inside the box measure() gives it, in points
// from the box's top left corner.
struct InkBox {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool empty = true;  // nothing drawn: blank, or no font
};

enum class TextAlign;

// The pixel size a font of `size` points is opened at where a point covers
// `pixelsPerPoint` pixels; at least 1.
int pixelSizeFor(double size, double pixelsPerPoint = 1);

class FontBook {
public:
    explicit FontBook(Console& console);
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // The game's name for a font -> a fontconfig pattern ("Comic Neue:bold").
    void addAlias(std::string name, std::string pattern);
    // The font used for a name nobody knows.
    void setFallback(std::string pattern) { fallback_ = std::move(pattern); }

    // The file that serves `name`: its own, the fallback's, or any installed
    // font when the fallback family is missing too; empty only with no font at all.
    std::string fileFor(std::string_view name);

    // Size of `text` (lines at '\n') in `name` at `size` points.
    TextSize measure(std::string_view name, double size, std::string_view text);

    // The ink of `text` drawn as a renderer draws it (lines at '\n', each line
    // placed by `align`) with the font opened at `pixelSize` (0: at `size`
    // itself) and stretched over the box of measure(), in points within that
    // box. Exact to a pixel of the font at that pixel size.
    InkBox ink(std::string_view name, double size, std::string_view text, TextAlign align, int pixelSize = 0);

    // An open font at a pixel size, owned by the book; nullptr when none loads.
    _TTF_Font* open(std::string_view name, int pixelSize);

private:
    Console& console_;
    std::string fallback_ = "DejaVu Sans";
    std::map<std::string, std::string, std::less<>> aliases_;
    std::map<std::string, std::string, std::less<>> files_;  // name -> file
    struct FontCloser {
        void operator()(_TTF_Font* font) const;
    };
    std::map<std::pair<std::string, int>, std::unique_ptr<_TTF_Font, FontCloser>> open_;
    bool ttfReady_ = false;
};

}  // namespace nz::platform::display
