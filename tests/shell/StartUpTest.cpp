#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/EventPublisher.h"
#include "core/LevelStatTracker.h"
#include "core/Locator.h"
#include "data/Database.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/FingerTappable.h"
#include "profile/LevelToken.h"
#include "profile/LifetimeStats.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "run/LevelCompleteNotification.h"
#include "scenes/SceneRegistry.h"
#include "shell/InitialSceneLoader.h"
#include "shell/Initialiser.h"
#include "tests/settings/TempFolder.h"
#include "tests/shell/RunEndWorld.h"
#include "tests/support/KeepCurrentWorld.h"

using namespace tc;
namespace fs = std::filesystem;

namespace {

// The game as it starts: a headless screen, the settings file in the data folder, the translations,
// the registered scenes, with the run scenes replaced by recorders (or by `runScene`).
struct Game {
    tc::testing::KeepCurrentWorld keepCurrent;
    eng::World world;
    eng::NullBackend backend;
    eng::SettingsStore* store = nullptr;
    std::vector<std::string> entered;
    std::function<void(eng::World&)> runScene;

    Game(const fs::path& dataDir, bool portrait = false)
        : backend(world, portrait ? 540 : 1024, portrait ? 960 : 768, 1.0f / 60) {
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
        backend.platform().portrait = portrait;
        backend.platform().SetDataFolder(dataDir);
        store = world.SetService(std::make_shared<eng::SettingsStore>((dataDir / "settings.txt").string()));
        world.SetService(std::make_shared<eng::Localization>())->LoadDefault();
        RegisterScenes(world);
        for (const char* name : {"testbed", "WideTestbed"})
            world.RegisterScene(name, [this, name](eng::World& w) {
                entered.push_back(name);
                if (runScene) runScene(w);
            });
    }
    ~Game() {
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
    }
    void Start() { world.LoadSceneNow("InitialScene"); }
};

TEST(StartUp, FirstLaunchMakesTheLastingObjectsSavesAFreshProfileAndEntersTheGame) {
    TempFolder dir;
    Game game(dir.path);
    game.Start();
    // All of it happens as the scene is built, before anything of it first runs.
    auto* db = game.world.FindObjectOfType<Database>();
    auto* player = game.world.FindObjectOfType<Player>();
    auto* lifetime = game.world.FindObjectOfType<LifetimeStats>();
    ASSERT_TRUE(db && player && lifetime);
    EXPECT_TRUE(db->LoadError().empty()) << db->LoadError();
    EXPECT_FALSE(db->AllRanks().empty());
    EXPECT_EQ(db->gameObject()->name(), "____DEBUG DATABASE___");
    EXPECT_EQ(player->gameObject()->name(), "___Fresh New Player___");
    EXPECT_EQ(lifetime->gameObject()->name(), "____DEBUG LIFETIME STATS___");
    EXPECT_EQ(game.world.time.targetFrameRate, 120);
    EXPECT_TRUE(game.world.time.runInBackground);
    EXPECT_FALSE(Locator::Portrait);
    EXPECT_EQ(SerialisationHelper::GetLanguage(), "English");
    // The fresh profile is on disk before the first frame.
    eng::SettingsStore onDisk(dir.File("settings.txt"));
    EXPECT_EQ(onDisk.GetString("Player"), player->Serialize());

    eng::Ref<Database> dbRef(db);
    eng::Ref<Player> playerRef(player);
    eng::Ref<LifetimeStats> lifetimeRef(lifetime);
    game.backend.Step(1);
    EXPECT_EQ(game.world.sceneName(), "InitialScene") << "one frame in InitialScene first";
    game.backend.Step(1);
    EXPECT_EQ(game.world.sceneName(), "NewOverworldLandscape") << "start-up enters the town of the layout";
    EXPECT_TRUE(eng::alive(dbRef) && eng::alive(playerRef) && eng::alive(lifetimeRef));
    EXPECT_EQ(game.world.FindObjectOfType<Initialiser>(), nullptr);
}

TEST(StartUp, AStoredProfileIsReadAndNotWritten) {
    TempFolder dir;
    std::string stored;
    {
        Game first(dir.path);
        first.Start();
        Player* p = first.world.FindObjectOfType<Player>();
        p->Gold = 77;
        p->Experience = 12;
        p->Save();
        stored = p->Serialize();
        first.store->Save();
    }
    Game game(dir.path);
    game.Start();
    Player* player = game.world.FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameObject()->name(), "___Deserialised Player___");
    EXPECT_EQ(player->Gold, 77);
    EXPECT_EQ(player->Experience, 12);
    EXPECT_EQ(SerialisationHelper::GetPlayerString(), stored);
}

