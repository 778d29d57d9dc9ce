/*
 * Registers a scene named "demo" that puts one of each basic display object on a single screen:
 * rectangles, a circle, text, a line, an image and a rounded button. All of them go into one
 * group, which create() returns. One shape is set turning by a timed transition, and a tap on the
 * button changes its fill, so drawing, animation and touch can all be seen together.
 */
#include "platform/display/display.h"
#include "platform/scenes/scenes.h"
#include "tests/demo/demo_scene.h"

#include <array>

namespace nz::demo {

using namespace nz::platform;

namespace {

class DemoScene : public scenes::SceneModule {
public:
    explicit DemoScene(Runtime& runtime) : runtime_(runtime) {}

    std::shared_ptr<display::Group> create() override {
        auto& d = runtime_.display();
        auto group = std::make_shared<display::Group>();
        group->name = "demo";
        auto sky = d.newRect(160, 240, 320, 480, group.get());
        sky->setFillColor(40, 70, 140);
        auto ground = d.newRect(160, 440, 320, 80, group.get());
        ground->setFillColor(60, 150, 80);
        auto sun = d.newCircle(260, 70, 36, group.get());
        sun->setFillColor(255, 210, 60);
        sun->blendMode = display::BlendMode::Add;
        auto title = d.newText("Nimbet Zindles", 160, 130, "EightyPercentCaps", 40, group.get());
        title->setFillColor(255, 255, 255);
        auto ray = d.newLine({20, 200}, {300, 200}, group.get());
        ray->strokeWidth = 3;
        ray->setStrokeColor(255, 255, 255, 160);
        auto image = d.newImage("images/zindles/bigballs.png", 64, 64, group.get());
        image->x = 80;
        image->y = 300;
        auto spinner = d.newRect(240, 300, 50, 50, group.get());
        spinner->setFillColor(230, 90, 70);
        spinner->name = "spinner";
        // One full turn over four seconds.
        runtime_.time().to(spinner, {.time = 4000, .rotation = 360.0});
        button_ = d.newRoundedRect(160, 380, 160, 50, 14, group.get());
        button_->name = "button";
        button_->setFillColor(250, 250, 250);
        button_->strokeWidth = 3;
        button_->setStrokeColor(30, 30, 30);
        auto label = d.newText("Tap me", 160, 380, "ComicBookCommandoBold", 22, group.get());
        label->setFillColor(30, 30, 30);
        // Captures this for the button and the index, so the scene object has to be alive whenever
        // a tap arrives.
        button_->setTapListener([this](const display::TapEvent&) {
            static constexpr std::array<display::Color, 3> colours{
                display::Color::rgb255(250, 250, 250), display::Color::rgb255(120, 220, 120),
                display::Color::rgb255(250, 200, 80)};
            // Steps 0, 1, 2 and back to 0. The first entry matches the button's starting fill, so
            // the first tap already shows a change.
            taps_ = (taps_ + 1) % colours.size();
            button_->fill = colours[taps_];
            return true;
        });
        return group;
    }

private:
    Runtime& runtime_;
    std::shared_ptr<display::RoundedRect> button_;
    // Index of the current colour, not a count of taps.
    std::size_t taps_ = 0;
};

}  // namespace

void registerDemoScene(Runtime& runtime) {
    // The factory keeps a reference to the runtime, which has to outlive the registration, and
    // builds a new scene on each call.
    runtime.scenes().registerScene("demo", [&runtime] { return std::make_unique<DemoScene>(runtime); });
}

}  // namespace nz::demo
