#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

// Text helpers for the strings the game keeps in the settings store. Numbers are read and written
// in the invariant form of core/InvariantText.h whatever the process locale.

// Pieces between `sep`; empty pieces are kept unless dropEmpty.
std::vector<std::string_view> SplitText(std::string_view text, char sep, bool dropEmpty);

// False, with what was expected in `error` when given, when the text is not such a number.
bool TryParseInt(std::string_view text, int32_t& out, std::string* error = nullptr);
bool TryParseFloat(std::string_view text, float& out, std::string* error = nullptr);
// A whole number within 64 bits: blanks around, an optional sign.
bool TryParseLong(std::string_view text, int64_t& out, std::string* error = nullptr);

// General format with at most seven significant digits: 15 -> "15", 15.5 -> "15.5",
// 1e7 -> "1E+07".
std::string FormatStoredFloat(float value);

} // namespace tc
