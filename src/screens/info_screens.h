// The credits screen "about" (the game's name, version, copyright and the
// links to its site, its Twitter page and its suppliers) and the help screen
// "help" (the aim and four pieces of advice with three pictures).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/screen_frame.h"

namespace nz::platform::display {
class DisplayObject;
}

namespace nz::screens {

// The credits' outside addresses. The game's site comes from GAME_URL; the
// others are the game's own configuration (see defaultCreditsLinks).
struct CreditsLinks {
    std::string gameUrl;
    std::string twitterAccount;  // the account name, without "@"
    std::string musicUrl;
    // The homes of the two icon sets the pictures and the shape bodies are traced from.
    std::string gameIconsUrl;
    std::string materialIconsUrl;
};
// GAME_URL for the site (and the music, which is the game's own) and the
// homes of the icon sets.
CreditsLinks defaultCreditsLinks(const foundation::Settings& settings);

// "www.example.com" of "https://WWW.Example.com/path": the host as written, in lower case.
std::string hostOf(const std::string& address);

// An item of a column: its place, and how far it reaches above and below it.
struct StackItem {
    double y = 0;
    double top = 0;     // negative: above y
    double bottom = 0;
};
// The places of a column's items, top to bottom: each stays where it is asked
// unless the one above reaches into it (a text longer than its room); then it
// and every item below move down together, `gap` points under the one above.
std::vector<double> stackDown(const std::vector<StackItem>& items, double gap = 4);

class AboutScreen : public ScreenFrame {
public:
    AboutScreen(platform::Runtime& runtime, foundation::Foundation& foundation, CreditsLinks links);
    void createScreen() override;

    // The five links in the order of the screen, with the addresses they open.
    struct Link {
        std::shared_ptr<platform::display::DisplayObject> text;
        std::string address;
    };
    const std::vector<Link>& links() const { return links_; }

private:
    // A body-font line centred at itemY (moved down for the advert banner), or,
    // where its ink would meet the line made before it, a line's height below that.
    std::shared_ptr<controls::RetinaText> makeText(const std::string& text, double itemY);
    void addText(const std::string& text, double itemY);
    void addLink(const std::string& text, const std::string& address, double itemY);

    CreditsLinks addresses_;
    std::vector<Link> links_;
    std::shared_ptr<controls::RetinaText> above_;  // the line made last
};

class HelpScreen : public ScreenFrame {
public:
    HelpScreen(platform::Runtime& runtime, foundation::Foundation& foundation);
    void createScreen() override;
};

}  // namespace nz::screens
