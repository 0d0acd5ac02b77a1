#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

enum class Program { Game, Sim };

// The command line of the game and of tilecrawl-sim; they share most options.
struct LaunchOptions {
    bool help = false;
    bool windowed = false;
    bool fullscreen = false;
    bool portrait = false;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string assetsDir; // empty: the source tree's assets/
    std::string scene;  // empty: the start scene
    // tilecrawl-sim only
    std::string script;
    int screenWidth = 0, screenHeight = 0; // 0: 1024 x 768, or 540 x 960 with --portrait
    float step = 1.0f / 60;
    bool check = false;
    bool noDraw = false; // no renderer (and no sprite atlas) until a shot asks for one
    bool silent = false; // no sound clips synthesised
};

// args excludes the program name. Returns the error to show, empty when the line is good.
std::string ParseLaunchOptions(const std::vector<std::string>& args, Program program, LaunchOptions& out);

// The --help text.
std::string LaunchUsage(Program program);

} // namespace eng
