// The web pop-up, as a model: no web engine is embedded. It holds the framed
// panel's place and page for whoever draws it, asks its listener about every
// address it is about to load, and opens real (http/https) pages in the
// system browser through the injected open-URL function.
#pragma once

#include "platform/services/console_sink.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nz::platform::services {

struct PopupRect {
    double x = 0;  // content points, left edge
    double y = 0;  // content points, top edge
    double width = 0;
    double height = 0;
    friend bool operator==(const PopupRect&, const PopupRect&) = default;
};

// What the listener is asked about.
struct UrlRequest {
    std::string url{};
};
// Answers true to let the load go on, false to refuse it.
using UrlListener = std::function<bool(const UrlRequest&)>;

struct PopupOptions {
    PopupRect rect{};
    std::string address{};               // a remote address, or a page name under baseFolder
    std::filesystem::path baseFolder{};  // set: address names a page in this folder
    bool transparent = false;            // no background behind the page
    UrlListener listener{};              // asked about every load after the opening one
};

// What an observer (the run's trace) sees.
struct PopupCall {
    std::string_view op{};  // "open", "close", "load", "refused"
    std::string_view address{};
    PopupRect rect{};
};

class WebPopup {
public:
    using OpenUrl = std::function<void(std::string_view address)>;
    using Observer = std::function<void(const PopupCall&)>;

    // What the panel shows while open.
    struct State {
        PopupRect rect;
        std::string address;         // as opened, then the last address loaded
        std::filesystem::path page;  // the resolved page file, for a page under baseFolder
        bool transparent = false;
    };

    WebPopup(OpenUrl openUrl, ConsoleSink console);

    // Opens the pop-up, replacing one on screen. The opening address is not
    // put to the listener. A page that would resolve outside its folder is
    // refused with one line; false then.
    bool open(PopupOptions options);
    // Closes the pop-up on screen; harmless when none is.
    void close();
    bool isOpen() const { return state_.has_value(); }
    const std::optional<State>& state() const { return state_; }

    // The pop-up is about to load `address` (a link followed, a redirect):
    // the listener decides. Returns whether it loaded. Scripts and tests call
    // it; a closed pop-up loads nothing.
    bool navigate(std::string_view address);

    void setObserver(Observer observer) { observer_ = std::move(observer); }

private:
    void notify(std::string_view op, std::string_view address) const;
    void showRemote(std::string_view address) const;

    OpenUrl openUrl_;
    ConsoleSink console_;
    Observer observer_;
    std::optional<State> state_;
    UrlListener listener_;
    std::uint64_t generation_ = 0;  // changes with every open and close
};

}  // namespace nz::platform::services
