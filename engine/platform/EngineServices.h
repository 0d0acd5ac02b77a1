#pragma once
#include <SDL.h>

#include <string>

#include "engine/platform/LaunchOptions.h"

namespace eng {

class World;
class Renderer;
class Localization;
class SettingsStore;

struct EngineServiceOptions {
    // The game's data files; empty keeps AssetFolder() as it is.
    std::string assetsDir;
    // Program::Game draws into this window; Program::Sim draws offscreen at width x height.
    SDL_Window* window = nullptr;
    int width = 1024, height = 768;
    // Program::Sim only: without drawing there is no renderer and no sprite atlas (a shot can attach
    // one later); without sound no clip is synthesised. Both make a headless start much quicker.
    bool drawing = true;
    bool sound = true;
};

// What start-up made; every pointer is also a world service.
struct EngineServices {
    Renderer* renderer = nullptr;
    Localization* localization = nullptr;
    SettingsStore* settings = nullptr;
    bool soundDevice = false;
    double atlasSeconds = 0; // sprite atlas, icons included
    double soundSeconds = 0; // starting the clips' synthesis (which goes on beside the game), and the audio device
    double assetsSeconds = 0; // the atlas and the renderer, which are made side by side
    double totalSeconds = 0;
    std::string error; // why start-up failed; empty when it did not
    explicit operator bool() const { return error.empty(); }
};

// The one start-up of drawing, sound, translations and settings, shared by the game and
// tilecrawl-sim so that both see the same world. The game draws into its window and opens the
// audio device (with none it runs silent and says so once); the sim draws offscreen and never
// opens a device, so its mixer follows the fixed clock. The settings store is the file
// "settings.txt" in the platform's data folder (the Platform service must be set). A missing icon
// set, font or asset folder fails with a message that says how to get it.
EngineServices StartEngineServices(World& world, const EngineServiceOptions& options, Program kind);
// Ends drawing and sound before the window goes; the world's objects may still be destroyed after.
void StopEngineServices(World& world);

// Caps the allocator's per-thread arenas; start-up calls it before its threads run.
void LimitAllocatorArenas();

// What start-up needs on disk: empty when everything is there, else the message to show.
std::string MissingEngineFiles(const std::string& assetsDir, const std::string& iconsJson);

} // namespace eng
