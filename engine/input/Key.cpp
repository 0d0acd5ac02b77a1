/*
 * Converts keys to their names and back. KeyName is the one source of spellings: KeyFromName
 * checks a few aliases, then searches for the key whose KeyName matches.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace eng {
namespace {
// Indexed by the enum value, so the order must match the first enumerators of Key: Return is 2 and
// so is its name here.
constexpr std::array<std::string_view, 15> kNamed = {"Back", "Menu", "Return", "Space", "Tab", "Backspace", "Delete",
                                                    "Up", "Down", "Left", "Right", "PageUp", "PageDown", "Home", "End"};

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
} // namespace

std::string KeyName(Key key) {
    int k = static_cast<int>(key);
    if (k < static_cast<int>(kNamed.size())) return std::string(kNamed[static_cast<size_t>(k)]);
    if (key >= Key::F1 && key <= Key::F12) {
        std::string s = "F"; // appended, not "F" + ...: g++ 12 -O3 warns falsely on that form
        // F5 is 19 and F1 is 15, so 19 - 15 + 1 gives "F5".
        s += std::to_string(k - static_cast<int>(Key::F1) + 1);
        return s;
    }
    if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + (k - static_cast<int>(Key::A))));
    if (key >= Key::Digit0 && key <= Key::Digit9)
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(Key::Digit0))));
    return "?";
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Aliases are accepted only when reading; KeyName gives "Back" for a key read from "Esc".
    if (SameText(name, "Escape") || SameText(name, "Esc")) return Key::Back;
    if (SameText(name, "Enter")) return Key::Return;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (SameText(name, KeyName(static_cast<Key>(k)))) return static_cast<Key>(k);
    return std::nullopt;
}

} // namespace eng
