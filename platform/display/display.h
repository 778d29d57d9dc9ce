// The display: the stage (root group) of the 320 x 480 content area and the
// factories of display objects. New objects go on top of the given parent
// group, or of the stage when none is given; x, y place the object's centre.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/display_object.h"
#include "platform/display/fonts.h"

namespace nz::platform {
class Console;
}

namespace nz::platform::display {

class Display {
public:
    static constexpr double kContentWidth = 320;
    static constexpr double kContentHeight = 480;

    // `resourceDir` holds the images; `contentScale` is device pixels per point.
    Display(Console& console, std::filesystem::path resourceDir, double contentScale);

    Group& stage() { return *stage_; }
    const std::shared_ptr<Group>& stagePtr() const { return stage_; }
    double contentWidth() const { return kContentWidth; }
    double contentHeight() const { return kContentHeight; }
    double contentScale() const { return contentScale_; }
    void setContentScale(double scale) { contentScale_ = scale; }
    const std::filesystem::path& resourceDir() const { return resourceDir_; }
    FontBook& fonts() { return *fonts_; }
    // The book every text object shares, for kits that make texts of their own.
    const std::shared_ptr<FontBook>& fontBook() const { return fonts_; }
    Console& console() { return console_; }

    std::shared_ptr<Group> newGroup(Group* parent = nullptr);
    std::shared_ptr<Rect> newRect(double x, double y, double w, double h, Group* parent = nullptr);
    std::shared_ptr<RoundedRect> newRoundedRect(double x, double y, double w, double h, double radius,
                                                Group* parent = nullptr);
    std::shared_ptr<Circle> newCircle(double x, double y, double radius, Group* parent = nullptr);
    std::shared_ptr<Line> newLine(Point from, Point to, Group* parent = nullptr);
    // Text centred at x, y.
    std::shared_ptr<Text> newText(std::string text, double x, double y, std::string font, double size,
                                  Group* parent = nullptr);
    // An image shown at w x h points, centred at 0, 0. `path` is relative to the
    // resource folder. A missing file gives an image that draws nothing.
    std::shared_ptr<Image> newImage(std::string_view path, double w, double h, Group* parent = nullptr);
    // At the file's own size in points (its pixel size).
    std::shared_ptr<Image> newImage(std::string_view path, Group* parent = nullptr);
    // An image with a luminance mask stretched over it; `maskPath` is a
    // resource path as `path` is (its @2x file chosen alike). Its file is read
    // once, masked: not first plain, then again for the mask.
    std::shared_ptr<Image> newMaskedImage(std::string_view path, std::string_view maskPath, double w, double h,
                                          Group* parent = nullptr);

    // Told of every image made, so a renderer can have its texture ready before
    // the image is first drawn (at the scene's build, not mid-frame); `ahead`
    // when no image shows it yet (prepareImage).
    using ImageObserver = std::function<void(const Image&, bool ahead)>;
    void setImageObserver(ImageObserver observer) { imageObserver_ = std::move(observer); }
    // Tells the observer of `path`'s file (masked by `maskPath`'s, when one is
    // given, as newMaskedImage would) before any image shows it, so its
    // texture is ready by then; a missing file is left to the image that shows it.
    void prepareImage(std::string_view path, std::string_view maskPath = {}) const;
    // Tells the observer of an image made outside the factories above.
    void announce(const Image& image) const {
        if (imageObserver_) imageObserver_(image, false);
    }

    // The file an image path resolves to (the @2x file at a content scale of 2
    // or more when it exists); empty when missing. `pixelScale` is set to 1 or 2.
    std::string resolveImage(std::string_view path, int* pixelScale = nullptr) const;
    // Full path of a resource file; empty when it does not exist.
    std::string resourceFile(std::string_view path) const;

private:
    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> object, Group* parent);

    Console& console_;
    std::filesystem::path resourceDir_;
    double contentScale_;
    std::shared_ptr<FontBook> fonts_;
    std::shared_ptr<Group> stage_;
    ImageObserver imageObserver_;
};

// Pixel size of an image file as the image library reads it; {0, 0} when unreadable.
struct PixelSize {
    int w = 0, h = 0;
};
PixelSize imageFileSize(const std::string& file);

}  // namespace nz::platform::display
