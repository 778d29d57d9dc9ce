// The 14 backdrops: each draws into the level's `gameGroup` and keeps what it
// drew in the level's backdrop fields; CLOUDS and the spirals also animate
// from a per-frame listener of their own, which runs while the level is paused.
#include "zindles/backgrounds.h"

#include <cmath>

#include "foundation/settings.h"
#include "platform/display/display.h"
#include "platform/runtime/runtime.h"
#include "zindles/stage.h"

namespace nz::zindles {

namespace {

using platform::display::DisplayObject;
using platform::display::ReferencePoint;

// Builds the registry of backdrops that a level picks from by name. The builders below return
// records whose functions capture only their own picture path and reach everything else through
// the stage passed in. State lives in `stage.backdrop`: plain, masked and spiral backdrops share
// `backgroundScene`, while CLOUDS and the spirals share `backgroundGameLoop`. A createScene first
// runs its own kind's removal, so drawing twice leaves one backdrop; changing to another kind
// needs the old kind's removeScene first, because clouds, for instance, are not cleared by a plain
// colour.
constexpr double kPictureAlpha = 0.8;
constexpr char kPictureMask[] = "images/backgrounds/mask.png";
// The spiral turns about the screen's centre, whose corners lie 288.4 points
// away: at 1.21 times its 480 points the square reaches them at every angle
// (at 1.1 the corners showed black for half of each quarter turn).
constexpr double kSpiralScale = 1.21;

// What every backdrop may have left on the level; each removes only its own.
void removeBackgroundScene(Stage& stage) {
    Backgrounds::removeObject(stage.backdrop.backgroundScene);
    // Dropping the pointer as well makes a second call find nothing to remove.
    stage.backdrop.backgroundScene.reset();
}

// Stops the listener before taking away what it moves, then empties the list from the front, so no
// removed cloud stays in it. The sky rectangle goes last.
void removeClouds(Stage& stage) {
    stage.backdrop.backgroundGameLoop.cancel();
    stage.backdrop.backgroundGameLoop = {};
    while (!stage.backdrop.clouds.empty()) {
        Backgrounds::removeObject(stage.backdrop.clouds.front().object);
        stage.backdrop.clouds.erase(stage.backdrop.clouds.begin());
    }
    Backgrounds::removeObject(stage.backdrop.square);
    stage.backdrop.square.reset();
}

// The spiral itself sits in the shared `backgroundScene`, so beyond the common removal only the
// turning listener has to be stopped.
void removeSpiral(Stage& stage) {
    stage.backdrop.backgroundGameLoop.cancel();
    stage.backdrop.backgroundGameLoop = {};
    removeBackgroundScene(stage);
}

// A rectangle over the whole content area in the given colour, in `gameGroup`.
std::shared_ptr<DisplayObject> fullRect(Stage& stage, int r, int g, int b) {
    const auto& settings = stage.settings();
    auto rect = stage.runtime().display().newRect(0, 0, settings.RESOLUTION_WIDTH, settings.RESOLUTION_HEIGHT,
                                                  stage.gameGroup().get());
    // Set before x and y, so that the zeros below place the top-left corner and not the middle of
    // the rectangle.
    rect->setReferencePoint(ReferencePoint::TopLeft);
    rect->x = 0;
    rect->y = 0;
    rect->setFillColor(r, g, b);
    return rect;
}

BackgroundKind color() {
    return BackgroundKind{
        .createScene =
            [](Stage& stage) {
                removeBackgroundScene(stage);
                const auto& s = stage.settings();
                // The level's colour replaces the default as a whole: channels from the two are
                // not mixed, and a level colour of 0, 0, 0 still counts as set.
                auto fill = stage.backdrop.backgroundColor.value_or(
                    LevelColor{s.LEVEL_COLOR_R, s.LEVEL_COLOR_G, s.LEVEL_COLOR_B});
                stage.backdrop.backgroundScene = fullRect(stage, fill.r, fill.g, fill.b);
            },
        .removeScene = removeBackgroundScene,
    };
}

// The path is captured by value because the record outlives this call. `pictures` names this
// built-in file, not a picture that a level puts in its place through `backgroundImage`.
BackgroundKind image(int n) {
    std::string own = "images/backgrounds/background" + std::to_string(n) + ".png";
    return BackgroundKind{
        .createScene =
            [own](Stage& stage) {
                removeBackgroundScene(stage);
                auto& display = stage.runtime().display();
                std::string path = stage.backdrop.backgroundImage.value_or(own);
                auto picture = display.newMaskedImage(path, kPictureMask, display.contentWidth(),
                                                      display.contentHeight(), stage.gameGroup().get());
                picture->x = display.contentWidth() / 2;
                picture->y = display.contentHeight() / 2;
                picture->alpha = kPictureAlpha;
                stage.backdrop.backgroundScene = picture;
            },
        .removeScene = removeBackgroundScene,
        .pictures = {{own, kPictureMask}},
    };
}

// One cloud's size and starting place. `heightFactor` is the fraction of the screen height at
// which its bottom edge lies: 0.45 of 480 gives 216. `dx` is its drift speed before the listener's
// factor of 0.2.
struct CloudPlace {
    const char* picture;
    double w, h, x, heightFactor, dx;
};
constexpr CloudPlace kClouds[] = {
    {"images/backgrounds/smallcloud.png", 46, 32, 20, 0.45, 0.15},
    {"images/backgrounds/largecloud.png", 70, 45, 220, 0.25, 0.1},
    {"images/backgrounds/largecloud.png", 70, 45, 320, 0.5, 0.1},
    {"images/backgrounds/smallcloud.png", 46, 32, 400, 0.75, 0.17},
};

std::vector<BackdropPicture> cloudPictures() {
    std::vector<BackdropPicture> pictures;
    for (const auto& place : kClouds) pictures.push_back({place.picture, ""});
    return pictures;
}

BackgroundKind clouds() {
    return BackgroundKind{
        .createScene =
            [](Stage& stage) {
                // Needed before a redraw: a new handle would otherwise overwrite the running one,
                // which could then no longer be cancelled, and the list would hold two sets of
                // clouds.
                removeClouds(stage);
                const auto& settings = stage.settings();
                auto& runtime = stage.runtime();
                // Drawn before the clouds so that they appear in front of it.
                stage.backdrop.square = fullRect(stage, 50, 92, 174);
                // What the listener needs for one cloud. The weak pointer leaves ownership to the
                // level, so a listener still registered does not keep a removed cloud alive.
                struct Drifting {
                    std::weak_ptr<DisplayObject> object;
                    double dx;
                };
                std::vector<Drifting> drifting;
                for (const auto& place : kClouds) {
                    auto cloud = runtime.display().newImage(place.picture, place.w, place.h, stage.gameGroup().get());
                    cloud->setReferencePoint(ReferencePoint::BottomCenter);
                    cloud->x = place.x;
                    cloud->y = place.heightFactor * settings.RESOLUTION_HEIGHT;
                    stage.backdrop.clouds.push_back({cloud, place.dx});
                    drifting.push_back({cloud, place.dx});
                }
                const double width = settings.RESOLUTION_WIDTH;
                // The clock calls a copy of the listener: the remembered time lives outside it.
                auto last = std::make_shared<double>(runtime.time().now());
                stage.backdrop.backgroundGameLoop = runtime.time().addFrameListener(
                    [drifting = std::move(drifting), last, width](const platform::time::FrameEvent& event) {
                        // Movement follows elapsed time and not the number of frames, so a slow
                        // frame gives a longer step and the same speed.
                        const double dt = event.time - *last;
                        *last = event.time;
                        for (const auto& d : drifting) {
                            auto cloud = d.object.lock();
                            // A cloud may be gone while the listener still runs; it is skipped and
                            // the others drift on.
                            if (!cloud || cloud->isRemoved()) continue;
                            // Leftward. With `dx` 0.15 and a `dt` of 100 the step is 0.15 * 100 *
                            // 0.2 = 3 points.
                            cloud->x -= d.dx * dt * 0.2;
                            const double shown = cloud->width() * cloud->xScale;
                            // `x` is the cloud's middle, so it wraps only when well past the left
                            // edge. On a width of 320, a 46-wide cloud at -47 moves by 320 + 92 to
                            // 365, where its left edge, 342, is still off screen to the right.
                            // Adding a distance instead of setting a position keeps the overshoot.
                            if (cloud->x + shown < 0) cloud->x += width + 2 * shown;
                        }
                    });
            },
        .removeScene = removeClouds,
        .pictures = cloudPictures(),
    };
}

BackgroundKind spiral(std::string picture) {
    return BackgroundKind{
        .createScene =
            [picture](Stage& stage) {
                removeSpiral(stage);
                auto& runtime = stage.runtime();
                auto& display = runtime.display();
                // The content height serves for both sides, giving a square that the scale below
                // enlarges enough to cover the corners while turning.
                const double side = display.contentHeight();
                auto image = display.newImage(picture, side, side, stage.gameGroup().get());
                image->x = display.contentWidth() / 2;
                image->y = display.contentHeight() / 2;
                image->xScale = kSpiralScale;
                image->yScale = kSpiralScale;
                image->alpha = kPictureAlpha;
                stage.backdrop.backgroundScene = image;
                auto& time = runtime.time();
                auto last = std::make_shared<double>(time.now());  // outside the listener, as for CLOUDS
                stage.backdrop.backgroundGameLoop = time.addFrameListener(
                    [&time, weak = std::weak_ptr<DisplayObject>(image), last](const platform::time::FrameEvent& event) {
                        const double elapsed = event.time - *last;
                        // Returns without touching `last`, so short frames add up until more than
                        // 50 has passed. With frames 20 apart, 20 and 40 give 4 and 8 and are
                        // skipped; 60 gives 12 and makes a step.
                        if (0.2 * elapsed <= 10) return;
                        *last = event.time;
                        auto turning = weak.lock();
                        if (!turning || turning->isRemoved()) return;
                        // A step is one degree however long the wait was; only the tween's length
                        // follows it, 12 for a wait of 60. At that pace a full turn takes 360 * 60
                        // = 21600.
                        time.to(turning, platform::time::TweenDef{.time = 0.2 * elapsed,
                                                                  .rotation = std::fmod(turning->rotation + 1, 360.0)});
                    });
            },
        .removeScene = removeSpiral,
        .pictures = {{picture, ""}},
    };
}

}  // namespace

// The order of these calls is the order `names()` reports, so moving one changes that list.
Backgrounds::Backgrounds(Console console) : kinds_("Background", std::move(console)) {
    createBackground(COLOR, color());
    const char* images[] = {IMAGE1, IMAGE2, IMAGE3, IMAGE4, IMAGE5, IMAGE6, IMAGE7, IMAGE8};
    // Files are numbered from 1 and the array from 0: n = 1 pairs IMAGE1 with background1.png. A
    // further picture needs both a new array entry and a higher bound.
    for (int n = 1; n <= 8; ++n) createBackground(images[n - 1], image(n));
    createBackground(CLOUDS, clouds());
    createBackground(ROTATING_IMAGE1, spiral("images/backgrounds/spiral.jpg"));
    createBackground(ROTATING_IMAGE2, spiral("images/backgrounds/spiral2.jpg"));
    createBackground(ROTATING_IMAGE3, spiral("images/backgrounds/spiral3.jpg"));
    createBackground(ROTATING_IMAGE4, spiral("images/backgrounds/spiral4.jpg"));
}

Backgrounds::~Backgrounds() = default;

void Backgrounds::createBackground(const std::string& name, std::optional<BackgroundKind> properties) {
    kinds_.create(name, std::move(properties));
}

const BackgroundKind* Backgrounds::getBackground(std::string_view name) const { return kinds_.get(name); }

const std::vector<std::string>& Backgrounds::names() const { return kinds_.names(); }

void Backgrounds::removeObject(const std::shared_ptr<platform::display::DisplayObject>& object) {
    // Both checks matter to the teardowns above, which may run on a level that has drawn nothing
    // or whose objects were already removed. The caller's pointer is left as it was, so callers
    // reset or erase it themselves.
    if (object && !object->isRemoved()) object->removeSelf();
}

}  // namespace nz::zindles
