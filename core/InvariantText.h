#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Number reading and writing that ignores the process locale (a decimal point, no grouping), and
// the substring search that the game's text formats are built on.
namespace tc {

// A value or a piece of text that does not read. `where` points into the text that was searched
// (null when unknown) so that the caller can name the line.
class DataFormatError : public std::runtime_error {
public:
    DataFormatError(const std::string& expected, const char* where)
        : std::runtime_error(expected), where_(where) {}
    const char* Where() const { return where_; }

private:
    const char* where_;
};

// A whole number as the original platform reads one: blanks around, an optional sign, decimal
// digits, within 32 bits. Anything else (an empty text too) throws.
int ParseInt(std::string_view text);
// Decimal digits with an optional point, sign and exponent, blanks around; never a comma.
double ParseDouble(std::string_view text);
float ParseFloat(std::string_view text);
// "true" or "false" in any letter case, blanks around.
bool ParseFlag(std::string_view text);

std::string FormatInt(long long value);
// The shortest text that reads back as the same value.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// The text after the first `prefix` at or after `start`, up to the next `suffix`. No prefix:
// nothing. A prefix without its suffix throws.
std::optional<std::string_view> GetTextBetween(std::string_view source, std::string_view prefix,
                                               std::string_view suffix, size_t start = 0);

} // namespace tc
