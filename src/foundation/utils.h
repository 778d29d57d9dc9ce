// The game's shared toolbox, one per run: load-time values, the random
// generator, the small-value store, social posting and the saved progress,
// the advert banner. Built once at start-up and handed to whoever needs it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/progress.h"
#include "foundation/random.h"
#include "foundation/social.h"
#include "foundation/store.h"

namespace nz::platform {
class Runtime;
}

namespace nz::foundation {

struct Settings;
class I18n;

class Utils {
public:
    // Takes the content size and environment now and seeds the random
    // generator with the run's seed (the wall clock in whole seconds in a
    // window, fixed or given headless). `runtime`, `settings`,
    // `i18n` and the services must outlive it.
    Utils(platform::Runtime& runtime, const Settings& settings, const I18n& i18n, SocialServices services = {});
    Utils(const Utils&) = delete;
    Utils& operator=(const Utils&) = delete;

    // Load-time values, in points.
    const double contentWidth;
    const double contentHeight;
    const double centerX;  // half the content width
    const double centerY;  // half the content height
    const bool isSimulator;  // the environment is "simulator"

    Random& random() { return random_; }
    const ValueStore& store() const { return store_; }
    ValueStore& store() { return store_; }
    // Every saved file of the game, read and written in one place.
    const Progress& progress() const { return progress_; }

    void saveValue(std::string_view fileName, std::string_view value) const { store_.saveValue(fileName, value); }
    std::optional<std::string> loadValue(std::string_view fileName) const { return store_.loadValue(fileName); }
    std::string loadValue(std::string_view fileName, std::string_view fallback) const {
        return store_.loadValue(fileName, fallback);
    }
    // Deletes the file and prints how it went (an ordinary line: the reset's report).
    void removeFile(std::string_view fileName) const;

    void facebookPostStatus(std::string_view message) { social_.facebookPostStatus(message); }
    void twitterPostStatus(std::string_view message) { social_.twitterPostStatus(message); }

    // Opens the advert banner when ADS is on and a web pop-up exists.
    void showAds();

private:
    platform::Runtime& runtime_;
    const Settings& settings_;
    SocialServices services_;
    Random random_;
    ValueStore store_;
    Progress progress_;
    Social social_;
};

}  // namespace nz::foundation
