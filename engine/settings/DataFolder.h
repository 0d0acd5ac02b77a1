#pragma once
#include <string>

namespace eng {

// The player's private data folder: $XDG_DATA_HOME/tilecrawl/, else ~/.local/share/tilecrawl/,
// made when missing. Empty when neither variable is set or the folder cannot be made.
std::string DefaultDataFolder();

// The same rule over given variable values (either may be null); does not touch the disk.
std::string DataFolderFrom(const char* xdgDataHome, const char* home);

} // namespace eng
