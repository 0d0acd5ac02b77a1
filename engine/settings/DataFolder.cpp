/*
 * Chooses the folder for saved data from the environment and creates it level by level. The choice
 * is kept apart from the disk work, and an empty string stands for failure in both.
 */
#include "engine/settings/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

#include "engine/core/Log.h"

namespace eng {

std::string DataFolderFrom(const char* xdgDataHome, const char* home) {
    // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/tilecrawl/";
    if (home && home[0]) return std::string(home) + "/.local/share/tilecrawl/";
    return {};
}

std::string DefaultDataFolder() {
    std::string folder = DataFolderFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) {
        Log::Error("Neither XDG_DATA_HOME nor HOME is set: there is no data folder to save in");
        return {};
    }
    // Make every missing level (~/.local/share may not exist yet).
    for (size_t i = 1; i <= folder.size(); ++i) {
        // Stops at each slash after the first character and at the full length: "/home/x/" yields
        // "/home", "/home/x" and "/home/x/".
        if (i < folder.size() && folder[i] != '/') continue;
        std::string part = folder.substr(0, i);
        // A level that already exists is the normal case; 0700 keeps new ones private to the user.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            Log::Error("Could not make the data folder " + part);
            return {};
        }
    }
    return folder;
}

} // namespace eng
