// The nesting count of TOML text: strings and comments are skipped as TOML
// reads them, so brackets, braces and dots inside them count for nothing, and
// every bracket, brace and key dot outside them counts.
#include "platform/services/deploy/toml_nesting.h"

#include <vector>

namespace nz::platform::services {
namespace {

class Scanner {
public:
    Scanner(std::string_view text, int limit) : s_(text), limit_(limit) {}

    TomlNesting run() {
        while (i_ < s_.size() && out_.line == 0) {
            step();
        }
        return out_;
    }

private:
    enum class Mode { Statement, Header, Key, Value };
    // An open array or inline table: the level it stands at, and for a
    // table whether a key (whose dots count) is being read.
    struct Open {
        bool table = false;
        int at = 0;
        bool inKey = false;
    };

    void reach(int level) {
        level_ = level;
        if (level > out_.depth) {
            out_.depth = level;
        }
        if (level > limit_ && out_.line == 0) {
            out_.line = line_;
            out_.column = i_ - lineStart_ + 1;
        }
    }

    void newline() {
        ++line_;
        lineStart_ = i_ + 1;
    }

    bool at(std::string_view what) const { return s_.substr(i_, what.size()) == what; }

    // Skips a string of any of TOML's four kinds, leaving a line end that
    // closes a one-line string for the main loop.
    void skipString() {
        const char quote = s_[i_];
        const bool basic = quote == '"';
        if (at(basic ? "\"\"\"" : "'''")) {
            i_ += 3;
            while (i_ < s_.size()) {
                const char c = s_[i_];
                if (basic && c == '\\' && i_ + 1 < s_.size()) {
                    if (s_[i_ + 1] == '\n') {
                        ++i_;
                        newline();
                    }
                    i_ += 2;
                } else if (c == quote) {
                    // A run of three to five quotes closes it; up to two belong to the text.
                    std::size_t run = 0;
                    while (i_ < s_.size() && s_[i_] == quote) {
                        ++run;
                        ++i_;
                    }
                    if (run >= 3) {
                        return;
                    }
                } else {
                    if (c == '\n') {
                        newline();
                    }
                    ++i_;
                }
            }
            return;
        }
        ++i_;
        while (i_ < s_.size() && s_[i_] != '\n') {
            const char c = s_[i_];
            if (basic && c == '\\' && i_ + 1 < s_.size() && s_[i_ + 1] != '\n') {
                i_ += 2;
                continue;
            }
            ++i_;
            if (c == quote) {
                return;
            }
        }
    }

    void skipComment() {
        while (i_ < s_.size() && s_[i_] != '\n') {
            ++i_;
        }
    }

    void step() {
        const char c = s_[i_];
        if (c == '"' || c == '\'') {
            if (mode_ == Mode::Statement) {
                startKey();
            }
            skipString();
            return;
        }
        if (c == '#') {
            skipComment();
            return;
        }
        if (c == '\n') {
            newline();
            if (open_.empty()) {
                mode_ = Mode::Statement;
            }
            ++i_;
            return;
        }
        switch (mode_) {
            case Mode::Statement:
                statement(c);
                break;
            case Mode::Header:
                header(c);
                break;
            case Mode::Key:
                if (c == '.') {
                    reach(level_ + 1);
                } else if (c == '=') {
                    mode_ = Mode::Value;
                }
                break;
            case Mode::Value:
                value(c);
                break;
        }
        ++i_;
    }

    void startKey() {
        mode_ = Mode::Key;
        reach(base_ + 1);
    }

    void statement(char c) {
        if (c == ' ' || c == '\t' || c == '\r') {
            return;
        }
        if (c == '[') {
            if (at("[[")) {
                ++i_;
            }
            mode_ = Mode::Header;
            reach(2);
            return;
        }
        startKey();
        if (c == '=') {
            mode_ = Mode::Value;
        }
    }

    void header(char c) {
        if (c == '.') {
            reach(level_ + 2);
        } else if (c == ']') {
            if (at("]]")) {
                ++i_;
            }
            base_ = level_;
            mode_ = Mode::Statement;
        }
    }

    void value(char c) {
        Open* top = open_.empty() ? nullptr : &open_.back();
        switch (c) {
            case '[':
                open_.push_back({.table = false, .at = level_});
                reach(level_ + 1);
                break;
            case '{':
                open_.push_back({.table = true, .at = level_, .inKey = true});
                reach(level_ + 1);
                break;
            case ']':
            case '}':
                if (top != nullptr) {
                    level_ = top->at;
                    open_.pop_back();
                }
                break;
            case ',':
                if (top != nullptr && top->table) {
                    top->inKey = true;
                    reach(top->at + 1);
                } else if (top != nullptr) {
                    level_ = top->at + 1;
                }
                break;
            case '=':
                if (top != nullptr && top->table) {
                    top->inKey = false;
                }
                break;
            case '.':
                if (top != nullptr && top->table && top->inKey) {
                    reach(level_ + 1);
                }
                break;
            default:
                break;
        }
    }

    std::string_view s_;
    int limit_;
    std::size_t i_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
    Mode mode_ = Mode::Statement;
    int base_ = 0;   // the level of the last table header's table
    int level_ = 0;  // the level of what is being read
    std::vector<Open> open_;
    TomlNesting out_;
};

}  // namespace

TomlNesting measureTomlNesting(std::string_view text, int limit) { return Scanner(text, limit).run(); }

}  // namespace nz::platform::services
