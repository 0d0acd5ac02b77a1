/*
 * Splits stored strings and turns them into numbers and back without throwing on malformed text.
 * The int and float parsers run the throwing parsers of core/InvariantText.h through one wrapper
 * that turns a format error into false plus a message. The 64-bit parser does its own trimming and
 * range check.
 */
#include "profile/StoredText.h"

#include <charconv>

#include "core/InvariantText.h"

namespace tc {
namespace {

// `out` is assigned only after `parse` returns, so a failed parse leaves the caller's value as it
// was. Exceptions other than DataFormatError pass through.
template <class T, class F>
bool Try(F&& parse, T& out, std::string* error) {
    try {
        out = parse();
        return true;
    } catch (const DataFormatError& e) {
        if (error) *error = e.what();
        return false;
    }
}

} // namespace

// The pieces are views into `text` and must not outlive it. "a;;b" gives "a", "", "b", or "a", "b"
// with dropEmpty; empty text gives one empty piece, or none.
std::vector<std::string_view> SplitText(std::string_view text, char sep, bool dropEmpty) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!(dropEmpty && piece.empty())) out.push_back(piece);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

bool TryParseInt(std::string_view text, int32_t& out, std::string* error) {
    return Try([&] { return ParseInt(text); }, out, error);
}
bool TryParseFloat(std::string_view text, float& out, std::string* error) {
    return Try([&] { return ParseFloat(text); }, out, error);
}

bool TryParseLong(std::string_view text, int64_t& out, std::string* error) {
    std::string_view s = text;
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    // from_chars takes no leading plus, so it is dropped here; "+-5" keeps its plus and so fails.
    if (!s.empty() && s.front() == '+' && s.size() > 1 && s[1] != '-') s.remove_prefix(1);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Stopping short of the end rejects "12x"; `ec` catches overflow.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
        if (error) *error = "a whole number within 64 bits, not \"" + std::string(text.substr(0, 40)) + "\"";
        return false;
    }
    out = v;
    return true;
}

std::string FormatStoredFloat(float value) {
    char buf[48];
    std::string s(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7).ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

} // namespace tc
