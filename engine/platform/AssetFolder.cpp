/*
 * Keeps the folder in a function-local static, built on first use, so callers need no start-up
 * order among static objects.
 */
#include "engine/platform/AssetFolder.h"

namespace eng {
namespace {
std::string& Folder() {
#ifdef TC_SOURCE_DIR
    static std::string dir = std::string(TC_SOURCE_DIR) + "/assets";
#else
    static std::string dir = "assets";
#endif
    return dir;
}
} // namespace

const std::string& AssetFolder() { return Folder(); }
void SetAssetFolder(std::string dir) { Folder() = std::move(dir); }

} // namespace eng
