#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using SettingValue = std::variant<int, float, std::string>;
using SettingsMap = std::map<std::string, SettingValue, std::less<>>;

// The settings file: a header line, one line per key ("i", "f" or "s", a blank, the escaped key,
// "=", the value) and an end line with the count, so that a cut-off file is told from a whole one.
// Keys and values may hold any bytes: backslash and control bytes are written as escapes, and "="
// too inside a key.
std::string EncodeSettings(const SettingsMap& values);

// False with a reason when the text is not a whole settings file.
bool DecodeSettings(std::string_view text, SettingsMap& out, std::string& error);

} // namespace eng
