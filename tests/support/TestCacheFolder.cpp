// Tests never write into the player's cache folder: unless the environment already points
// XDG_CACHE_HOME into the temporary folder (./test makes one per run), the test program points
// it at one shared by its runs, before any test starts.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const bool kCacheFolderSet = [] {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string temp = fs::temp_directory_path(ec).string();
    const char* now = std::getenv("XDG_CACHE_HOME");
    if (now && now[0] == '/' && !temp.empty() && std::string(now).rfind(temp, 0) == 0) return true;
    setenv("XDG_CACHE_HOME", (fs::temp_directory_path(ec) / "tilecrawl-test-cache").c_str(), 1);
    return true;
}();

} // namespace
