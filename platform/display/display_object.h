// The retained scene graph: display objects and groups. A group owns its
// children; an object's x, y is its reference point (its centre unless set
// otherwise) in its parent's coordinates; rotation is degrees clockwise.
// [SECTION] DisplayObject  [SECTION] Group  [SECTION] leaf kinds
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/events.h"
#include "platform/display/geometry.h"

namespace nz::platform::display {

class Group;
class FontBook;

enum class ObjectKind { Group, Image, Text, Rect, RoundedRect, Circle, Line };
enum class BlendMode { Normal, Add };
enum class ReferencePoint {
    Center, TopLeft, TopCenter, TopRight, CenterRight, BottomRight, BottomCenter, BottomLeft, CenterLeft
};

const char* toString(ObjectKind kind);

// What a renderer keeps on an object between frames (its texture); opaque here.
struct RenderCache {
    virtual ~RenderCache() = default;
};

// [SECTION] DisplayObject
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    explicit DisplayObject(ObjectKind kind) : kind_(kind) {}
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    ObjectKind kind() const { return kind_; }

    // Transform, in the parent's coordinates.
    double x = 0;
    double y = 0;
    double rotation = 0;  // degrees clockwise
    double xScale = 1;
    double yScale = 1;
    double alpha = 1;  // 0..1, multiplied down the tree
    bool isVisible = true;
    bool isHitTestable = false;  // hit even when invisible or transparent
    BlendMode blendMode = BlendMode::Normal;

    // Fill colour (shapes, text, image tint) and stroke (shape outline, line).
    Color fill{1, 1, 1, 1};
    Color stroke{1, 1, 1, 1};
    double strokeWidth = 0;  // points
    void setFillColor(int r, int g, int b, int a = 255) { fill = Color::rgb255(r, g, b, a); }
    void setStrokeColor(int r, int g, int b, int a = 255) { stroke = Color::rgb255(r, g, b, a); }

    // A name for the display-tree dump and debugging; no behaviour.
    std::string name;

    // The reference point in local coordinates (from the centre of a leaf, from
    // the origin of a group). Moving it keeps the object where it is on screen.
    double xReference() const { return xRef_; }
    double yReference() const { return yRef_; }
    void setReferencePoint(ReferencePoint point);
    void setReference(double localX, double localY);

    // Own geometry before its transform, and its size (unscaled).
    virtual Bounds localBounds() const = 0;
    double width() const { return localBounds().width(); }
    double height() const { return localBounds().height(); }

    Affine localTransform() const;    // own coordinates -> parent's
    Affine contentTransform() const;  // own coordinates -> content (stage)
    Bounds contentBounds() const;
    Point localToContent(Point p) const { return contentTransform().apply(p); }
    Point contentToLocal(Point p) const { return contentTransform().inverse().apply(p); }

    // Tree.
    Group* parent() const { return parent_; }
    bool isOnStage() const;  // attached through its ancestors to a root
    void toFront();
    void toBack();

    // Detaches the object, runs its removal hooks, drops its listeners and, for a
    // group, removes every child. A second call does nothing.
    void removeSelf();
    bool isRemoved() const { return removed_; }
    // Called once when the object is removed (physics drops its body here).
    void onRemove(std::function<void(DisplayObject&)> hook) { removeHooks_.push_back(std::move(hook)); }

    // Listeners; an empty function clears. A removed object drops them.
    void setTouchListener(TouchListener listener) { touch_ = std::move(listener); }
    void setTapListener(TapListener listener) { tap_ = std::move(listener); }
    void setScrollListener(ScrollListener listener) { scroll_ = std::move(listener); }
    const TouchListener& touchListener() const { return touch_; }
    const TapListener& tapListener() const { return tap_; }
    const ScrollListener& scrollListener() const { return scroll_; }

    // The on-screen way back (a pause or menu button): the Escape key presses
    // it, as a finger would, while a finger could (input.h).
    bool isWayBack = false;

    // Whether a point in own coordinates lies on the object.
    virtual bool hitLocal(Point local) const { return localBounds().contains(local); }

    // The renderer's handle; dropped whenever what the object shows changes.
    std::shared_ptr<RenderCache>& renderCache() const { return renderCache_; }

protected:
    friend class Group;
    void markRemoved();
    // After a size change, a named reference point (top left, ...) keeps its
    // place on the object while x, y stay.
    void refreshNamedReference();

private:
    ObjectKind kind_;
    Group* parent_ = nullptr;  // non-owning; the parent owns us
    bool removed_ = false;
    double xRef_ = 0;
    double yRef_ = 0;
    std::optional<ReferencePoint> namedRef_;
    TouchListener touch_;
    TapListener tap_;
    ScrollListener scroll_;
    std::vector<std::function<void(DisplayObject&)>> removeHooks_;
    mutable std::shared_ptr<RenderCache> renderCache_;
};

// [SECTION] Group
class Group : public DisplayObject {
public:
    Group() : DisplayObject(ObjectKind::Group) {}
    ~Group() override;

