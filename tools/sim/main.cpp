// tilecrawl-sim: runs a scene headless on a fixed clock, driven by a script.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/backend/null/NullBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/EngineServices.h"
#include "engine/platform/LaunchOptions.h"
#include "tools/sim/SimRegistry.h"
#include "scenes/SceneRegistry.h"

namespace {

// Raised by the log sink in main for each error-level message; with the check option, any count
// above zero makes the exit code 1.
int g_errors = 0;

// Words of a line; '#' at the start of a word begins a comment.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    // Reading with >> drops leading and repeated blanks, so a blank line gives no words. "press
    // hero # wake" gives press and hero, while "a#b" stays one word.
    for (std::string w; in >> w;) {
        if (w[0] == '#') break;
        out.push_back(w);
    }
    return out;
}

// A fresh folder, so that a script never touches the player's own saves.
std::filesystem::path TempDataDir() {
    // mkdtemp overwrites the trailing X characters in place, so it needs a writable string of our
    // own. On failure the path comes back empty, which the clean-up in main skips.
    std::string templ = (std::filesystem::temp_directory_path() / "tilecrawl-sim-XXXXXX").string();
    if (!mkdtemp(templ.data())) return {};
    return templ;
}

} // namespace

int main(int argc, char** argv) {
    eng::LaunchOptions opt;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error = eng::ParseLaunchOptions(args, eng::Program::Sim, opt);
    if (!error.empty()) {
        std::fprintf(stderr, "tilecrawl-sim: %s\n%s", error.c_str(), eng::LaunchUsage(eng::Program::Sim).c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(eng::LaunchUsage(eng::Program::Sim).c_str(), stdout);
        return 0;
    }
    std::ifstream script(opt.script);
    if (!script) {
        std::fprintf(stderr, "tilecrawl-sim: cannot read %s\n", opt.script.c_str());
        return 2;
    }

    // Messages go to stderr, leaving stdout to what the commands print. The level's value indexes
    // the names, so their order must follow the enum's.
    eng::Log::SetSink([](eng::LogLevel level, std::string_view msg) {
        if (level == eng::LogLevel::Error) ++g_errors;
        if (level == eng::LogLevel::Debug) return;
        static const char* names[] = {"debug", "info", "warning", "error"};
        std::cerr << "[" << names[static_cast<int>(level)] << "] " << msg << "\n";
    });
    // Without a given seed it is 1, so that repeated runs draw the same random numbers.
    eng::Random::Seed(opt.seed.value_or(1));

    // Declared outside the block below, so that the world and the backend are gone before the
    // folder is removed.
    std::filesystem::path tempDir;
    int status = 0;
    {
        eng::World world;
        tc::RegisterScenes(world);
        // Width and height are chosen separately: a given size wins, then the portrait default,
        // then the landscape one. A height of 600 alone gives 1024 by 600.
        const int width = opt.screenWidth > 0 ? opt.screenWidth : opt.portrait ? 540 : 1024;
        const int height = opt.screenHeight > 0 ? opt.screenHeight : opt.portrait ? 960 : 768;
        eng::NullBackend backend(world, width, height, opt.step);
        backend.platform().portrait = opt.portrait;
        if (opt.dataDir.empty()) {
            tempDir = TempDataDir();
            backend.platform().SetDataFolder(tempDir);
        } else {
            backend.platform().SetDataFolder(opt.dataDir);
        }
        std::string scene = opt.scene.empty() ? "InitialScene" : opt.scene;
        if (!world.HasScene(scene)) {
            std::fprintf(stderr, "tilecrawl-sim: no scene named '%s'\n", scene.c_str());
            return 2;
        }
        eng::EngineServiceOptions services;
        services.assetsDir = opt.assetsDir;
        services.width = backend.window().Width();
        services.height = backend.window().Height();
        services.drawing = !opt.noDraw;
        services.sound = !opt.silent;
        // The services take their size from the backend's window, so the backend comes first. A
        // failure here exits with 1, where bad arguments, an unreadable script or an unknown scene
        // exit with 2.
        eng::EngineServices started = eng::StartEngineServices(world, services, eng::Program::Sim);
        if (!started) {
            std::fprintf(stderr, "tilecrawl-sim: %s\n", started.error.c_str());
            std::error_code ec;
            if (!tempDir.empty()) std::filesystem::remove_all(tempDir, ec);
            return 1;
        }
        world.LoadSceneNow(scene);

        sim::Context ctx{world, backend, backend.input(), opt, opt.script};
        std::string line;
        while (std::getline(script, line)) {
            // Counted before blank and comment lines are skipped, so the number matches the line
            // in the script file.
            ++ctx.line;
            std::vector<std::string> words = Words(line);
            if (words.empty()) continue;
            const sim::CommandFn* fn = sim::FindCommand(words[0]);
            if (!fn) {
                sim::Err(ctx) << "unknown command '" << words[0] << "' ('help' lists them)\n";
                status = 1;
                break;
            }
            // Stays false when the command throws, so an exception ends the script just as a
            // returned false does.
            bool ok = false;
            try {
                ok = (*fn)(ctx, std::vector<std::string>(words.begin() + 1, words.end()), std::cout);
            } catch (const std::exception& e) {
                sim::Err(ctx) << words[0] << " failed: " << e.what() << "\n";
            }
            // A watcher (a test killing us at a chosen moment, say) sees each command's output as it ends.
            std::cout.flush();
            if (!ok) {
                status = 1;
                break;
            }
            // A quit asked for by the game ends the script early but leaves the status at 0.
            if (world.QuitRequested()) break;
        }
        // Stopped while the world still exists, since the call works on it.
        eng::StopEngineServices(world);
    }
    if (!tempDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir, ec);
    }
    // Removed only after the world is gone, so errors logged during its destruction still count.
    eng::Log::SetSink(nullptr);
    if (opt.check && g_errors > 0) {
        std::fprintf(stderr, "tilecrawl-sim: %d error(s) logged\n", g_errors);
        return 1;
    }
    return status;
}
