#include "platform/display/display.h"

#include <array>
#include <fstream>
#include <system_error>

#include "platform/console/console.h"

namespace nz::platform::display {

Display::Display(Console& console, std::filesystem::path resourceDir, double contentScale)
    : console_(console), resourceDir_(std::move(resourceDir)), contentScale_(contentScale),
      fonts_(std::make_shared<FontBook>(console)), stage_(std::make_shared<Group>()) {
    stage_->markAsRoot();
    stage_->name = "stage";
}

template <class T>
std::shared_ptr<T> Display::place(std::shared_ptr<T> object, Group* parent) {
    (parent != nullptr ? *parent : *stage_).insert(object);
    return object;
}

std::shared_ptr<Group> Display::newGroup(Group* parent) { return place(std::make_shared<Group>(), parent); }

std::shared_ptr<Rect> Display::newRect(double x, double y, double w, double h, Group* parent) {
    auto r = std::make_shared<Rect>(w, h);
    r->x = x;
    r->y = y;
    return place(r, parent);
}

std::shared_ptr<RoundedRect> Display::newRoundedRect(double x, double y, double w, double h, double radius,
                                                     Group* parent) {
    auto r = std::make_shared<RoundedRect>(w, h, radius);
    r->x = x;
    r->y = y;
    return place(r, parent);
}

std::shared_ptr<Circle> Display::newCircle(double x, double y, double radius, Group* parent) {
    auto c = std::make_shared<Circle>(radius);
    c->x = x;
    c->y = y;
    return place(c, parent);
}

std::shared_ptr<Line> Display::newLine(Point from, Point to, Group* parent) {
    return place(std::make_shared<Line>(from, to), parent);
}

std::shared_ptr<Text> Display::newText(std::string text, double x, double y, std::string font, double size,
                                       Group* parent) {
    auto t = std::make_shared<Text>(fonts_, std::move(text), std::move(font), size);
    t->x = x;
    t->y = y;
    return place(t, parent);
}

std::string Display::resourceFile(std::string_view path) const {
    std::error_code ec;
    auto full = resourceDir_ / std::filesystem::path(path);
    if (std::filesystem::is_regular_file(full, ec)) return full.string();
    return {};
}

std::string Display::resolveImage(std::string_view path, int* pixelScale) const {
    if (pixelScale != nullptr) *pixelScale = 1;
    if (contentScale_ >= 2) {
        std::string p(path);
        auto dot = p.rfind('.');
        auto slash = p.rfind('/');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
            std::string hd = resourceFile(p.substr(0, dot) + "@2x" + p.substr(dot));
            if (!hd.empty()) {
                if (pixelScale != nullptr) *pixelScale = 2;
                return hd;
            }
        }
    }
    return resourceFile(path);
}

std::shared_ptr<Image> Display::newImage(std::string_view path, double w, double h, Group* parent) {
    int pixelScale = 1;
    std::string file = resolveImage(path, &pixelScale);
    if (file.empty()) console_.print("Image not found: " + std::string(path));
    auto image = std::make_shared<Image>(std::string(path), file, pixelScale, w, h);
    announce(*image);
    return place(image, parent);
}

std::shared_ptr<Image> Display::newImage(std::string_view path, Group* parent) {
    std::string plain = resourceFile(path);
    PixelSize size = plain.empty() ? PixelSize{} : imageFileSize(plain);
    return newImage(path, size.w, size.h, parent);
}

PixelSize imageFileSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    if (in.gcount() < 24) return {};
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    if (head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') return {be32(16), be32(20)};
    if (head[0] != 0xFF || head[1] != 0xD8) return {};
    // JPEG: walk the markers to the first start-of-frame.
    in.seekg(2);
    while (in) {
        int ff = in.get();
        int marker = in.get();
        if (ff != 0xFF || marker < 0) return {};
        while (marker == 0xFF) marker = in.get();
        int hi = in.get(), lo = in.get();
        if (hi < 0 || lo < 0) return {};
        int length = (hi << 8) | lo;
        bool sof = (marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            std::array<unsigned char, 5> f{};
            in.read(reinterpret_cast<char*>(f.data()), f.size());
            if (!in) return {};
            return {(f[3] << 8) | f[4], (f[1] << 8) | f[2]};
        }
        in.seekg(length - 2, std::ios::cur);
    }
    return {};
}

}  // namespace nz::platform::display
