// Text helpers shared by the whole game: comma lists split and joined, numbers
// as text with grouped thousands, and word wrap at a number of characters.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nz::foundation {

// Splits `text` at every `separator` (plain text); empty pieces stay. An
// empty separator gives nothing.
std::optional<std::vector<std::string>> explode(std::string_view separator, std::string_view text);

// Joins `list` with `separator`; leading empty entries leave no trace.
std::string implode(std::string_view separator, std::span<const std::string> list);

// A number's decimal text as the game shows it: up to 14 significant digits,
// no trailing zeros ("7", "0.5").
std::string numberText(double number);

// A whole number written plainly ("7", "-1"); nothing for anything else
// (blanks, signs but "-", fractions, numbers too big for 64 bits).
std::optional<std::int64_t> wholeNumber(std::string_view text);

// The number's text with a comma before every group of three digits of its
// leading whole part ("-1,234.5").
std::string comma_value(double number);
std::string comma_value(std::string_view numberText);

// Word-wraps one paragraph so each line, indent included, holds at most
// `limit` characters unless one word is longer. A line break and `indent`
// replace the white space before a word that would overflow.
std::string wrap(std::string_view text, int limit = 72, std::string_view indent = "",
                 std::optional<std::string_view> firstIndent = std::nullopt);

}  // namespace nz::foundation
