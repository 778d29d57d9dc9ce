/*
 * Builds a JSON object for a display object and, through recursion, for everything below it.
 * Shared properties come first, then a switch on the kind adds image, text or colour details, and
 * groups append their children. dumpTree turns the result into indented text, and writeTree puts
 * that text into a file. The content scale is passed down unchanged because only the ink
 * measurement of texts needs it.
 */
#include "platform/trace/tree_dump.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace nz::platform::trace {

namespace {

using nlohmann::ordered_json;
using namespace display;

// Rounds to three decimals, so 12.34567 becomes 12.346 and tiny floating-point differences stay
// out of the dump.
double tidy(double v) { return std::round(v * 1000.0) / 1000.0; }

// Scales each channel by 255 and rounds to nearest: 0.5 gives 127.5, written as 128. Values
// outside 0..1 are not clamped.
ordered_json colour(const Color& c) {
    auto ch = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return ordered_json::array({ch(c.r), ch(c.g), ch(c.b), ch(c.a)});
}

ordered_json node(const DisplayObject& o, double contentScale) {
    ordered_json j;
    j["kind"] = toString(o.kind());
    if (!o.name.empty()) j["name"] = o.name;
    // An object's x and y are in its parent's space, so the parent's transform is the one to
    // apply; without a parent they are used as they are.
    Point at = o.parent() != nullptr ? o.parent()->localToContent({o.x, o.y}) : Point{o.x, o.y};
    j["x"] = tidy(at.x);
    j["y"] = tidy(at.y);
    // Uses the object's own scale only, not its ancestors'. abs keeps mirrored objects positive:
    // width 50 at xScale -2 gives 100.
    j["width"] = tidy(o.width() * std::abs(o.xScale));
    j["height"] = tidy(o.height() * std::abs(o.yScale));
    j["rotation"] = tidy(o.rotation);
    j["xScale"] = tidy(o.xScale);
    j["yScale"] = tidy(o.yScale);
    j["alpha"] = tidy(o.alpha);
    j["visible"] = o.isVisible;
    switch (o.kind()) {
        case ObjectKind::Image: {
            const auto& img = static_cast<const Image&>(o);
            j["image"] = img.path();
            if (!img.isValid()) j["missing"] = true;
            break;
        }
        case ObjectKind::Text: {
            const auto& t = static_cast<const Text&>(o);
            j["text"] = t.text();
            j["font"] = t.font();
            j["size"] = t.size();
            j["color"] = colour(t.fill);
            // The box the text is drawn in, on the stage: what a check of its fit reads.
            const Bounds b = o.contentBounds();
            j["bounds"] = ordered_json::array({tidy(b.xMin), tidy(b.yMin), tidy(b.xMax), tidy(b.yMax)});
            // And the part of it its glyphs cover, drawn at this scale: what a
            // check of overlapping texts reads.
            const Affine toContent = o.contentTransform();
            // Measured at the drawn size, device scale times the text's accumulated scale: 2 and
            // 1.5 give 3. The box is then mapped to content space; a text with no ink gets no key.
            if (const Bounds ink = t.inkBounds(t.pixelSize(contentScale * toContent.lengthScale())); !ink.empty()) {
                const Bounds i = toContent.map(ink);
                j["ink"] = ordered_json::array({tidy(i.xMin), tidy(i.yMin), tidy(i.xMax), tidy(i.yMax)});
            }
            break;
        }
        case ObjectKind::Group: break;
        case ObjectKind::Line: j["color"] = colour(o.stroke); break;
        default: j["color"] = colour(o.fill); break;
    }
    if (o.kind() == ObjectKind::Group) {
        // A group without children still gets an empty array.
        ordered_json kids = ordered_json::array();
        for (const auto& c : static_cast<const Group&>(o).children()) kids.push_back(node(*c, contentScale));
        j["children"] = std::move(kids);
    }
    return j;
}

}  // namespace

std::string dumpTree(const DisplayObject& root, double contentScale) {
    return node(root, contentScale).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool writeTree(const DisplayObject& root, double contentScale, const std::filesystem::path& file) {
    std::ofstream out(file);
    if (!out) return false;
    out << dumpTree(root, contentScale) << '\n';
    return static_cast<bool>(out);
}

}  // namespace nz::platform::trace
