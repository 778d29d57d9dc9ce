// The options screen's four switch rows and the level list's buttons.
#include "screens/option_screens.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "controls/retina_text.h"
#include "controls/toggle.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "game/text_case.h"
#include "platform/audio/audio.h"
#include "platform/runtime/runtime.h"
#include "platform/scenes/scenes.h"
#include "platform/widgets/button.h"

namespace nz::screens {

using platform::widgets::ButtonEvent;

SettingsScreen::SettingsScreen(platform::Runtime& runtime, foundation::Foundation& foundation,
                               controls::ToggleModule& toggles)
    : ScreenFrame(runtime, foundation), toggles_(toggles) {
    setTitle(game::upper(lookup("options")));
}

// Goes over the rows twice: first to measure the labels and settle one common size, then to build
// each row's text and toggle with its stored state.
void SettingsScreen::createScreen() {
    const auto& s = settings();
    // The references let one loop fill the screen's own members: assigning row.text or row.toggle
    // sets, for instance, musicText_ or musicToggle_, even though the row itself is const.
    struct Row {
        const char* key;
        const std::string& file;
        std::shared_ptr<controls::RetinaText>& text;
        std::shared_ptr<controls::Toggle>& toggle;
    };
    const std::array<Row, 4> rows = {{{"music", s.MUSIC_FILENAME, musicText_, musicToggle_},
                                      {"sfx", s.SFX_FILENAME, sfxText_, sfxToggle_},
                                      {"show_tips", s.TIPS_FILENAME, tipsText_, tipsToggle_},
                                      {"share_scores", s.SHARE_FILENAME, shareText_, shareToggle_}}};
    auto labelOf = [this](const char* key, bool value) {
        return game::upper(lookup(key)) + " " + game::upper(lookup(value ? "on" : "off"));
    };
    // The labels run from x 160 to the right edge: one size for all, 30 points
    // unless the widest label (on or off) needs less to stay on the screen.
    auto& display = runtime().display();
    // What is left to the right of the labels' start at 160, less a margin of 6: a content width
    // of 320 leaves 154.
    const double room = display.contentWidth() - 160 - 6;
    double widest = 0;
    // Both states are measured, so a label that grows when its switch is turned still fits.
    for (const auto& row : rows)
        for (const bool value : {true, false})
            widest = std::max(widest, display.fonts().measure(s.BODY_FONT, 60, labelOf(row.key, value)).width / 2);
    // Widths were measured at 60 and halved to stand for size 30. With room 154 and a widest label
    // of 200, 30 * 154 / 200 gives 23.1, rounded down to 23 so that the text does not outgrow the
    // room.
    const double size = widest > room ? std::floor(30 * room / widest) : 30;

    // Unlike the credits and help, the rows do not make room for the banner.
    double rowY = 120;
    // The rows stand at y 120, 170, 220 and 270, with text and toggle sharing the same y.
    for (const auto& row : rows) {
        const bool on = foundation().progress().switchOn(row.file);
        row.text = controls::newRetinaText(runtime().display(), {.text = labelOf(row.key, on),
                                                                 .x = 160,
                                                                 .y = rowY,
                                                                 .font = s.BODY_FONT,
                                                                 .size = size,
                                                                 .r = s.BODY_COLOR_R,
                                                                 .g = s.BODY_COLOR_G,
                                                                 .b = s.BODY_COLOR_B,
                                                                 .align = controls::TextAlign::Left});
        row.text->name = std::string(row.key) + "Text";
        insert(row.text);

        // The toggle's handler outlives this loop, so it gets a weak pointer to the label, which
        // it must not keep alive, and its own copy of the file name. The key can stay a bare
        // pointer because it points to a literal.
        std::weak_ptr<controls::RetinaText> label = row.text;
        const std::string file = row.file;
        row.toggle = toggles_.newToggle(
            {.defaultSrc = "images/ui/toggle-left.png",
             .on = "images/ui/toggle-right.png",
             .x = 110,
             .y = rowY,
             .value = on,
             .onEvent = [this, label, labelOf, key = row.key, file](const controls::ToggleEvent& e) {
                 // Takes effect where the file is next read; nothing here plays or stops.
                 if (auto text = label.lock()) text->updateText(labelOf(key, e.value));
                 // Saved even when the label is already gone; only the text update depends on it.
                 foundation().progress().saveSwitch(file, e.value);
                 return true;
             }});
        row.toggle->name = std::string(row.key) + "Toggle";
        insert(row.toggle);
        rowY += 50;
    }
}

LevelsScreen::LevelsScreen(platform::Runtime& runtime, foundation::Foundation& foundation)
    : ScreenFrame(runtime, foundation) {
    setTitle("LEVELS");
}

// Lays 17 buttons out in three columns, filled row by row. The last of the six rows holds only
// levels 16 and 17.
void LevelsScreen::createScreen() {
    const double w = runtime().display().contentWidth();
    const std::array<double, 3> columns = {w / 4, w / 2, w * 3 / 4};
    for (int n = 1; n <= 17; ++n) {
        // Counting from zero makes i % 3 the column and i / 3 the row. The division must stay in
        // integers, before the cast: level 5 has i = 4, so it goes to the middle column of the
        // second row, at y 210.
        const auto i = static_cast<std::size_t>(n - 1);
        createButton(std::to_string(n), "level" + std::to_string(n), columns[i % 3],
                     140 + 70 * static_cast<double>(i / 3));
    }
}

// `scene` serves twice: it is the target of gotoScene() and, with "Button" added, the button's id.
void LevelsScreen::createButton(const std::string& label, const std::string& scene, double centreX, double centreY) {
    const auto& s = settings();
    auto button = platform::widgets::newButton(runtime().display(), runtime().input(),
                                               {.defaultSrc = "images/ui/levelbtn.png",
                                                .overSrc = "images/ui/levelbtn-over.png",
                                                .width = 70,
                                                .height = 70,
                                                .id = scene + "Button",
                                                .label = label,
                                                .font = s.TITLE_FONT,
                                                .size = 40,
                                                .labelColor = platform::display::Color::rgb255(255, 100, 0),
                                                .emboss = false,
                                                .x = centreX,
                                                .y = centreY});
    button->isVisible = true;
    platform::Runtime* rt = &runtime();
    // Copied out here, so the handler carries the channel number and need not look up the settings
    // when it runs.
    const int music = s.MENU_BACKGROUND_AUDIO_CHANNEL;
    // Each button leads away once: a later release finds it inactive. The flag
    // is shared, as the button may call a copy of its handler.
    auto active = std::make_shared<bool>(true);
    // A press only plays the click; whatever other phase arrives first while the button is active
    // leads to the level.
    button->setHandler([this, rt, scene, music, active](const ButtonEvent& e) {
        if (e.phase == ButtonEvent::Phase::Press) {
            tap();
        } else if (*active) {
            // The menu music is stopped here, before the change of scene, so it does not play on
            // into the level.
            rt->audio().stop(music);
            *active = false;
            // The flag is already cleared at this point, so an event that arrives during the
            // change cannot ask for the scene again.
            rt->scenes().gotoScene(scene);
        }
        return true;
    });
    insert(button);
}

}  // namespace nz::screens
