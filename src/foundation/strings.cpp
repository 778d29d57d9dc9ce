// The comma-list, number-text and word-wrap helpers.
#include "foundation/strings.h"

#include <charconv>

#include <cctype>
#include <cstdio>

namespace nz::foundation {
namespace {

// Splits and joins lists, reads and writes numbers as text, groups thousands and wraps words, with
// no state kept between calls. The comma_value that takes a number formats it with numberText and
// hands the text to the overload that inserts the commas. That overload and wrap class characters
// through the two helpers here, which cast to unsigned char first because the C functions are
// undefined for a negative char.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::optional<std::vector<std::string>> explode(std::string_view separator, std::string_view text) {
    if (separator.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> pieces;
    std::size_t from = 0;
    // The search resumes after the whole separator, so matches never overlap: "a,,b" gives "a", ""
    // and "b". The piece after the last match is added below, so empty text still yields one empty
    // piece.
    for (auto at = text.find(separator, from); at != std::string_view::npos; at = text.find(separator, from)) {
        pieces.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    pieces.emplace_back(text.substr(from));
    return pieces;
}

std::string implode(std::string_view separator, std::span<const std::string> list) {
    std::string out;
    for (const auto& entry : list) {
        // Tests the text so far, not the position in the list: "", "a", "", "b" joined with ","
        // gives "a,,b".
        if (out.empty()) {
            out = entry;
        } else {
            out.append(separator).append(entry);
        }
    }
    return out;
}

std::string numberText(double number) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14g", number);
    return buffer;
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t n = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, n);
    // Parsing stops at the first character that doesn't fit, so "7x" is caught by p falling short
    // of end, and overflow by ec.
    if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
    return n;
}

std::string comma_value(double number) { return comma_value(numberText(number)); }

std::string comma_value(std::string_view text) {
    std::string out(text);
    const std::size_t start = !out.empty() && out.front() == '-' ? 1 : 0;
    std::size_t digits = 0;
    while (start + digits < out.size() && isDigit(out[start + digits])) {
        ++digits;
    }
    // Each pass splits the leading run before its last three digits.
    while (digits > 3) {
        // Working from the right keeps the remaining count valid as an index: "1234567" becomes
        // "1234,567", then "1,234,567".
        digits -= 3;
        out.insert(start + digits, 1, ',');
    }
    return out;
}

std::string wrap(std::string_view text, int limit, std::string_view indent, std::optional<std::string_view> firstIndent) {
    const std::string_view first = firstIndent.value_or(indent);
    // Character positions count from 1, as the line lengths below do.
    long here = 1 - static_cast<long>(first.size());
    std::string out(first);
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isSpace(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t runEnd = i;
        while (runEnd < text.size() && isSpace(text[runEnd])) {
            ++runEnd;
        }
        std::size_t wordEnd = runEnd;
        while (wordEnd < text.size() && !isSpace(text[wordEnd])) {
            ++wordEnd;
        }
        if (wordEnd == runEnd) {  // trailing white space stays
            out.append(text.substr(i));
            break;
        }
        const long st = static_cast<long>(runEnd) + 1;
        const long fi = static_cast<long>(wordEnd) + 1;
        // The difference is the line's length with this word, since here is moved back by the
        // indent. With limit 10 and no indent, "hello world foo" breaks before "world" (12 - 1 =
        // 11); "foo" then fits (16 - 7 = 9).
        if (fi - here > limit) {
            out += '\n';
            out.append(indent);
            here = st - static_cast<long>(indent.size());
        } else {
            out.append(text.substr(i, runEnd - i));
        }
        out.append(text.substr(runEnd, wordEnd - runEnd));
        i = wordEnd;
    }
    return out;
}

}  // namespace nz::foundation
