// The toolbox's wiring to the runtime.
#include "foundation/utils.h"

#include "foundation/ads.h"
#include "foundation/i18n.h"
#include "foundation/settings.h"
#include "platform/runtime/runtime.h"

namespace nz::foundation {

// Gathers the run's shared helpers around the runtime and passes printing and adverts on to it.
// Members are initialised in the order the class declares them, which matters here: the centres
// read the content size, and progress_ is given store_, so both must come later. The store's
// report callback turns each write or removal into a call on the runtime's storage.
Utils::Utils(platform::Runtime& runtime, const Settings& settings, const I18n& i18n, SocialServices services)
    : contentWidth(runtime.display().contentWidth()), contentHeight(runtime.display().contentHeight()),
      centerX(contentWidth / 2), centerY(contentHeight / 2),
      isSimulator(runtime.system().environment() == "simulator"), runtime_(runtime), settings_(settings),
      services_(services), random_(runtime.seed()),
      store_(runtime.storage().documentsDir(), runtime.console().warnings(),
             [&storage = runtime.storage()](bool written, std::string_view name, std::string_view value) {
                 if (written) storage.reportWrite(name, value);
                 else storage.reportRemove(name);
             }),
      progress_(store_, settings, runtime.console().warnings()),
      social_(runtime.console().sink(), runtime.console().warnings(), settings, i18n, services, contentWidth, contentHeight) {}

void Utils::removeFile(std::string_view fileName) const { runtime_.console().print(store_.removeFile(fileName)); }

void Utils::showAds() {
    if (services_.popup != nullptr) {
        // The qualifier is needed: inside this method a plain showAds would find the member and
        // not the free function.
        foundation::showAds(runtime_, settings_, *services_.popup);
    }
}

}  // namespace nz::foundation
