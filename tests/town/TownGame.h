#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Locator.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/FingerTappable.h"
#include "profile/SerialisationHelper.h"
#include "scenes/SceneRegistry.h"

namespace tc::testing {

// The game as it starts, headless: a screen that exists only as a size, the settings file in a data
// folder, the translations and every registered scene. Start() runs start-up, which enters the town
// of the layout; a second TownGame on the same folder is the game started again. `greeted`: the
// player has entered the dungeon before, so no title overlay stands over the town.
struct TownGame {
    eng::World world;
    eng::NullBackend backend;
    eng::SettingsStore* store = nullptr;

    explicit TownGame(const std::filesystem::path& dataDir, bool portrait = false, uint64_t seed = 5,
                      bool greeted = true)
        : backend(world, portrait ? 540 : 1024, portrait ? 960 : 768, 1.0f / 60) {
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
        eng::Random::Seed(seed);
        backend.platform().portrait = portrait;
        backend.platform().SetDataFolder(dataDir);
        store = world.SetService(std::make_shared<eng::SettingsStore>((dataDir / "settings.txt").string()));
        if (greeted && !store->HasKey("VeryFirstRun")) store->SetInt("VeryFirstRun", 1);
        world.SetService(std::make_shared<eng::Localization>())->LoadDefault();
        // The finger's screen; nothing is drawn.
        eng::DrawList::Of(world).screenSize = {portrait ? 540.0f : 1024.0f, portrait ? 960.0f : 768.0f};
        RegisterScenes(world);
    }
    ~TownGame() {
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
    }

    // Start-up, then the first frames of the town.
    void Start() {
        world.LoadSceneNow("InitialScene");
        backend.Step(4);
    }
    void Seconds(double s) { backend.RunSeconds(s); }

    template <class T>
    T* Find() {
        return world.FindObjectOfType<T>();
    }

    // A finger's tap in the middle of the named tap target, through the town's own picking.
    // A list's row is pressed the same way, by its object's name.
    bool Press(const std::string& name) {
        std::vector<eng::GameObject*> targets;
        for (FingerTappable* t : world.FindObjectsOfType<FingerTappable>())
            if (t->gameObject()->name() == name) targets.push_back(t->gameObject());
        // A list's rows have no tap target of their own: the list picks them.
        if (targets.empty())
            for (eng::Collider* c : world.FindObjectsOfType<eng::Collider>())
                if (c->gameObject()->name() == name) targets.push_back(c->gameObject());
        // Of two of the same name the later made stands in front (a dialog over its screen).
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
            eng::GameObject* target = *it;
            auto* c = target->GetComponent<eng::Collider>();
            eng::Camera* cam = eng::Camera::Main(world);
            if (!c || !c->Counts() || !cam) return false;
            const eng::Rect box = c->Bounds();
            const eng::Vec3 s = cam->WorldToScreenPoint({box.x + box.w / 2, box.y + box.h / 2, 0});
            backend.input().InjectFingerDown(0, {s.x, s.y});
            backend.Step(1);
            backend.input().InjectFingerUp(0, {s.x, s.y});
            backend.Step(1);
            return true;
        }
        return false;
    }
    // Wakes the hero (if asleep), sends him to the named building and runs until he has arrived.
    template <class Hero>
    bool WalkTo(const std::string& building, double maxSeconds = 12) {
        Hero* hero = Find<Hero>();
        if (!hero) return false;
        if (hero->inBed) {
            Press("WakeUpTrigger");
            Seconds(1);
        }
        if (!Press(building)) return false;
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && hero->Walking(); ++i) backend.Step(1);
        backend.Step(2);
        return !hero->Walking();
    }
    void Key(eng::Key k) {
        backend.input().InjectKeyPress(k);
        backend.Step(1);
    }
};

} // namespace tc::testing
