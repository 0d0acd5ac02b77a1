/*
 * Answers questions about the user's surroundings from environment variables, and carries out
 * requests to quit or to open a web address. OpenUrl passes the address through IsWebUrl, then
 * gives an argument vector to launcher when one is set, else to SpawnDetached. Quit saves the
 * settings before it asks the world to stop.
 */
#include "engine/platform/Platform.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/settings/SettingsStore.h"

namespace eng {

Platform* Platform::Of(World& world) { return world.Service<Platform>(); }

std::string Platform::SystemLanguage() const {
    return LanguageNameOfLocale(
        MessageLocale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

std::filesystem::path Platform::DefaultDataFolder(const char* xdgDataHome, const char* home) {
    // The XDG base-directory rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome && *xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "tilecrawl";
    std::filesystem::path h = (home && *home) ? home : ".";
    return h / ".local" / "share" / "tilecrawl";
}

std::filesystem::path Platform::DataFolder() const {
    std::filesystem::path dir = dataFolder_.empty() ? DefaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) : dataFolder_;
    std::error_code ec;
    // A folder that already exists is no error; on failure the path is still returned, after the
    // log entry.
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("Cannot make the data folder " + dir.string() + ": " + ec.message());
    return dir;
}

void Platform::Quit() {
    Log::Info("Quit Requested");
    // The frame loop ends after this frame; the store goes to disk now, so nothing saved before the
    // quit can be lost whatever the rest of the way out does.
    if (SettingsStore* store = world_.Service<SettingsStore>()) store->Save();
    world_.RequestQuit();
}

bool Platform::IsWebUrl(const std::string& url) {
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::string l = lower(url.substr(0, 8));
    size_t rest;
    if (l.rfind("https://", 0) == 0) rest = 8;
    else if (l.rfind("http://", 0) == 0) rest = 7;
    else return false;
    if (url.size() <= rest) return false; // no host
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 127) return false; // spaces and control characters
    return url[rest] != '/' && url[rest] != '-';
}

bool Platform::OpenUrl(const std::string& url) {
    if (!IsWebUrl(url)) {
        Log::Warning("Refusing to open a non-web address: " + url);
        return false;
    }
    std::vector<std::string> argv = {"xdg-open", url};
    return launcher ? launcher(argv) : SpawnDetached(argv);
}

bool SpawnDetached(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    // Built before the fork, so the child need not allocate; the pointers borrow from args, which
    // must stay unchanged until exec.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Fork twice so that the browser is never our child to reap.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            execvp(argv[0], argv.data());
            // Reached only when execvp fails; _exit skips the exit handlers and stream buffers
            // copied from the parent.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // Returns quickly, because the child exits right after its own fork and does not wait for the
    // program.
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace eng
