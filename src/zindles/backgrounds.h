// The backdrop registry: the 14 pictures a level can draw behind its play in
// its lowest layer, `gameGroup`: a plain colour, eight masked pictures, a sky
// with drifting clouds and four slowly turning spirals.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/registry.h"

namespace nz::platform::display {
class DisplayObject;
}

namespace nz::zindles {

class Stage;

// A backdrop's identifier, held by a level record's `background`.
using BackgroundId = std::string;

inline constexpr char COLOR[] = "color";
inline constexpr char IMAGE1[] = "image1";
inline constexpr char IMAGE2[] = "image2";
inline constexpr char IMAGE3[] = "image3";
inline constexpr char IMAGE4[] = "image4";
inline constexpr char IMAGE5[] = "image5";
inline constexpr char IMAGE6[] = "image6";
inline constexpr char IMAGE7[] = "image7";
inline constexpr char IMAGE8[] = "image8";
inline constexpr char CLOUDS[] = "clouds";
inline constexpr char ROTATING_IMAGE1[] = "rotatingimage1";
inline constexpr char ROTATING_IMAGE2[] = "rotatingimage2";
inline constexpr char ROTATING_IMAGE3[] = "rotatingimage3";
inline constexpr char ROTATING_IMAGE4[] = "rotatingimage4";

// A picture a backdrop shows, with the mask stretched over it (a resource
// path, or empty for none).
struct BackdropPicture {
    std::string path, mask;
};

// One backdrop. `createScene` draws it into the level's `gameGroup` (and starts
// its animation); `removeScene` takes it away again and is safe to repeat.
// Empty functions do nothing. `pictures` are those createScene shows, for a
// level to have them read before it opens.
struct BackgroundKind {
    BackgroundId name;
    std::function<void(Stage&)> createScene;
    std::function<void(Stage&)> removeScene;
    std::vector<BackdropPicture> pictures;
};

class Backgrounds {
public:
    using Console = std::function<void(std::string_view)>;

    // Registers the 14 backdrops; `console` takes the refusal lines. A
    // backdrop reaches the display, the clock and the settings through the stage.
    explicit Backgrounds(Console console);
    ~Backgrounds();
    Backgrounds(const Backgrounds&) = delete;
    Backgrounds& operator=(const Backgrounds&) = delete;

    // A name held already, or no properties, prints its one console line and
    // registers nothing.
    void createBackground(const std::string& name, std::optional<BackgroundKind> properties);
    // The record of `name`, or nullptr when it is not registered.
    const BackgroundKind* getBackground(std::string_view name) const;
    // Ids in registration order.
    const std::vector<std::string>& names() const;

    // Removes a display object (with its body) when it is one that can be
    // removed; anything else, nothing included, is ignored.
    static void removeObject(const std::shared_ptr<platform::display::DisplayObject>& object);

private:
    foundation::Registry<BackgroundKind> kinds_;
};

}  // namespace nz::zindles
