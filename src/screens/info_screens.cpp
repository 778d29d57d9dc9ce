// The credits and help screens' content, laid out in the scrolling content.
#include "screens/info_screens.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <ctime>

#include "controls/retina_text.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "game/text_case.h"
#include "platform/runtime/runtime.h"
#include "platform/services/http.h"

namespace nz::screens {

using platform::display::TouchEvent;
using platform::display::TouchPhase;

// Builds two scrolling text screens whose items are placed by fixed heights and moved down where a
// text turns out taller than its room. The credits place their lines one at a time, each checked
// against the line made just before it, and turn addresses into touchable links. The help screen
// first collects its paragraphs and pictures with their extents, then has stackDown() settle all
// the heights in one pass. Both add adsShift() to the heights they ask for, so a column moves as a
// whole.
CreditsLinks defaultCreditsLinks(const foundation::Settings& settings) {
    return {.gameUrl = settings.GAME_URL,
            .twitterAccount = "NimbetZindles",
            .musicUrl = settings.GAME_URL,
            .gameIconsUrl = "https://game-icons.net/",
            .materialIconsUrl = "https://pictogrammers.com/"};
}

std::string hostOf(const std::string& address) { return platform::services::splitUrl(address).hostName; }

namespace {

// The year of the device's clock, in its own time zone.
std::string yearOf(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {};
    return std::to_string(local.tm_year + 1900);
}

}  // namespace

AboutScreen::AboutScreen(platform::Runtime& runtime, foundation::Foundation& foundation, CreditsLinks links)
    : ScreenFrame(runtime, foundation), addresses_(std::move(links)) {
    setTitle(game::upper(lookup("about")));
}

// Compares the new line with the previous one at the place that one really took, so shifts can
// chain. Where the inks meet, the two are set edge to edge: with both 36 high and the upper at
// 200, a line asked for at 220 goes to 200 + (36 + 36) / 2 = 236. Unlike in stackDown(), later
// lines are not carried along; they move only if they meet their own neighbour.
std::shared_ptr<controls::RetinaText> AboutScreen::makeText(const std::string& text, double itemY) {
    const auto& s = settings();
    auto line = controls::newRetinaText(runtime().display(), {.text = text,
                                                              .x = std::floor(runtime().display().contentWidth() / 2),
                                                              .y = itemY + adsShift(),
                                                              .font = s.BODY_FONT,
                                                              .size = 30,
                                                              .r = s.BODY_COLOR_R,
                                                              .g = s.BODY_COLOR_G,
                                                              .b = s.BODY_COLOR_B,
                                                              .maxWidth = textWidth()});
    // Lines set one under the other keep their places unless the font's
    // capitals stand taller than the room between them.
    if (above_ && controls::inksMeet(*above_, *line))
        line->setDefaultY(above_->y + (above_->height() * above_->yScale + line->height() * line->yScale) / 2);
    // Headings and links both pass through here, so either can push the next line down.
    above_ = line;
    return line;
}

void AboutScreen::addText(const std::string& text, double itemY) { insert(makeText(text, itemY)); }

void AboutScreen::addLink(const std::string& text, const std::string& address, double itemY) {
    // Tested before makeText(), so a link left out does not become above_ and takes no part in
    // placing the next line.
    if (address.empty()) {
        runtime().console().warn("Credits: no address for the link at " + std::to_string(static_cast<int>(itemY)));
        return;
    }
    auto item = makeText(text, itemY);
    item->name = "link";
    // Every phase stays here, so a drag that starts on a link does not scroll.
    platform::Runtime* rt = &runtime();
    // Holds the runtime and a copy of the address, not the screen, and opens the page when the
    // touch ends.
    item->setTouchListener([rt, address](const TouchEvent& e) {
        if (e.phase == TouchPhase::Ended) rt->system().openURL(address);
        return true;
    });
    insert(item);
    links_.push_back({item, address});
}

void AboutScreen::createScreen() {
    auto& display = runtime().display();
    const double centre = std::floor(display.contentWidth() / 2);
    auto logo = display.newImage("images/ui/logo.png", 90, 90);
    logo->name = "logo";
    logo->x = centre;
    logo->y = 135 + adsShift();
    insert(logo);

    addText(lookup("app_name"), 200);
    addText("v" + settings().VERSION, 220);
    addText(game::upper(lookup("copyright")) + " " + yearOf(runtime().time().wallClock()), 280);
    addText(game::upper(lookup("all_rights_reserved")), 305);
    addLink(hostOf(addresses_.gameUrl), addresses_.gameUrl, 360);
    const std::string account = addresses_.twitterAccount;
    std::string handle = "@";  // appended: GCC 12 at -O3 warns of a false overlap in "@" + text
    handle += game::upper(account);
    // Capitals are for show; the address keeps the account as written. With no account the address
    // is empty rather than a bare site address, so addLink() drops the line and "@" is not shown
    // alone.
    addLink(handle, account.empty() ? std::string{} : "https://twitter.com/" + account, 385);
    // A credit without its link is left out whole, heading included.
    auto credit = [this](const char* key, const std::string& address, double headingY) {
        if (!address.empty()) addText(game::upper(lookup(key)) + " " + game::upper(lookup("by")), headingY);
        // Called even for an empty address, because the warning is logged in there. The link sits
        // 25 under its heading: 435 gives 460.
        addLink(hostOf(address), address, headingY + 25);
    };
    credit("music", addresses_.musicUrl, 435);
    // Both sets supply icons: the buttons' and zindles' pictures and the
    // silhouettes the shape bodies are traced from; neither supplies textures.
    credit("icons", addresses_.gameIconsUrl, 505);
    credit("icons", addresses_.materialIconsUrl, 575);
}

HelpScreen::HelpScreen(platform::Runtime& runtime, foundation::Foundation& foundation)
    : ScreenFrame(runtime, foundation) {
    setTitle(game::upper(lookup("help")));
}

// push is the sum of all moves so far and does not shrink, so the spacing below a moved item is
// kept. With gap 4 and items at 100, 150 and 300, tops 0 and bottoms 60, 30 and 20: the first ends
// at 160, the second needs 164 and sets push to 14, and the third lands on 314. Items must come in
// top to bottom, since each is compared with its predecessor alone; the first stays put, and an
// empty list gives an empty result.
std::vector<double> stackDown(const std::vector<StackItem>& items, double gap) {
    std::vector<double> out;
    double push = 0;
    double above = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        double y = items[i].y + push;
        if (i > 0 && y + items[i].top < above + gap) {
            push += above + gap - (y + items[i].top);
            y = items[i].y + push;
        }
        above = y + items[i].bottom;
        out.push_back(y);
    }
    return out;
}

