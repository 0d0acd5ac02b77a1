#pragma once
#include <string>

namespace tc {

// A fresh identifier in the usual 36-character hyphenated form. Drawn from its own generator so
// that naming objects never shifts the game's seeded random sequence.
std::string NewGuidText();

} // namespace tc
