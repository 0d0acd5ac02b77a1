/*
 * Converts a settings map to line-based text and back. Encoding writes a header, one typed and
 * escaped line per entry, and a closing count; decoding checks all of these strictly and rejects
 * the whole text at the first mismatch. Escaping keeps raw newlines out of entries and raw "=" out
 * of keys, and the decoder relies on that to split lines and find the end of a key.
 */
#include "engine/settings/SettingsFormat.h"

#include <charconv>

namespace eng {
namespace {

constexpr std::string_view kHeader = "tilecrawl-settings 1";
constexpr char kHex[] = "0123456789ABCDEF";

// Appends to out without clearing it. A newline becomes \x0A, and "=" in a key becomes \x3D; bytes
// from 0x80 up pass unchanged, so UTF-8 text stays readable.
void Escape(std::string& out, std::string_view s, bool isKey) {
    for (char ch : s) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes
        // below 0x20.
        auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F || (isKey && c == '=')) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses Escape and also takes lower-case hex digits. Returns false on a lone backslash or an
// unknown or shortened escape, leaving out partly filled.
bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '\\') {
            out += '\\';
            // Skips the rest of the escape; the loop's own ++i covers the backslash.
            i += 1;
        } else if (i + 3 < s.size() && s[i + 1] == 'x' && HexDigit(s[i + 2]) >= 0 && HexDigit(s[i + 3]) >= 0) {
            out += static_cast<char>(HexDigit(s[i + 2]) * 16 + HexDigit(s[i + 3]));
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// from_chars stops quietly at the first character it cannot use, so the end pointer is checked as
// well: "12" passes, while "12a", an empty string and an out-of-range number fail.
template <class T>
bool ParseWhole(std::string_view s, T& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

} // namespace

std::string EncodeSettings(const SettingsMap& values) {
    std::string out;
    out.reserve(64 + values.size() * 32);
    out += kHeader;
    out += '\n';
    char num[64];
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            out += "i ";
            Escape(out, key, true);
            out += '=';
            out.append(num, std::to_chars(num, num + sizeof num, *i).ptr);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += "f ";
            Escape(out, key, true);
            out += '=';
            // Without a precision, to_chars writes the shortest digits that read back as the same
            // float, so repeated saves do not drift.
            out.append(num, std::to_chars(num, num + sizeof num, *f).ptr);
        } else {
            out += "s ";
            Escape(out, key, true);
            out += '=';
            Escape(out, std::get<std::string>(value), false);
        }
        out += '\n';
    }
    out += "end ";
    out.append(num, std::to_chars(num, num + sizeof num, values.size()).ptr);
    out += '\n';
    return out;
}

bool DecodeSettings(std::string_view text, SettingsMap& out, std::string& error) {
    // Entries gather here and reach out only after the end line has been checked, so a failed
    // decode leaves the caller's map as it was.
    SettingsMap values;
    size_t pos = 0;
    size_t lineNo = 0;
    bool ended = false;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // The encoder ends each line with a newline, so a last line without one means the file was
        // cut off.
        if (nl == std::string_view::npos) {
            ++lineNo;
            return fail("the file ends inside a line");
        }
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        if (ended) return fail("text after the end line");
        if (lineNo == 1) {
            if (line != kHeader) return fail("not a settings file (expected \"" + std::string(kHeader) + "\")");
            continue;
        }
        // Cannot be confused with an entry, whose second character is a blank.
        if (line.rfind("end ", 0) == 0) {
            size_t count = 0;
            if (!ParseWhole(line.substr(4), count)) return fail("bad entry count");
            if (count != values.size())
                return fail("the end line counts " + std::to_string(count) + " entries, found " +
                            std::to_string(values.size()));
            ended = true;
            continue;
        }
        if (line.size() < 2 || line[1] != ' ' || (line[0] != 'i' && line[0] != 'f' && line[0] != 's'))
            return fail("expected an entry (i, f or s, a blank, key=value)");
        std::string_view body = line.substr(2);
        // The first "=" is the separator, since those inside a key are escaped. In "s a\x3Db=c=d"
        // the key is "a=b" and the value "c=d".
        size_t eq = body.find('=');
        if (eq == std::string_view::npos) return fail("entry without \"=\"");
        std::string key;
        if (!Unescape(body.substr(0, eq), key)) return fail("bad escape in a key");
        std::string_view raw = body.substr(eq + 1);
        SettingValue value;
        if (line[0] == 'i') {
            int i = 0;
            if (!ParseWhole(raw, i)) return fail("bad integer for \"" + key + "\"");
            value = i;
        } else if (line[0] == 'f') {
            float f = 0;
            if (!ParseWhole(raw, f)) return fail("bad number for \"" + key + "\"");
            value = f;
        } else {
            std::string s;
            if (!Unescape(raw, s)) return fail("bad escape in the value of \"" + key + "\"");
            value = std::move(s);
        }
        // emplace refuses a key that is already there, so a duplicate fails the decode instead of
        // one value silently winning.
        if (!values.emplace(std::move(key), std::move(value)).second) return fail("a key appears twice");
    }
    if (lineNo == 0) return fail("the file is empty");
    if (!ended) return fail("the end line is missing (the file was cut off)");
    out = std::move(values);
    return true;
}

} // namespace eng