namespace {

// The shown extent of a paragraph's lines (the first one is empty), from the group's origin.
std::pair<double, double> linesExtent(const platform::display::Group& block) {
    // The first line sets both ends instead of being compared with 0, which would stretch a block
    // lying wholly below its origin. Lines at 40 and 70 that are 30 high give 25 to 85; a block
    // with no line after its first child gives 0 and 0.
    double top = 0, bottom = 0;
    bool first = true;
    for (std::size_t i = 1; i < block.numChildren(); ++i) {
        const auto& line = *block.child(i);
        const double half = line.height() * line.yScale / 2;
        top = first ? line.y - half : std::min(top, line.y - half);
        bottom = first ? line.y + half : std::max(bottom, line.y + half);
        first = false;
    }
    return {top, bottom};
}

}  // namespace

void HelpScreen::createScreen() {
    const auto& s = settings();
    auto& display = runtime().display();
    const double shift = adsShift();
    std::vector<std::shared_ptr<platform::display::DisplayObject>> items;
    // Runs parallel to items: paragraph and picture add one entry to both, so ys[i] below belongs
    // to items[i].
    std::vector<StackItem> places;
    auto paragraph = [&](const char* key, double itemY) {
        auto block = controls::wrappedText(display, {.text = game::upper(lookup(key)),
                                                     .limit = 18,
                                                     .size = 30,
                                                     .font = s.BODY_FONT,
                                                     .color = {s.BODY_COLOR_R, s.BODY_COLOR_G, s.BODY_COLOR_B},
                                                     .maxWidth = textWidth()});
        block->name = key;
        block->x = 0;
        const auto [top, bottom] = linesExtent(*block);
        items.push_back(block);
        places.push_back({itemY + shift, top, bottom});
    };
    auto picture = [&](const char* path, double w, double h, double itemY) {
        auto image = display.newImage(path, w, h);
        image->name = path;
        image->x = std::floor(display.contentWidth() / 2);
        items.push_back(image);
        // An image is placed by its centre, so it reaches half its height each way: the 84-point
        // picture at 420 covers 378 to 462.
        places.push_back({itemY + shift, -h / 2, h / 2});
    };
    paragraph("help_text0", 70);
    paragraph("strategy_1", 190);
    picture("images/ui/help1.png", 320, 84, 420);
    paragraph("strategy_2", 460);
    picture("images/ui/help3.png", 320, 109, 665);
    paragraph("strategy_3", 720);
    picture("images/ui/help2.png", 320, 74, 880);
    // The picture above ends at 880 + 37 = 917, so with nothing pushed so far this text stays at
    // 920 if its top lies at least 1 below its origin; otherwise it moves until its top is at 921.
    paragraph("strategy_4", 920);
    const auto ys = stackDown(places);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->y = ys[i];
        insert(items[i]);
    }
}

}  // namespace nz::screens
