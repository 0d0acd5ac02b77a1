#include "profile/StoredText.h"

#include <charconv>
#include <type_traits>

namespace tc {
namespace {

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

template <class T>
bool ParseWhole(std::string_view text, T& out) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // from_chars takes a "-" itself but never a "+", and no second sign after ours.
    if (s.empty() || s.front() == '+' || s.front() == '-') return false;
    std::string buf;
    if (negative) {
        buf = "-";
        buf += s;
        s = buf;
    }
    T v{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        // Only plain digits: no "inf" or "nan", no hexadecimal.
        for (char c : s)
            if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return false;
        r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    } else {
        r = std::from_chars(s.data(), s.data() + s.size(), v);
    }
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

} // namespace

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

bool ParseStoredInt(std::string_view text, int32_t& out) { return ParseWhole(text, out); }
bool ParseStoredLong(std::string_view text, int64_t& out) { return ParseWhole(text, out); }
bool ParseStoredFloat(std::string_view text, float& out) { return ParseWhole(text, out); }

std::string FormatStoredInt(int64_t value) {
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

std::string FormatStoredFloat(float value) {
    char buf[48];
    std::string s(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7).ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

} // namespace tc