TEST(StartUp, AnUnreadableProfileIsSetAsideAndAFreshOneMade) {
    TempFolder dir;
    {
        eng::SettingsStore s(dir.File("settings.txt"));
        s.SetString("Player", "Version=1|WeaponType=nonsense");
        s.Save();
    }
    Game game(dir.path);
    eng::LogCapture log;
    game.Start();
    Player* player = game.world.FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameObject()->name(), "___Fresh New Player___");
    EXPECT_EQ(game.store->GetString("Player.unreadable"), "Version=1|WeaponType=nonsense");
    game.backend.Step(2);
    EXPECT_EQ(game.world.sceneName(), "NewOverworldLandscape");
}

TEST(StartUp, ObjectsAreMadeOnlyWhenMissingAndAResetRebuildsThem) {
    TempFolder dir;
    Game game(dir.path);
    game.Start();
    game.backend.Step(2);
    Database* db = game.world.FindObjectOfType<Database>();
    Player* player = game.world.FindObjectOfType<Player>();
    LifetimeStats* lifetime = game.world.FindObjectOfType<LifetimeStats>();

    // Back to the start scene with everything in place: nothing new.
    eng::LogCapture log;
    game.world.LoadScene("InitialScene");
    game.backend.Step(1);
    EXPECT_TRUE(log.Contains("Yeah ive got a db its called____DEBUG DATABASE___"));
    EXPECT_EQ(game.world.FindObjectsOfType<Database>().size(), 1u);
    EXPECT_EQ(game.world.FindObjectsOfType<Player>().size(), 1u);
    EXPECT_EQ(game.world.FindObjectsOfType<LifetimeStats>().size(), 1u);
    EXPECT_EQ(game.world.FindObjectOfType<Player>(), player);
    game.backend.Step(2);

    // A reset destroys the three and reloads the start scene, which makes them again.
    SerialisationHelper::ExtraHardDeleteAll();
    for (eng::Component* c : std::initializer_list<eng::Component*>{db, player, lifetime})
        game.world.Destroy(c->gameObject());
    game.world.LoadScene("InitialScene");
    game.backend.Step(1);
    EXPECT_EQ(game.world.FindObjectsOfType<Database>().size(), 1u);
    ASSERT_EQ(game.world.FindObjectsOfType<Player>().size(), 1u);
    EXPECT_EQ(game.world.FindObjectOfType<Player>()->gameObject()->name(), "___Fresh New Player___");
    EXPECT_EQ(game.world.FindObjectsOfType<LifetimeStats>().size(), 1u);
}

TEST(StartUp, TheLayoutPicksTheSceneAndADeveloperSceneFollowsStartUp) {
    struct Case {
        bool portrait;
        std::string developerScene, entered;
    };
    const Case cases[] = {{false, "", "NewOverworldLandscape"}, {true, "", "NewOverworld"},
                          {false, "testbed", "testbed"}, {false, "InitialScene", "NewOverworldLandscape"},
                          {false, "NoSuchScene", "NewOverworldLandscape"}};
    for (const Case& k : cases) {
        TempFolder dir;
        Game game(dir.path, k.portrait);
        InitialSceneLoader::sceneAfterStartUp = k.developerScene;
        game.Start();
        EXPECT_EQ(Locator::Portrait, k.portrait);
        game.backend.Step(2);
        InitialSceneLoader::sceneAfterStartUp.clear();
        EXPECT_EQ(game.world.sceneName(), k.entered) << k.portrait << " " << k.developerScene;
    }
}

