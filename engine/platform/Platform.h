#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Window.h"

namespace eng {

class World;

enum class PlatformKind { DesktopLinux };

// Facts about the machine the game runs on, and the few requests it may make of it. A world service.
class Platform {
public:
    Platform(World& world, WindowControl* window) : world_(world), window_(window) {}
    static Platform* Of(World& world);

    PlatformKind kind() const { return PlatformKind::DesktopLinux; }
    bool IsDesktop() const { return true; }

    // The --portrait option: a window taller than wide, laid out as a phone held upright. It stands
    // for "running inside the development editor".
    bool portrait = false;

    // The language the desktop's messages are in, by its English name ("German"; Chinese as
    // "ChineseSimplified" or "ChineseTraditional"), from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
    std::string SystemLanguage() const;

    // Where the player's data lives: --data-dir, else $XDG_DATA_HOME/tilecrawl, else
    // ~/.local/share/tilecrawl. Made on first request.
    std::filesystem::path DataFolder() const;
    void SetDataFolder(std::filesystem::path dir) { dataFolder_ = std::move(dir); }
    static std::filesystem::path DefaultDataFolder(const char* xdgDataHome, const char* home);

    // Ends the game after this frame: logs it and saves the settings store first. The window's
    // close button comes here too.
    void Quit();

    int ScreenWidth() const { return window_ ? window_->Width() : 0; }
    int ScreenHeight() const { return window_ ? window_->Height() : 0; }
    void SetWindowed(int width, int height) {
        if (window_) window_->SetWindowed(width, height);
    }
    void SetFullScreen(bool on) {
        if (window_) window_->SetFullScreen(on);
    }
    bool IsFullScreen() const { return window_ && window_->IsFullScreen(); }

    // Opens an http or https address in the desktop's browser; anything else is refused and logged.
    // Started as xdg-open with an argument vector, never through a shell.
    bool OpenUrl(const std::string& url);
    static bool IsWebUrl(const std::string& url);
    // Tests replace how the program is started; it receives the full argument vector.
    std::function<bool(const std::vector<std::string>& argv)> launcher;

private:
    World& world_;
    WindowControl* window_;
    std::filesystem::path dataFolder_;
};

// Starts argv[0] found on PATH with the given arguments, detached; false when it cannot be started.
bool SpawnDetached(const std::vector<std::string>& argv);

} // namespace eng
