// The main menu's build, its pages of levels and their slot states, the
// wheel's handler that pages and starts levels, and the scene module.
#include "screens/main_menu.h"

#include "controls/wheel.h"
#include "foundation/progress.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "foundation/strings.h"
#include "game/game_context.h"
#include "game/level_table.h"
#include "game/text_case.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"
#include "platform/textfx/textfx.h"

namespace nz::screens {

// Turns a table of pages into the values and icons of a wheel, and turns the wheel's choices into
// page changes or the start of a level. The constructor takes a snapshot of the saved level
// states, and slotStates() reads that snapshot whenever a page is shown. A chosen level is
// prepared and opened by a timer while the wheel closes; leaveFor() switches at once. Both set
// leaving_, after which the wheel's events are ignored. leave() is the last step and stops the
// listener, timer and tweens before the objects are removed.
const std::array<MenuPage, kMenuPages> kMenuPageValues = {{
    {"3", "4", "5", "Next", "6", "7", "8", "9", "10", "", "1", "2"},
    {"13", "14", "15", "Next", "16", "17", "18", "19", "20", "Prev", "11", "12"},
    {"23", "24", "25", "Next", "26", "27", "28", "29", "30", "Prev", "21", "22"},
    {"33", "34", "35", "Next", "36", "37", "38", "39", "40", "Prev", "31", "32"},
    {"43", "44", "45", "", "46", "47", "48", "49", "50", "Prev", "41", "42"},
}};

namespace {

// Named once because prepare() loads it ahead and createMenu() shows it.
constexpr char kTitlePicture[] = "images/ui/title.png";

}  // namespace

// Gives the number the wheel shows a slot by. With 30 levels, "37" is locked, "Next" gives -1, and
// "1" saved as locked comes back unlocked. testLevels overrides all of this and gives 1 even for
// "Next" and empty slots.
int slotState(const std::string& value, const foundation::LevelStates& states, int levelCount, bool testLevels) {
    if (testLevels) return 1;
    const auto n = foundation::wholeNumber(value);
    if (!n) return -1;  // "Next", "Prev" and the empty slot
    // Checked before the cast below, so a huge number cannot be cut down to some valid level.
    if (*n < 1 || *n > levelCount) return foundation::LEVEL_LOCKED;
    const int level = static_cast<int>(*n);
    if (!states.holds(level)) return foundation::LEVEL_LOCKED;
    const int state = states.at(level);
    return state == foundation::LEVEL_LOCKED && level == 1 ? foundation::LEVEL_UNLOCKED : state;  // level 1 is always open
}

// Takes the wheel's file names from levelWheelLook(), as createMenu() does, so a changed picture
// is prepared without an edit here. A picture newly added to the menu by another route has to be
// added to this list.
void MainMenu::prepare(game::GameContext& context) {
    auto& display = context.runtime.display();
    const auto& settings = context.foundation.settings();
    display.prepareImage(kBackgroundPicture, kBackgroundMask);
    const auto wheel = levelWheelLook(settings);
    std::vector<std::string> files{wheel.outsideDefaultSrc, wheel.outsideOverSrc, wheel.insideDefaultSrc,
                                   wheel.insideOverSrc, wheel.commitSrc, kTitlePicture};
    for (auto& file : trayPictures(settings)) files.push_back(std::move(file));
    for (const auto& file : files) display.prepareImage(file);
}

MainMenu::MainMenu(game::GameContext& context) : MenuFrame(context.runtime, context.foundation), context_(context) {
    name = "mainmenu";
    auto& physics = runtime().physics();
    physics.start(true);
    physics.setGravity(0, 5.2);

    page_ = 1;
    levelCount_ = context.levels.getLevelCount();

    // Read and written back on every visit: a missing file is created with the
    // default, a damaged one is written back whole, each entry a number.
    const auto& s = settings();
    entries_ = foundation().progress().updateLevelStates([](foundation::LevelStates&) { return true; });
    if (s.DEBUG)
        for (std::size_t i = 0; i < entries_.size(); ++i)
            runtime().console().print(std::to_string(i + 1) + "=" + std::to_string(entries_.entries()[i]));
}

std::vector<std::string> MainMenu::pageValues() const {
    // page_ counts from 1 and the table from 0. Slots do not start at a page's lowest level: page
    // 2 runs 13, 14, 15, Next, 16 to 20, Prev, 11, 12.
    const auto& values = kMenuPageValues[static_cast<std::size_t>(page_ - 1)];
    return {values.begin(), values.end()};
}

// One state for each of the page's values, in the same order, so the wheel can match icon to value
// by position.
std::vector<int> MainMenu::slotStates() const {
    std::vector<int> states;
    for (const auto& value : pageValues())
        states.push_back(slotState(value, entries_, levelCount_, settings().TEST_LEVELS));
    return states;
}

// Holds only what does not depend on the page or the screen; createMenu() adds place, values and
// callbacks.
controls::WheelOptions levelWheelLook(const foundation::Settings& settings) {
    return {.outsideDefaultSrc = "images/ui/wheel/outsideDefault.png",
            .outsideDefaultWidth = 320,
            .outsideDefaultHeight = 480,
            .outsideOverSrc = "images/ui/wheel/twelthsliceshadow.png",
            .outsideOverWidth = 320,
            .outsideOverHeight = 480,
            .outsideOverRotation = 60,
            .insideDefaultSrc = "images/ui/wheel/insideMainMenu.png",
            .insideDefaultWidth = 320,
            .insideDefaultHeight = 480,
            .insideOverSrc = "images/ui/wheel/quartersliceshadow.png",
            .insideOverWidth = 320,
            .insideOverHeight = 480,
            .insideOverRotation = 45,
            .commitSrc = "images/ui/wheel/commit.png",
            .commitWidth = 140,
            .commitHeight = 140,
            .size = 65,
            .font = settings.BODY_FONT,
            .textColor = {243, 112, 33, 255}};
}

void MainMenu::createMenu() {
    const auto& s = settings();
    auto& display = runtime().display();
    // shared_from_this() throws unless a shared_ptr already owns the menu, so this cannot run from
    // the constructor. The callbacks below hold the weak pointer: the menu owns the wheel, and a
    // strong one stored in it would keep both alive for good.
    std::weak_ptr<MainMenu> weak = std::static_pointer_cast<MainMenu>(shared_from_this());

    controls::WheelOptions options = levelWheelLook(s);
    options.x = display.contentWidth() / 2;
    options.y = display.contentHeight() / 2 - 20;
    options.text = std::string{};
    options.outerValues = pageValues();
    options.outerIcons = slotStates();
    options.open = true;
    options.toggle = false;
    options.innerCanPress = false;
    options.onEvent = [weak](const controls::WheelEvent& e) {
        auto menu = weak.lock();
        return menu ? menu->onWheelEvent(e) : false;
    };
    options.onInvalid = [](const controls::WheelEvent&) { return false; };  // a locked slot cannot be chosen
    options.id = std::string("solutionsWheel");
    // options is moved from here, so everything must be set on it before this line.
    wheel_ = controls::newWheel(runtime(), s, std::move(options));
    Group::insert(wheel_);

    auto& kit = runtime().textfx();
    // The character set has no small letters, so the caption has to go through upper().
    titleText_ = kit.newText(kit.newVectorFont(s.BODY_FONT, 26, game::kCaptionCharacters),
                            {.text = game::upper(foundation().lookup("select_level")),
                             .x = display.contentWidth() / 2,
                             .y = 390,
                             .wrapWidth = 320,
                             .charSpacing = 1,
                             .lineSpacing = -5,
                             .showOrigin = false,
                             .color = platform::display::Color::rgb255(s.BODY_COLOR_R, s.BODY_COLOR_G,
                                                                      s.BODY_COLOR_B),
                             .shadow = platform::textfx::Shadow{.dx = 1, .dy = 1, .alpha = 1}},
                            this);
    titleText_->name = "titleText";

    if (s.LEADERBOARD) createLeaderboardButton();
    createTray();

    title_ = display.newImage(kTitlePicture, 270, 42, this);
    title_->name = "title";
    title_->x = display.contentWidth() / 2;
    title_->y = 72;

    createFountains();
    // The handle is kept so that leave() can end the calls to move().
    moveListener_ = runtime().time().addFrameListener([weak](const platform::time::FrameEvent&) {
        if (auto menu = weak.lock()) menu->move();
    });
}

bool MainMenu::onWheelEvent(const controls::WheelEvent& e) {
    using Phase = controls::WheelEvent::Phase;
    // The value is tested here because it is read without a further check below.
    if (e.phase != Phase::Release || leaving_ || !e.value) return false;
    // Inner quarters, the centre and off the wheel carry no value and change nothing.
    const std::string& value = *e.value;
    if (const auto n = foundation::wholeNumber(value)) {
        // Still needed beside the slot states: with TEST_LEVELS a slot past the last level has
        // state 1 as well, and it must not start a level that does not exist.
        if (*n >= 1 && *n <= levelCount_) startLevel(value);
    } else if (value == "Next") {
        turnPage(1);
    } else if (value == "Prev") {
        turnPage(-1);
    }
    return false;
}

void MainMenu::startLevel(const std::string& value) {
    // Once chosen, the closing wheel takes no second choice.
    leaving_ = true;
    // From here the order is feedback, closing the wheel, clearing text and particles, then
    // preparing the scene; "12" leads to the scene "level12".
    tap();
    wheel_->setVisible(false);
    runtime().textfx().cleanUp();
    cleanUpParticles();
    platform::Runtime* rt = &runtime();
    const std::string scene = "level" + value;
    // The level's pictures are read, and their textures made, while the wheel closes.
    rt->scenes().prepareScene(scene);
    // Holds the runtime and the scene's name, not the menu. The handle lets leave() cancel the
    // start if the menu is left some other way within the half second.
    levelTimer_ = runtime().time().performWithDelay(
        500, [rt, scene](const platform::time::TimerEvent&) { rt->scenes().gotoScene(scene); });
}

void MainMenu::turnPage(int by) {
    // Page 1 with by = -1 gives 0, is clamped back to 1 and returns below, without a tap or a
    // redraw.
    const int next = std::clamp(page_ + by, 1, kMenuPages);
    if (next == page_) return;
    page_ = next;
    tap();
    // Values and icons must change together; otherwise the new page's levels would show the old
    // page's locks.
    wheel_->setOuterValues(pageValues());
    wheel_->setOuterIcons(slotStates());
}

void MainMenu::leaveFor(const char* scene) {
    // Set before the switch, so a wheel release that still arrives cannot start a level or turn
    // the page.
    leaving_ = true;
    runtime().textfx().cleanUp();
    cleanUpParticles();
    runtime().scenes().gotoScene(scene);
}

void MainMenu::leave() {
    // Stopped first, so that neither a frame nor the level timer acts on a menu that is being
    // taken apart.
    moveListener_.cancel();
    levelTimer_.cancel();
    for (auto& tween : trayTweens_) tween.cancel();
    // Left by a way that did not take the fountains down: free their names.
    removeOwnFountains();
    // The wheel can be missing if the menu is left before createMenu() has run.
    if (wheel_) wheel_->remove();
    remove();
}

std::shared_ptr<platform::display::Group> MainMenuScene::create() {
    // Built by make_shared before init(), because createMenu() needs an owning shared_ptr.
    menu_ = std::make_shared<MainMenu>(context_);
    menu_->init();
    return menu_;
}

void MainMenuScene::clean() {
    // Without an earlier create() there is no menu and nothing to undo.
    if (menu_) menu_->leave();
}

}  // namespace nz::screens
