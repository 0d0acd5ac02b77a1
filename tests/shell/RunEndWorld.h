#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Locator.h"
#include "data/EventPublisher.h"
#include "data/LevelStatTracker.h"
#include "data/Objective.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/loc/Localization.h"
#include "engine/settings/SettingsStore.h"
#include "profile/Database.h"
#include "profile/LevelToken.h"
#include "profile/LifetimeStats.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "run/GameDirector.h"
#include "run/LevelCompleteNotification.h"
#include "run/ScoreTracker.h"
#include "scenes/SceneRegistry.h"

namespace tc::testing {

// The end of a run as the game has it: start-up on the shipped game data, the run scene of the
// layout entered with a chosen level, the run ended by its progress model, and the popup its
// director brings in. What the popup pays goes through the real director to the profile.
struct RunEndWorld {
    static constexpr float kStep = 1.0f / 60;

    // Notes the scenes loaded after the run was entered.
    struct SceneLog : eng::FrameSystem {
        std::vector<std::string> loaded;
        bool recording = false;
        void OnSceneLoaded(eng::World& w) override {
            if (recording) loaded.push_back(w.sceneName());
        }
    };

    SceneLog sceneLog;            // outlives the world, which tells it of every object it destroys
    eng::World world;
    eng::NullBackend backend;
    eng::SettingsStore* store = nullptr;
    Database* db = nullptr;
    Player* player = nullptr;
    LifetimeStats* lifetime = nullptr;
    // The run scene's, once EnterRun has run.
    EventPublisher* bus = nullptr;
    LevelStatTracker* stats = nullptr;
    GameDirector* director = nullptr;
    LevelCompleteNotification* popup = nullptr;
    std::vector<std::string>& scenesBuilt = sceneLog.loaded;
    // Every ResourceCollected of the run, as the bus carried it.
    std::vector<ResourceCollectedEventArgs> paid;

    explicit RunEndWorld(bool portrait = false, std::string storePath = {})
        : backend(world, portrait ? 540 : 1024, portrait ? 960 : 768, kStep), runScene(portrait ? "testbed" : "WideTestbed") {
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
        eng::Random::Seed(9);
        backend.platform().portrait = portrait;
        store = world.SetService(std::make_shared<eng::SettingsStore>(std::move(storePath)));
        auto* loc = world.SetService(std::make_shared<eng::Localization>());
        loc->LoadDefault();
        loc->SetCurrentLanguage("English");
        RegisterScenes(world);
        world.AddSystem(&sceneLog);
        world.LoadSceneNow("InitialScene");
        db = world.FindObjectOfType<Database>();
        player = world.FindObjectOfType<Player>();
        lifetime = world.FindObjectOfType<LifetimeStats>();
        Frame(2); // start-up leaves for the town of the layout; the lifetime totals load
    }
    const std::string runScene;
    void TapAnywhere() {
        const eng::Vec2 at{100, 100};
        backend.input().InjectFingerDown(0, at);
        Frame();
        backend.input().InjectFingerUp(0, at);
    }
    ~RunEndWorld() {
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
    }

    GameData& data() { return db->Data(); }
    Rank* rank(int index) { return data().AllRanks[static_cast<size_t>(index - 1)].get(); }

    // An objective of the test's own, added to the game data.
    Objective* AddObjective(int index, int rank, int gold, int wood, int stone, int exp,
                            std::vector<std::pair<Challenge::Threshold, int>> needs, bool rankUnlock = false) {
        Challenge challenge;
        for (auto [t, v] : needs) challenge.Set(t, v);
        data().AllObjectives.push_back(Objective::Create(index, "Objective" + std::to_string(index), "OBJ_DESC",
                                                         "Obj_Matchmaker", this->rank(rank), gold, stone, wood, exp,
                                                         challenge, rankUnlock));
        return data().AllObjectives.back().get();
    }

    // The level as the town's dungeon selection hands it over, and the run scene of the layout.
    void EnterRun(std::vector<Objective*> objectives, int startRank) {
        HandOver::MakeLevelToken(world, rank(startRank), std::move(objectives));
        world.LoadScene(runScene);
        Frame(); // the scene change
        sceneLog.recording = true;
        bus = world.FindObjectOfType<EventPublisher>();
        stats = world.FindObjectOfType<LevelStatTracker>();
        director = world.FindObjectOfType<GameDirector>();
        bus->ResourceCollected.Add([this](eng::Object*, const ResourceCollectedEventArgs& e) { paid.push_back(e); });
        Frame(); // the run's first frame: the director sets up, the statistics subscribe
    }

    // The run's end as its progress model comes to it, with the given score, up to the frame in
    // which the director brings the popup in (it first runs in the next).
    LevelCompleteNotification* EndRun(int score) {
        // Held at 0 until the model ends it: while he walks the progress still rises a little.
        for (int i = 0; i < 10 * 60 && !director->levelComplete; ++i) {
            director->SetCurrentProgress(0);
            if (world.time.timeScale == 0) TapAnywhere(); // a first-rank run's tutorial message
            Frame();
        }
        if (!director->levelComplete) throw std::logic_error("the run did not end");
        // Once the run is over nothing adds to its score: this one stands.
        ScoreTracker& s = *director->scoreTracker;
        s.runningScore = 0;
        s.mobKillScore = s.chestOpenScore = s.multiScore = 0;
        s.otherScore = score;
        s.UpdateScoreRun();
        for (int i = 0; i < 5 * 60 && !director->levelCompletePopupObject; ++i) Frame();
        if (!director->levelCompletePopupObject) throw std::logic_error("no popup after the run's end");
        popup = director->levelCompletePopupObject->GetComponent<LevelCompleteNotification>();
        return popup;
    }
    // Both at once, for tests that need no run statistics of their own.
    LevelCompleteNotification* EndRun(std::vector<Objective*> objectives, int startRank, int score) {
        EnterRun(std::move(objectives), startRank);
        return EndRun(score);
    }

    void Frame(int n = 1) { backend.Step(n); }
    void Seconds(double s) { Frame(static_cast<int>(s / kStep + 0.5)); }
};

} // namespace tc::testing
