#include "platform/widgets/web_panel.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace nz::platform::widgets {

WebPanel::WebPanel(display::Display& display, time::Time& time, services::WebPopup& popup)
    : display_(display), popup_(popup) {
    listener_ = time.addFrameListener([this](const time::FrameEvent&) { sync(); });
}

WebPanel::~WebPanel() {
    listener_.cancel();
    if (panel_) panel_->removeSelf();
}

std::string WebPanel::pageText(const std::string& html) {
    std::string out;
    bool inTag = false, space = false;
    std::size_t i = 0;
    auto skipBlock = [&](std::string_view open, std::string_view close) {
        if (html.compare(i, open.size(), open) != 0) return false;
        auto end = html.find(close, i);
        i = end == std::string::npos ? html.size() : end + close.size();
        return true;
    };
    while (i < html.size()) {
        if (!inTag && (skipBlock("<style", "</style>") || skipBlock("<script", "</script>") ||
                       skipBlock("<!--", "-->") || skipBlock("<head", "</head>")))
            continue;
        char c = html[i++];
        if (c == '<') {
            inTag = true;
            space = !out.empty();
        } else if (c == '>') {
            inTag = false;
        } else if (!inTag) {
            if (std::isspace(static_cast<unsigned char>(c))) {
                space = !out.empty();
            } else {
                if (space) out += ' ';
                space = false;
                out += c;
            }
        }
    }
    return out;
}

void WebPanel::sync() {
    const auto& state = popup_.state();
    if (!state) {
        if (panel_) panel_->removeSelf();
        panel_.reset();
        shown_.clear();
        return;
    }
    // A layer taken away with its scene takes the panel along: it is built again.
    if (!panel_ || panel_->isRemoved() || shown_ != state->address) build(*state);
    place();
}

void WebPanel::place() {
    auto layer = above_.lock();
    display::Group* parent = layer && layer->isOnStage() ? layer->parent() : nullptr;
    if (parent == nullptr) {
        panel_->toFront();
        return;
    }
    auto at = parent->indexOf(*layer);
    if (at && parent->indexOf(*panel_) != *at + 1) parent->insert(*at + 1, panel_);
}

void WebPanel::build(const services::WebPopup::State& state) {
    if (panel_) panel_->removeSelf();
    shown_ = state.address;
    panel_ = display_.newGroup();
    panel_->name = "webpopup";
    const auto& r = state.rect;
    double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    auto frame = display_.newRoundedRect(cx, cy, r.width, r.height, std::min(10.0, r.height / 4), panel_.get());
    frame->setFillColor(47, 127, 224, state.transparent ? 200 : 255);
    frame->strokeWidth = 2;
    frame->setStrokeColor(59, 35, 70);
    std::string text = state.address;
    if (!state.page.empty()) {
        std::ifstream in(state.page);
        std::stringstream s;
        s << in.rdbuf();
        text = pageText(s.str());
    }
    double size = std::clamp(r.height * 0.3, 9.0, 18.0);
    auto label = display_.newText(text, cx, cy, "ComicBookCommandoBold", size, panel_.get());
    label->setFillColor(255, 255, 255);
    // Long addresses shrink to fit the frame.
    if (label->width() > r.width - 16 && label->width() > 0) {
        double k = (r.width - 16) / label->width();
        label->xScale = k;
        label->yScale = k;
    }
}

}  // namespace nz::platform::widgets
