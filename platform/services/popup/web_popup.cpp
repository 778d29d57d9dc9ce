// The web pop-up model. A listener may open or close the pop-up while it is
// being asked; a generation count keeps a stale answer from loading anything.
#include "platform/services/web_popup.h"

#include <algorithm>
#include <cctype>

namespace nz::platform::services {
namespace {

// Holds at most one pop-up as state_, reports what happens to it to an observer, and passes http
// and https addresses to openUrl_. open checks a local page before it replaces the current pop-up,
// and navigate asks the listener before it changes the address. Both open and close advance
// generation_, which is how navigate notices that its pop-up went away during the listener's call.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length test must come first, since this form of std::equal would read past the end of a
    // shorter text.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool isRemote(std::string_view address) {
    return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
}

// The page file under `base`, or nothing when the name would leave it.
std::optional<std::filesystem::path> resolvePage(const std::filesystem::path& base, std::string_view name) {
    const std::filesystem::path relative(name);
    // Joining an absolute path to the base would discard the base, so such names are turned away
    // before the join.
    if (name.empty() || relative.is_absolute() || relative.has_root_name()) {
        return std::nullopt;
    }
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(base, ec);
    if (ec) {
        return std::nullopt;
    }
    const auto page = std::filesystem::weakly_canonical(root / relative, ec);
    if (ec) {
        return std::nullopt;
    }
    // Compares whole path components after ".." and existing symlinks are resolved. With root
    // /a/pages, "../x" becomes /a/x and stops at "pages"; /a/pages2 fails too, though a plain text
    // prefix would match. A name that resolves to the root itself is also refused, as no page
    // component is left.
    const auto [rootEnd, pageIt] = std::mismatch(root.begin(), root.end(), page.begin(), page.end());
    if (rootEnd != root.end() || pageIt == page.end()) {
        return std::nullopt;
    }
    return page;
}

}  // namespace

WebPopup::WebPopup(OpenUrl openUrl, ConsoleSink console)
    : openUrl_(std::move(openUrl)), console_(std::move(console)) {}

void WebPopup::notify(std::string_view op, std::string_view address) const {
    if (observer_) {
        observer_(PopupCall{op, address, state_ ? state_->rect : PopupRect{}});
    }
}

void WebPopup::showRemote(std::string_view address) const {
    if (openUrl_) {
        openUrl_(address);
    }
}

bool WebPopup::open(PopupOptions options) {
    State next{options.rect, options.address, {}, options.transparent};
    if (!options.baseFolder.empty()) {
        const auto page = resolvePage(options.baseFolder, options.address);
        if (!page) {
            say(console_, "popup: page " + options.address + " lies outside its folder; not opened");
            return false;
        }
        std::error_code ec;
        // A missing file is only reported; the pop-up still opens with this page path.
        if (!std::filesystem::is_regular_file(*page, ec)) {
            say(console_, "popup: page " + options.address + " not found");
        }
        next.page = *page;
    }
    // Comes after the page check, so a refused page leaves the current pop-up open.
    close();
    ++generation_;
    state_ = std::move(next);
    listener_ = std::move(options.listener);
    notify("open", state_->address);
    if (options.baseFolder.empty() && isRemote(state_->address)) {
        showRemote(state_->address);
    }
    return true;
}

void WebPopup::close() {
    if (!state_) {
        return;
    }
    // The observer is told while state_ still exists, because the call takes its address and
    // rectangle from it.
    notify("close", state_->address);
    ++generation_;
    state_.reset();
    listener_ = nullptr;
}

bool WebPopup::navigate(std::string_view address) {
    if (!state_) {
        return false;
    }
    // If the listener opens a new pop-up at generation 4, close makes it 5 and open 6, so the
    // comparison below fails even though state_ is set again.
    const std::uint64_t asked = generation_;
    // An own copy, because the view may point into text that the listener's actions replace.
    const std::string wanted(address);
    bool allowed = true;
    if (listener_) {
        // A copy: the listener may replace itself by opening a new pop-up.
        const UrlListener listener = listener_;
        allowed = listener(UrlRequest{wanted});
    }
    if (generation_ != asked || !state_) {
        return false;  // the listener closed or replaced this pop-up
    }
    if (!allowed) {
        // A refusal leaves the pop-up open at its old address.
        notify("refused", wanted);
        return false;
    }
    state_->address = wanted;
    notify("load", wanted);
    if (isRemote(wanted)) {
        showRemote(wanted);
    }
    return true;
}

}  // namespace nz::platform::services
