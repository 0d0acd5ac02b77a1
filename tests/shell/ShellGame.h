#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Locator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/EngineServices.h"
#include "engine/render/Renderer.h"
#include "profile/SerialisationHelper.h"
#include "scenes/SceneRegistry.h"
#include "shell/InitialSceneLoader.h"
#include "tests/settings/TempFolder.h"

namespace tc::testing {

// The game as a player starts it, headless: engine services at the screen's size (frames run
// undrawn), the settings file in a data folder of its own, start-up in "InitialScene", then `scene`.
// A second game on the same folder is a restart. `prepare` runs once the scenes are registered.
struct ShellGame {
    eng::World world;
    eng::NullBackend backend;
    bool started = false;

    ShellGame(const std::string& dataDir, const std::string& scene, bool portrait = false,
              float step = 1.0f / 30, const std::function<void(eng::World&)>& prepare = nullptr)
        : backend(world, portrait ? 540 : 1024, portrait ? 960 : 768, step) {
        eng::Random::Seed(5);
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
        RegisterScenes(world);
        if (prepare) prepare(world);
        backend.platform().portrait = portrait;
        backend.platform().SetDataFolder(dataDir);
        eng::EngineServiceOptions o;
        o.width = portrait ? 540 : 1024;
        o.height = portrait ? 960 : 768;
        eng::EngineServices services = eng::StartEngineServices(world, o, eng::Program::Sim);
        started = static_cast<bool>(services);
        EXPECT_TRUE(started) << services.error;
        if (services.renderer) world.RemoveSystem(services.renderer);
        if (!started) return;
        // Start-up makes the clips beside the first frames; a test hears every one from the start.
        eng::AudioSystem::Bank().WaitUntilMade();
        InitialSceneLoader::sceneAfterStartUp = scene;
        world.LoadSceneNow("InitialScene");
        for (int i = 0; i < 10 && world.sceneName() != scene; ++i) backend.Step();
        InitialSceneLoader::sceneAfterStartUp.clear();
        EXPECT_EQ(world.sceneName(), scene);
    }
    ~ShellGame() {
        if (started) eng::StopEngineServices(world);
        SerialisationHelper::ClearCaches();
        Locator::ResetForTests();
    }
    ShellGame(const ShellGame&) = delete;
    ShellGame& operator=(const ShellGame&) = delete;

    void Seconds(double s) { backend.RunSeconds(s); }
    void Frames(int n = 1) { backend.Step(n); }
};

} // namespace tc::testing
