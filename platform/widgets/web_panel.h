// Draws the web pop-up: no web engine is embedded, so an open pop-up shows as
// a framed panel at its place with the page's text (a page of the resources)
// or the address it is on. It follows the pop-up's state once a frame.
#pragma once

#include <memory>
#include <string>

#include "platform/display/display.h"
#include "platform/services/web_popup.h"
#include "platform/time/time.h"

namespace nz::platform::widgets {

class WebPanel {
public:
    WebPanel(display::Display& display, time::Time& time, services::WebPopup& popup);
    ~WebPanel();
    WebPanel(const WebPanel&) = delete;
    WebPanel& operator=(const WebPanel&) = delete;

    // The panel on screen, or nullptr while the pop-up is closed.
    const std::shared_ptr<display::Group>& panel() const { return panel_; }
    // Brings the drawing in line with the pop-up (called once a frame).
    void sync();
    // Keeps the panel directly above `layer` while it is on the stage, so the
    // layers over it stay readable; on top of everything otherwise.
    void keepAbove(std::weak_ptr<display::DisplayObject> layer) { above_ = std::move(layer); }

    // The visible text of an HTML page, parsed by libxml2: the head, scripts and
    // styles dropped, entities decoded, block elements parting words, spaces folded.
    static std::string pageText(const std::string& html);

private:
    void build(const services::WebPopup::State& state);
    void place();

    display::Display& display_;
    services::WebPopup& popup_;
    time::Handle listener_;
    std::shared_ptr<display::Group> panel_;
    std::string shown_;  // the address the panel was drawn for
    std::weak_ptr<display::DisplayObject> above_;
};

}  // namespace nz::platform::widgets
