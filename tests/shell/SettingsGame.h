#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/Locator.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/EngineServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/FingerTappable.h"
#include "presentation/Slider.h"
#include "profile/SerialisationHelper.h"
#include "scenes/SceneRegistry.h"
#include "shell/InitialSceneLoader.h"
#include "shell/WideSettingsGui.h"

namespace tc::testing {

// The game as the player starts it, headless: the engine services (drawing offscreen at the
// screen's size, but frames run undrawn), the settings file in `dataDir`, start-up in "InitialScene"
// and on into the town of the layout; EnterRun goes on into the run scene of the layout as the
// dungeon's entrance loads it. A second SettingsGame on the same folder is a restart. `greeted`: the
// player has entered the dungeon before, so no title overlay stands over the town.
struct SettingsGame {
    bool portrait;
    eng::World world;
    eng::NullBackend backend;
    bool started = false;

    SettingsGame(const std::string& dataDir, bool portrait = false, bool greeted = true)
        : portrait(portrait), backend(world, portrait ? 540 : 1024, portrait ? 960 : 768, 1.0f / 60) {
        eng::Random::Seed(3);
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
        InitialSceneLoader::sceneAfterStartUp.clear();
        if (greeted) {
            eng::SettingsStore before(dataDir + "/settings.txt");
            if (!before.HasKey("VeryFirstRun")) {
                before.SetInt("VeryFirstRun", 1);
                before.Save();
            }
        }
        RegisterScenes(world);
        backend.platform().portrait = portrait;
        backend.platform().SetDataFolder(dataDir);
        eng::EngineServiceOptions o;
        o.width = backend.window().Width();
        o.height = backend.window().Height();
        eng::EngineServices services = eng::StartEngineServices(world, o, eng::Program::Sim);
        started = static_cast<bool>(services);
        EXPECT_TRUE(started) << services.error;
        if (!started) return;
        if (services.renderer) world.RemoveSystem(services.renderer);
        world.LoadSceneNow("InitialScene");
        Frames(3);
    }
    ~SettingsGame() {
        if (started) eng::StopEngineServices(world);
        SerialisationHelper::ClearCaches();
        Locator::ResetForTests();
    }

    static std::string TownScene(bool portrait) { return portrait ? "NewOverworld" : "NewOverworldLandscape"; }
    static std::string RunScene(bool portrait) { return portrait ? "testbed" : "WideTestbed"; }
    // The run of the layout (the second rank, without a level token), entered from the town.
    void EnterRun() {
        world.LoadScene(RunScene(portrait));
        Frames(3);
    }

    eng::Input& input() { return backend.input(); }
    void Frames(int n) { backend.Step(n); }
    void Seconds(double s) { backend.RunSeconds(s); }
    void Key(eng::Key k) {
        input().InjectKeyPress(k);
        Frames(1);
    }

    eng::Vec2 ScreenPoint(eng::Vec3 at) {
        const eng::Vec3 p = eng::Camera::Main(world)->WorldToScreenPoint(at);
        return {p.x, p.y};
    }
    // The tap target of that object name that takes taps now, or nullptr.
    FingerTappable* Button(const std::string& name) {
        for (FingerTappable* t : world.FindObjectsOfType<FingerTappable>())
            if (t->gameObject()->name() == name && !t->IsDestroyPending()) return t;
        return nullptr;
    }
    // A finger's tap at the middle of the button, through the real touch path.
    void Press(const std::string& name) {
        FingerTappable* b = Button(name);
        ASSERT_NE(b, nullptr) << "no button " << name << " in " << world.sceneName();
        auto* c = b->gameObject()->GetComponent<eng::Collider>();
        ASSERT_TRUE(c && c->Counts()) << name << " takes no taps";
        const eng::Rect box = c->Bounds();
        const eng::Vec2 p = ScreenPoint({box.x + box.w * 0.5f, box.y + box.h * 0.5f, 0});
        input().InjectFingerDown(0, p);
        Frames(1);
        input().InjectFingerUp(0, p);
        Frames(1);
    }
    // A finger on the bar's knob, moved by `pixels` to the right over a few frames, then lifted.
    void DragKnob(SliderBar* bar, float pixels) {
        ASSERT_TRUE(bar && bar->theSlider);
        const eng::Vec2 from = ScreenPoint(bar->theSlider->transform()->position());
        const int steps = 8;
        input().InjectFingerDown(0, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            input().InjectFingerMove(0, from + eng::Vec2{pixels * static_cast<float>(i) / steps, 0});
            Frames(1);
        }
        input().InjectFingerUp(0, from + eng::Vec2{pixels, 0});
        Frames(1);
    }
    WideSettingsGui* Settings() { return world.FindObjectOfType<WideSettingsGui>(); }
    // What is on disk now.
    eng::SettingsStore OnDisk() { return eng::SettingsStore(backend.platform().DataFolder().string() + "/settings.txt"); }
};

} // namespace tc::testing