    // Appends on top; an object in another group moves here. Removed objects are refused.
    void insert(const std::shared_ptr<DisplayObject>& child);
    // Inserts at a 0-based position (clamped), 0 being the bottom.
    void insert(std::size_t index, const std::shared_ptr<DisplayObject>& child);
    std::size_t numChildren() const { return children_.size(); }
    const std::shared_ptr<DisplayObject>& child(std::size_t index) const { return children_.at(index); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    std::optional<std::size_t> indexOf(const DisplayObject& child) const;
    // Takes the listed children out in one pass, the others keeping their order;
    // what is not a child here is skipped. They are not removed, only left
    // without a parent, and freed unless someone else holds them.
    void detachChildren(std::span<DisplayObject* const> children);
    // Removes every child, the topmost first, each as its own removeSelf would.
    void removeChildren();

    Bounds localBounds() const override;
    bool hitLocal(Point local) const override;

    void markAsRoot() { root_ = true; }
    bool isRoot() const { return root_; }

private:
    friend class DisplayObject;
    std::shared_ptr<DisplayObject> detach(DisplayObject& child);
    void releaseChildren();
    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool root_ = false;
};

// [SECTION] leaf kinds
class Rect : public DisplayObject {
public:
    Rect(double w, double h) : DisplayObject(ObjectKind::Rect), w_(w), h_(h) {}
    void setSize(double w, double h) { w_ = w; h_ = h; refreshNamedReference(); }
    Bounds localBounds() const override { return Bounds::of(-w_ / 2, -h_ / 2, w_ / 2, h_ / 2); }

protected:
    Rect(ObjectKind kind, double w, double h) : DisplayObject(kind), w_(w), h_(h) {}

private:
    double w_, h_;
};

class RoundedRect : public Rect {
public:
    RoundedRect(double w, double h, double radius) : Rect(ObjectKind::RoundedRect, w, h), radius_(radius) {}
    double cornerRadius() const { return radius_; }

private:
    double radius_;
};

class Circle : public DisplayObject {
public:
    explicit Circle(double radius) : DisplayObject(ObjectKind::Circle), radius_(radius) {}
    double radius() const { return radius_; }
    void setRadius(double radius) { radius_ = radius; }
    Bounds localBounds() const override { return Bounds::of(-radius_, -radius_, radius_, radius_); }
    bool hitLocal(Point p) const override { return p.x * p.x + p.y * p.y <= radius_ * radius_; }

private:
    double radius_;
};

// A polyline; its origin (x, y) is its first point, as given when it was made.
class Line : public DisplayObject {
public:
    Line(Point from, Point to);
    // Adds a point, in the same coordinates as the first two.
    void append(Point p) { points_.push_back({p.x - origin_.x, p.y - origin_.y}); }
    const std::vector<Point>& points() const { return points_; }  // relative to the first
    Bounds localBounds() const override;
    bool hitLocal(Point local) const override;

private:
    Point origin_;
    std::vector<Point> points_;
};

// Pixel rectangle of a frame inside an image file, in the plain (1x) file's pixels.
struct SourceRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Image : public DisplayObject {
public:
    // `path` as asked; `file` the file chosen (empty when missing); `pixelScale`
    // 2 when the @2x file was chosen. Shown at w x h points.
    Image(std::string path, std::string file, int pixelScale, double w, double h);

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    bool isValid() const { return !file_.empty(); }
    int pixelScale() const { return pixelScale_; }
    void setSize(double w, double h) { w_ = w; h_ = h; refreshNamedReference(); }
    Bounds localBounds() const override { return Bounds::of(-w_ / 2, -h_ / 2, w_ / 2, h_ / 2); }

    // Luminance mask stretched over the image; applied once, when first drawn.
    void setMask(std::string maskFile) {
        mask_ = std::move(maskFile);
        renderCache().reset();
    }
    const std::string& mask() const { return mask_; }

    // Shows one frame of a sheet instead of the whole file.
    void setFrame(std::optional<SourceRect> frame) { frame_ = frame; }
    const std::optional<SourceRect>& frame() const { return frame_; }

private:
    std::string path_;
    std::string file_;
    int pixelScale_;
    double w_, h_;
    std::string mask_;
    std::optional<SourceRect> frame_;
};

enum class TextAlign { Left, Center, Right };

// Text in a named font; its box is measured by the font book. Lines break at '\n'.
class Text : public DisplayObject {
public:
    Text(std::shared_ptr<FontBook> fonts, std::string text, std::string font, double size);

    const std::string& text() const { return text_; }
    const std::string& font() const { return font_; }
    double size() const { return size_; }
    TextAlign align() const { return align_; }
    void setText(std::string text);
    void setFont(std::string font);
    void setSize(double size);
    void setAlign(TextAlign align) {
        align_ = align;
        inks_.clear();
        renderCache().reset();
    }
    Bounds localBounds() const override;
    // The pixel size the renderer draws it at where one of its points covers
    // `pixelsPerPoint` pixels (the display's scale times the text's own).
    int pixelSize(double pixelsPerPoint) const;
    // The part of localBounds() its glyphs cover with ink as they are drawn at
    // `pixelSize` pixels; empty for a blank text.
    Bounds inkBounds(int pixelSize) const;
    // The same at its own size, one pixel a point: the measure a layout goes
    // by, so that it lays out alike at every display scale.
    Bounds inkBounds() const { return inkBounds(pixelSize(1)); }
    const std::shared_ptr<FontBook>& fonts() const { return fonts_; }

private:
    void changed();

    std::shared_ptr<FontBook> fonts_;
    std::string text_;
    std::string font_;
    double size_;
    TextAlign align_ = TextAlign::Left;
    mutable std::optional<Bounds> measured_;
    mutable std::vector<std::pair<int, Bounds>> inks_;  // by pixel size
};

}  // namespace nz::platform::display
