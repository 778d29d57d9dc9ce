// The panel's text: a resource page read with libxml2's HTML parser, its
// visible text kept in reading order; the panel follows the pop-up's state.
#include "platform/widgets/web_panel.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>

namespace nz::platform::widgets {

WebPanel::WebPanel(display::Display& display, time::Time& time, services::WebPopup& popup)
    : display_(display), popup_(popup) {
    listener_ = time.addFrameListener([this](const time::FrameEvent&) { sync(); });
}

WebPanel::~WebPanel() {
    listener_.cancel();
    if (panel_) panel_->removeSelf();
}

namespace {

struct DocFreer {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Elements whose content is never shown.
bool hidden(std::string_view name) {
    return name == "head" || name == "script" || name == "style" || name == "noscript" || name == "template";
}

// Elements inside a line of text: "<b>Hel</b>lo" reads "Hello"; any other element parts words.
bool flowsInLine(std::string_view name) {
    static constexpr std::string_view kInline[] = {"a",    "abbr", "b",     "big",  "cite", "code", "em",
                                                   "font", "i",    "mark",  "q",    "s",    "small", "span",
                                                   "strong", "sub", "sup", "tt",   "u"};
    return std::find(std::begin(kInline), std::end(kInline), name) != std::end(kInline);
}

void collect(const xmlNode* node, std::string& out) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content != nullptr) out += reinterpret_cast<const char*>(node->content);
        } else if (node->type == XML_ELEMENT_NODE) {
            const std::string_view name = node->name != nullptr ? reinterpret_cast<const char*>(node->name) : "";
            if (hidden(name)) continue;
            const bool parts = !flowsInLine(name);
            if (parts) out += ' ';
            collect(node->children, out);
            if (parts) out += ' ';
        }
    }
}

}  // namespace

std::string WebPanel::pageText(const std::string& html) {
    // libxml2's HTML parser copes with what browsers cope with and decodes the entities.
    const std::unique_ptr<xmlDoc, DocFreer> doc(
        htmlReadMemory(html.data(), static_cast<int>(std::min<std::size_t>(html.size(), INT_MAX)), nullptr, "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    if (!doc) return {};
    std::string raw;
    collect(xmlDocGetRootElement(doc.get()), raw);
    // Runs of white space read as one space, none at the ends.
    std::string out;
    bool space = false;
    for (char c : raw) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = !out.empty();
        } else {
            if (space) out += ' ';
            space = false;
            out += c;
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
