/*
 * Runs the game from the command line to exit. Options are parsed first, so a bad option, a help
 * request or an unknown scene name ends the run before a window exists. The world then receives
 * its backend and platform, the window opens, the engine services start on that window, and the
 * scene is loaded just before the main loop takes over. Usage mistakes return 2, a window or
 * service that fails to start returns 1, and help or a normal end returns 0.
 */
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/EngineServices.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Platform.h"
#include "profile/SerialisationHelper.h"
#include "scenes/SceneRegistry.h"
#include "shell/InitialSceneLoader.h"

int main(int argc, char** argv) {
    eng::LaunchOptions opt;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error = eng::ParseLaunchOptions(args, eng::Program::Game, opt);
    if (!error.empty()) {
        std::fprintf(stderr, "tilecrawl: %s\n%s", error.c_str(), eng::LaunchUsage(eng::Program::Game).c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(eng::LaunchUsage(eng::Program::Game).c_str(), stdout);
        return 0;
    }

    eng::World world;
    tc::RegisterScenes(world);
    std::string startScene = opt.scene.empty() ? "InitialScene" : opt.scene;
    // The name is checked here, while startScene still holds the developer's choice; below it is
    // set back to InitialScene whatever was asked for.
    if (!world.HasScene(startScene)) {
        std::string names;
        for (auto& n : world.SceneNames()) names += " " + n;
        std::fprintf(stderr, "tilecrawl: no scene named '%s'; there are:%s\n", startScene.c_str(), names.c_str());
        return 2;
    }
    // Start-up always runs first; a developer's scene is entered after it in place of the town.
    tc::InitialSceneLoader::sceneAfterStartUp = opt.scene;
    startScene = "InitialScene";
    // The test is whether a seed was given, not its value, so a seed of 0 counts too. Without one
    // the steady clock's ticks make runs differ.
    eng::Random::Seed(opt.seed ? *opt.seed
                               : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    auto backend = std::make_shared<eng::SdlBackend>(world);
    world.SetService(backend);
    eng::Platform* platform = world.SetService(std::make_shared<eng::Platform>(world, backend.get()));
    platform->portrait = opt.portrait;
    if (!opt.dataDir.empty()) platform->SetDataFolder(opt.dataDir);

    eng::SdlWindowConfig config;
    if (opt.portrait) {
        config.width = 540;
        config.height = 960;
    }
    // Portrait wins when the window is opened: with both options set it is a 540 by 960 window.
    config.fullScreen = opt.fullscreen && !opt.portrait;
    if (!backend->Open(config, error)) {
        std::fprintf(stderr, "tilecrawl: %s\n", error.c_str());
        return 1;
    }
    eng::EngineServiceOptions services;
    services.assetsDir = opt.assetsDir;
    services.window = backend->window();
    eng::EngineServices started = eng::StartEngineServices(world, services, eng::Program::Game);
    if (!started) {
        std::fprintf(stderr, "tilecrawl: %s\n", started.error.c_str());
        return 1;
    }
    // The window options are the player's choice from now on, as the settings screen's switch would be.
    if (opt.fullscreen || opt.windowed) tc::SerialisationHelper::SetFullScreen(world, opt.fullscreen ? 1 : 0);
    // Until the start-up object sets its own rate, do not spin the processor.
    world.time.targetFrameRate = 120;
    eng::Log::Info("Tilecrawl starting in " + startScene + ", data in " + platform->DataFolder().string());
    world.LoadSceneNow(startScene);
    backend->Run();
    eng::StopEngineServices(world);
    return 0;
}
