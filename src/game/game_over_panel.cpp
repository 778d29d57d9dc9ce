// The game-over panel; see game_over_panel.h. Positions are in the 320 x 480
// content area, counted from its centre.
#include "game/game_over_panel.h"

#include <initializer_list>

#include "controls/retina_text.h"
#include "foundation/settings.h"
#include "game/image_button.h"
#include "platform/display/display.h"
#include "platform/time/time.h"
#include "platform/widgets/button.h"

namespace nz::game {

using Button = GameOverPanel::Button;
using platform::time::Easing;
using platform::widgets::ButtonEvent;

namespace {

// The rows a button stands in, and how each comes in: the share tab and the
// share strip start under the panel picture and slide out below it (the tab
// fading in as it goes, the strip's buttons showing once there); the
// navigation row fades in where it stands.
enum class Row { Tab, Strip, Navigation };

struct ButtonLayout {
    Button button;
    const char* id;
    const char* image;  // stem: the picture at rest is stem.png, pressed stem-over.png
    double w, h;
    Row row;
    double dx;  // along its row: the tab's from the centre, the strip's from its left, the navigation's from Menu
};

// Stacked in this order, bottom to top; the panel picture and its texts go
// between the strip and the navigation row.
constexpr ButtonLayout kButtons[] = {
    {Button::ShareTab, "shareTab", "images/ui/bluetab", 217, 42, Row::Tab, 0},
    {Button::Rating, "rating", "images/ui/ratingbtn", 32, 32, Row::Strip, 0},
    {Button::Facebook, "facebook", "images/ui/facebook", 32, 32, Row::Strip, 53},
    {Button::Twitter, "twitter", "images/ui/twitter", 32, 32, Row::Strip, 106},
    {Button::Leaderboard, "leaderboard", "images/ui/openfeint", 32, 32, Row::Strip, 160},
    {Button::Menu, "menu", "images/ui/menubtn", 62, 62, Row::Navigation, 0},
    {Button::Restart, "restart", "images/ui/restartbtn", 62, 62, Row::Navigation, 72},
    {Button::Next, "next", "images/ui/nextlevelbtn", 62, 62, Row::Navigation, 144},
};

constexpr double kPanelW = 252, kPanelH = 152;
constexpr double kTabH = 42;
constexpr double kStripLeft = -80;                        // from the centre
constexpr double kStripDy = kPanelH / 2 + kTabH / 2 - 5;  // the strip's line: below the picture, by the tab's height
constexpr double kMenuXWon = 85, kMenuXLost = 120;        // Menu's x, with and without Next beside it
constexpr double kNavigationDy = 30;
constexpr double kInMs = 500;

// The texts: the title in the title's font and colour, the level label in
// the body's, the best-time line in the body's font and a light grey.
enum class Look { Title, Label, Line };

struct TextLayout {
    double dy;
    double size;
    Look look;
};

constexpr TextLayout kTitle{-50, 34, Look::Title};
constexpr TextLayout kLevelLabel{-15, 20, Look::Label};
constexpr TextLayout kBestLine{150, 23, Look::Line};

std::shared_ptr<platform::display::DisplayObject> newText(platform::display::Display& display,
                                                          const foundation::Settings& s,
                                                          platform::display::Group& layer, const TextLayout& at,
                                                          const std::string& text) {
    controls::RetinaTextDef def{.text = text,
                                  .x = display.contentWidth() / 2,
                                  .y = display.contentHeight() / 2 + at.dy,
                                  .font = at.look == Look::Title ? s.TITLE_FONT : s.BODY_FONT,
                                  .size = at.size,
                                  .parent = &layer};
    const int grey = 228;
    const int rgb[3][3] = {{s.TITLE_COLOR_R, s.TITLE_COLOR_G, s.TITLE_COLOR_B},
                           {s.BODY_COLOR_R, s.BODY_COLOR_G, s.BODY_COLOR_B},
                           {grey, grey, grey}};
    const auto& colour = rgb[static_cast<int>(at.look)];
    def.r = colour[0];
    def.g = colour[1];
    def.b = colour[2];
    return controls::newRetinaText(display, def);
}

// The share strip's buttons in their order, for their press flags.
int shareIndex(Button button) {
    switch (button) {
        case Button::Rating: return 0;
        case Button::Facebook: return 1;
        case Button::Twitter: return 2;
        case Button::Leaderboard: return 3;
        default: return -1;
    }
}

}  // namespace

bool GameOverPanel::shows(Button button) const {
    switch (button) {
        case Button::ShareTab: return def_.shareTab;
        case Button::Rating: return def_.won;
        case Button::Facebook:
        case Button::Twitter: return def_.social;
        case Button::Leaderboard: return def_.leaderboard;
        case Button::Menu:
        case Button::Restart: return true;
        case Button::Next: return def_.hasNext;
    }
    return false;
}

GameOverPanel::ButtonPtr& GameOverPanel::slot(Button button) {
    switch (button) {
        case Button::ShareTab: return objects_.shareTab;
        case Button::Rating: return objects_.rating;
        case Button::Facebook: return objects_.facebook;
        case Button::Twitter: return objects_.twitter;
        case Button::Leaderboard: return objects_.leaderboard;
        case Button::Menu: return objects_.menu;
        case Button::Restart: return objects_.restart;
        case Button::Next: break;
    }
    return objects_.next;
}

void GameOverPanel::listen(Button button, const ButtonPtr& b) {
    if (button == Button::ShareTab) return;  // the strip's background
    const int share = shareIndex(button);
    bool& pressed = share < 0 ? navigationPressed_ : sharePressed_[share];
    const bool once = button != Button::Leaderboard;
    b->setHandler(lifetime_.guard([this, button, &pressed, once](const ButtonEvent& e) {
        if (e.phase == ButtonEvent::Phase::Press) {
            pressed = true;
            return true;
        }
        if (!pressed) return true;
        // Menu, Restart and Next share one press, which none of them clears.
        if (shareIndex(button) >= 0) pressed = false;
        if (once) e.target->setHandler(nullptr);
        def_.onRelease(button);
        return true;
    }));
}

GameOverPanel::GameOverPanel(Def def, platform::display::Group& layer) : def_(std::move(def)), layer_(layer) {
    auto& display = def_.display;
    auto& time = def_.time;
    const double cx = display.contentWidth() / 2, cy = display.contentHeight() / 2;

    objects_.shade = display.newRect(cx, cy, display.contentWidth(), display.contentHeight(), &layer);
    objects_.shade->setFillColor(0, 0, 0);
    objects_.shade->alpha = 1;

    const double menuX = def_.won ? kMenuXWon : kMenuXLost;
    auto make = [&](const ButtonLayout& spot) {
        double x = cx + spot.dx, y = cy;
        if (spot.row == Row::Strip) x = spot.button == Button::Rating && def_.ratingAlone ? cx : cx + kStripLeft + spot.dx;
        if (spot.row == Row::Navigation) x = menuX + spot.dx, y = cy + kNavigationDy;
        auto b = newImageButton(display, def_.input, spot.id, std::string(spot.image) + ".png",
                                std::string(spot.image) + "-over.png", spot.w, spot.h, x, y, &layer);
        b->alpha = 0;
        listen(spot.button, b);
        slot(spot.button) = b;
    };
    for (const auto& spot : kButtons)
        if (spot.row != Row::Navigation && shows(spot.button)) make(spot);

    auto picture = display.newImage("images/ui/gameoverportrait.png", kPanelW, kPanelH, &layer);
    picture->x = cx;
    picture->y = cy;
    picture->alpha = 0;
    objects_.panel = picture;
    objects_.title = newText(display, def_.settings, layer, kTitle, def_.title);
    objects_.levelLabel = newText(display, def_.settings, layer, kLevelLabel, def_.levelLabel);

    for (const auto& spot : kButtons)
        if (spot.row == Row::Navigation && shows(spot.button)) make(spot);

    // Everything comes in at once: the shade eases down over it.
    time.to(objects_.shade, {.time = def_.won ? 200.0 : 1000.0,
                             .alpha = 0.8,
                             .easing = def_.won ? Easing::Linear : Easing::OutBounce});
    time.to(objects_.panel, {.time = kInMs, .alpha = 1});
    for (const auto& spot : kButtons)
        if (spot.row == Row::Navigation && slot(spot.button)) time.to(slot(spot.button), {.time = kInMs, .alpha = 1});
    for (const auto& spot : kButtons) {
        const auto& b = slot(spot.button);
        if (!b || spot.row == Row::Navigation) continue;
        if (spot.row == Row::Tab) {
            time.to(b, {.time = kInMs, .y = cy + kStripDy, .alpha = 1, .easing = Easing::InOutExpo});
        } else {
            time.to(b, {.time = kInMs,
                        .y = cy + kStripDy,
                        .onComplete = [weak = std::weak_ptr<platform::widgets::Button>(b)] {
                            if (auto button = weak.lock()) button->alpha = 1;
                        }});
        }
    }
}

void GameOverPanel::showBest(const std::string& text) {
    objects_.bestLine = newText(def_.display, def_.settings, layer_, kBestLine, text);
}

}  // namespace nz::game
