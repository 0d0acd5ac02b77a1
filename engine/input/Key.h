#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Keys the game reads. Back is the escape key (a phone's back button), Menu the menu key.
enum class Key {
    Back, Menu, Return, Space, Tab, Backspace, Delete,
    Up, Down, Left, Right, PageUp, PageDown, Home, End,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Count
};

// "Escape" or "Back", "Menu", "Return", "Space", "F5", "A", "7"...; case-insensitive.
std::optional<Key> KeyFromName(std::string_view name);
std::string KeyName(Key key);

} // namespace eng