// A whole end of run on the shipped game data, then a restart reading the same data folder.
TEST(StartUp, TheRunsResultsAreThereAfterARestart) {
    TempFolder dir;
    int gold = 0, experience = 0;
    {
        Game game(dir.path);
        bool once = true;
        game.runScene = [&](eng::World& w) {
            if (!once) return;
            once = false;
            w.CreateGameObject("SerialisationHelper")->AddComponent<SerialisationHelper>();
            auto* bus = w.CreateGameObject("EventPublisher")->AddComponent<EventPublisher>();
            auto* stats = w.CreateGameObject("Stats")->AddComponent<LevelStatTracker>();
            stats->_theEventPublisher = bus;
            static std::vector<ResourceCollectedEventArgs> paid;
            auto* payer = w.CreateGameObject("Payer")->AddComponent<tc::testing::RewardPayer>();
            payer->bus = bus;
            payer->paid = &paid;
        };
        game.Start();
        game.backend.Step(3);
        game.world.LoadScene("WideTestbed");
        game.backend.Step(1);
        ASSERT_EQ(game.world.sceneName(), "WideTestbed");
        Database* db = game.world.FindObjectOfType<Database>();
        Rank* wayfarer = db->GetRankByName("Wayfarer");
        std::vector<Objective*> objectives;
        for (auto& o : db->Data().AllObjectives)
            if (o->AtRank == wayfarer) objectives.push_back(o.get());
        ASSERT_EQ(objectives.size(), 3u);
        ASSERT_TRUE(objectives[0]->_isRankUnlock);
        HandOver::MakeLevelToken(game.world, wayfarer, objectives);
        auto* stats = game.world.FindObjectOfType<LevelStatTracker>();
        stats->MobsKilled = 10; // "Master Wayfarer"
        stats->NotifyLevelEnd(95, 54321);
        auto* popup = LevelCompleteNotification::CreateNew(LevelCompleteNotification::MakeWideTemplate(), objectives,
                                                           wayfarer);
        popup->transform()->SetPosition({0, 220, -15});
        game.backend.Step(1);
        popup->okButton->Tap(); // at once
        game.backend.Step(40);
        EXPECT_EQ(game.world.sceneName(), "NewOverworldLandscape") << "OK leads back to the town";
        Player* p = game.world.FindObjectOfType<Player>();
        gold = p->Gold;
        experience = p->Experience;
        EXPECT_EQ(gold, objectives[0]->GoldReward);
        EXPECT_EQ(experience, objectives[0]->ExpReward);
    }
    Game again(dir.path);
    again.Start();
    Player* p = again.world.FindObjectOfType<Player>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject()->name(), "___Deserialised Player___");
    EXPECT_EQ(p->Gold, gold);
    EXPECT_EQ(p->Experience, experience);
    EXPECT_EQ(SerialisationHelper::GetTopScore(), 54321);
    Database* db = again.world.FindObjectOfType<Database>();
    EXPECT_TRUE(db->GetRankByName("Vagabond")->Attained);
    for (auto& o : db->Data().AllObjectives)
        if (o->AtRank == db->GetRankByName("Wayfarer")) {
            EXPECT_EQ(o->_isComplete, o->_isRankUnlock) << o->ObjectiveName;
        }
    auto* lifetime = again.world.FindObjectOfType<LifetimeStats>();
    again.backend.Step(1); // the totals load when they first run
    EXPECT_EQ(lifetime->MobsKilled, 10);
    EXPECT_EQ(lifetime->TotalPoints, 54321);
    EXPECT_EQ(lifetime->FinalPoints, 54321);
}

} // namespace
