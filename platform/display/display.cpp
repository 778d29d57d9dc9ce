// The display's factories, each placing its object on top of a parent group
// (the stage by default), and the choice of a picture's @2x file.
#include "platform/display/display.h"

#include <SDL2/SDL_image.h>
#include <png.h>

#include <system_error>

#include "platform/console/console.h"

namespace nz::platform::display {

// The console is held by reference, so it must outlive the display. The font book is shared, so a
// text still held elsewhere keeps the book alive by itself.
Display::Display(Console& console, std::filesystem::path resourceDir, double contentScale)
    : console_(console), resourceDir_(std::move(resourceDir)), contentScale_(contentScale),
      fonts_(std::make_shared<FontBook>(console)), stage_(std::make_shared<Group>()) {
    // isOnStage looks for this flag at the top of the tree, and contentTransform stops below the
    // group that has it, so the stage's own transform never enters content coordinates.
    stage_->markAsRoot();
    stage_->name = "stage";
}

// Keeps the concrete type for the caller while the group takes shared ownership. Insertion is
// refused when the parent was already removed; the object then comes back without a parent.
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
    // With the error_code overload a file system error counts as a missing file and does not
    // throw. A folder is not a regular file, so it gives an empty string too.
    if (std::filesystem::is_regular_file(full, ec)) return full.string();
    return {};
}

std::string Display::resolveImage(std::string_view path, int* pixelScale) const {
    // Set before anything else, so the caller has a valid scale on the fallback and missing-file
    // paths as well.
    if (pixelScale != nullptr) *pixelScale = 1;
    if (contentScale_ >= 2) {
        std::string p(path);
        auto dot = p.rfind('.');
        auto slash = p.rfind('/');
        // The last dot must follow the last slash, or it belongs to a folder name: "ui.v2/icon"
        // has no extension and goes straight to the plain file.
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
    return newMaskedImage(path, {}, w, h, parent);
}

std::shared_ptr<Image> Display::newMaskedImage(std::string_view path, std::string_view maskPath, double w, double h,
                                               Group* parent) {
    int pixelScale = 1;
    std::string file = resolveImage(path, &pixelScale);
    if (file.empty()) console_.warn("Image not found: " + std::string(path));
    auto image = std::make_shared<Image>(std::string(path), file, pixelScale, w, h);
    // Only the file name of the mask is needed, not its scale, as the mask is stretched over the
    // image.
    if (!maskPath.empty()) image->setMask(resolveImage(maskPath));
    // Comes after setMask, so the observer sees the image with its mask already chosen.
    announce(*image);
    return place(image, parent);
}

void Display::prepareImage(std::string_view path, std::string_view maskPath) const {
    if (!imageObserver_) return;
    int pixelScale = 1;
    std::string file = resolveImage(path, &pixelScale);
    if (file.empty()) return;
    // A temporary on the stack that no shared_ptr owns: an observer must copy what it needs and
    // not keep the reference after the call. The 1 x 1 size is a filler, as this image is never
    // placed in a group.
    Image image(std::string(path), std::move(file), pixelScale, 1, 1);
    if (!maskPath.empty()) image.setMask(resolveImage(maskPath));
    imageObserver_(image, true);
}

std::shared_ptr<Image> Display::newImage(std::string_view path, Group* parent) {
    // Measured on the plain file even when the @2x one will be drawn, so the size in points does
    // not depend on the content scale: a 64 x 32 file shows at 64 x 32 points on every screen.
    std::string plain = resourceFile(path);
    PixelSize size = plain.empty() ? PixelSize{} : imageFileSize(plain);
    return newImage(path, size.w, size.h, parent);
}

PixelSize imageFileSize(const std::string& file) {
    // A PNG's size is in its header, so only that is read: a sprite sheet's
    // pixels would take milliseconds, and a pick has none to spare.
    png_image png{};
    // libpng requires the struct to be zeroed and its version set before the read begins.
    png.version = PNG_IMAGE_VERSION;
    const bool isPng = png_image_begin_read_from_file(&png, file.c_str()) != 0;
    const PixelSize header{static_cast<int>(png.width), static_cast<int>(png.height)};
    png_image_free(&png);
    if (isPng) return header;
    // The image library reads whatever else the renderer can draw; only the size is kept.
    SDL_Surface* image = IMG_Load(file.c_str());
    if (image == nullptr) return {};
    const PixelSize size{image->w, image->h};
    SDL_FreeSurface(image);
    return size;
}

}  // namespace nz::platform::display
