#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

// Text helpers for the strings the game keeps in the settings store. Numbers use the invariant
// form (decimal point, no grouping, leading "-") whatever the process locale.

// Pieces between `sep`; empty pieces are kept unless dropEmpty.
std::vector<std::string_view> SplitText(std::string_view text, char sep, bool dropEmpty);

// A whole 32-bit integer: optional blanks around it, an optional sign.
bool ParseStoredInt(std::string_view text, int32_t& out);
// A whole 64-bit integer, the same form.
bool ParseStoredLong(std::string_view text, int64_t& out);
// A single-precision number: optional blanks, optional sign, digits with an optional decimal point
// and exponent.
bool ParseStoredFloat(std::string_view text, float& out);

std::string FormatStoredInt(int64_t value);
// General format with at most seven significant digits: 15 -> "15", 15.5 -> "15.5",
// 1e7 -> "1E+07".
std::string FormatStoredFloat(float value);

} // namespace tc
