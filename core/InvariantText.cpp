/*
 * Reads and writes numbers through from_chars and to_chars, and cuts quoted values out of larger
 * texts. The readers trim blanks, check the shape of what is left, convert it, and throw
 * DataFormatError when any step fails. Errors carry a pointer into the caller's own text, taken
 * before trimming, so a caller can work out the position; GetTextBetween returns views into its
 * source for the same reason, and they are valid only while that source lives.
 */
#include "core/InvariantText.h"

#include <charconv>
#include <limits>

namespace tc {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Shows at most 40 characters of the text, so a long unreadable value does not flood the message.
std::string Quoted(std::string_view s) {
    constexpr size_t kShown = 40;
    std::string out = "\"";
    out.append(s.substr(0, kShown));
    if (s.size() > kShown) out += "...";
    out += "\"";
    return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the shape [sign] digits [. digits] [e [sign] digits], with at least one digit before the
// exponent; from_chars alone would also take "inf" and "nan".
bool IsDecimalReal(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    // Digits on either side of the point count together, so "5." and ".5" pass while "." and "-"
    // do not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

template <class T>
T ParseRealAs(std::string_view text, const char* what) {
    std::string_view s = Trim(text);
    if (!IsDecimalReal(s)) throw DataFormatError(std::string("a ") + what + ", not " + Quoted(text), text.data());
    // The shape check has already refused an empty text, so front() has a character to read.
    if (s.front() == '+') s.remove_prefix(1); // from_chars takes no plus sign
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // The limit depends on T: "1e39" reads as a double but is out of range for a float.
    if (ec == std::errc::result_out_of_range)
        throw DataFormatError(std::string("a ") + what + " in range, not " + Quoted(text), text.data());
    if (ec != std::errc() || end != s.data() + s.size())
        throw DataFormatError(std::string("a ") + what + ", not " + Quoted(text), text.data());
    return value;
}

template <class T>
std::string ShortestText(T value) {
    // 64 characters are ample: a long long needs at most 20 and the shortest form of a double at
    // most 24.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

} // namespace

int ParseInt(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts a minus but no plus. The digit test
    // that follows then refuses a second sign, as in "+-5".
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !IsDigit(s.front()))
        throw DataFormatError("a whole number, not " + Quoted(text), text.data());
    // Read the magnitude wide so that -2147483648 reads and 2147483648 does not.
    long long magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // Success needs the whole text consumed: "12a" converts to 12 but stops early, and goes to the
    // whole-number error below.
    if (ec == std::errc() && end == s.data() + s.size()) {
        long long v = negative ? -magnitude : magnitude;
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    } else if (ec != std::errc::result_out_of_range) {
        throw DataFormatError("a whole number, not " + Quoted(text), text.data());
    }
    // Two cases meet here: 3000000000 fits the wide magnitude but not an int, and a magnitude too
    // long even for long long was reported as out of range.
    throw DataFormatError("a whole number within 32 bits, not " + Quoted(text), text.data());
}

double ParseDouble(std::string_view text) { return ParseRealAs<double>(text, "decimal number"); }
float ParseFloat(std::string_view text) { return ParseRealAs<float>(text, "decimal number"); }

bool ParseFlag(std::string_view text) {
    std::string_view s = Trim(text);
    auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char c = a[i];
            // Only the letters of a are lowered, so b must be given in lower case.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != b[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase(s, "true")) return true;
    if (equalsIgnoringCase(s, "false")) return false;
    throw DataFormatError("true or false, not " + Quoted(text), text.data());
}

std::string FormatInt(long long value) { return ShortestText(value); }
std::string FormatFloat(float value) { return ShortestText(value); }
std::string FormatDouble(double value) { return ShortestText(value); }

std::optional<std::string_view> GetTextBetween(std::string_view source, std::string_view prefix,
                                               std::string_view suffix, size_t start) {
    if (start > source.size()) return std::nullopt;
    size_t at = source.find(prefix, start);
    if (at == std::string_view::npos) return std::nullopt;
    size_t from = at + prefix.size();
    // The search starts behind the prefix, so a quote that ends the prefix is not taken for the
    // closing one. With prefix Gold=" the text Gold="5" gives 5, and Gold="" gives an empty view,
    // which differs from the nullopt of a missing prefix.
    size_t to = source.find(suffix, from);
    if (to == std::string_view::npos) {
        std::string expected;
        if (suffix == "\"")
            expected.append("a closing quote after ").append(prefix);
        else
            expected.append("\"").append(suffix).append("\" to close \"").append(prefix).append("\"");
        throw DataFormatError(expected, source.data() + at);
    }
    return source.substr(from, to - from);
}

} // namespace tc
