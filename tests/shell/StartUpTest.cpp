/*
 * Runs the game's start-up headless and checks what it makes, stores, reads back and enters next.
 * A test builds a Game on a temporary folder, calls Start, which loads InitialScene without
 * running a frame, and then steps frames to let start-up move on to the next scene. A second Game
 * on the same folder stands for a restart, with only the files in common. Locator and
 * SerialisationHelper hold state outside the world, so Game resets both when it is built and when
 * it goes; the first Game must therefore be gone before the second is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/Locator.h"
#include "data/EventPublisher.h"
#include "data/LevelStatTracker.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loc/Localization.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/FingerTappable.h"
#include "profile/Database.h"
#include "profile/LevelToken.h"
#include "profile/LifetimeStats.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "run/AutoPlayer.h"
#include "run/GameDirector.h"
#include "run/LevelCompleteNotification.h"
#include "scenes/SceneRegistry.h"
#include "shell/InitialSceneLoader.h"
#include "shell/Initialiser.h"
#include "tests/settings/TempFolder.h"

using namespace tc;
namespace fs = std::filesystem;

namespace {

// Notes every scene as it is loaded, before anything of it first runs; `onLoad` may look around then.
struct SceneRecorder : eng::FrameSystem {
    // Names in the order of loading, repeats and InitialScene included.
    std::vector<std::string> entered;
    // Empty unless a test sets it, hence the check before the call: calling an empty std::function
    // throws.
    std::function<void(eng::World&)> onLoad;
    void OnSceneLoaded(eng::World& w) override {
        entered.push_back(w.sceneName());
        if (onLoad) onLoad(w);
    }
};

// The game as it starts: a headless screen, the settings file in the data folder, the translations
// and every scene as the game registers it.
struct Game {
    SceneRecorder scenes; // outlives the world, which tells it of every object it destroys
    eng::World world;
    eng::NullBackend backend;
    eng::SettingsStore* store = nullptr;

    // Layout and data folder are given to the platform before a scene can ask for them, and the
    // fixed seed makes runs repeatable. The recorder is added before Start, so it sees
    // InitialScene as well.
    Game(const fs::path& dataDir, bool portrait = false)
        : backend(world, portrait ? 540 : 1024, portrait ? 960 : 768, 1.0f / 60) {
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
        eng::Random::Seed(5);
        backend.platform().portrait = portrait;
        backend.platform().SetDataFolder(dataDir);
        store = world.SetService(std::make_shared<eng::SettingsStore>((dataDir / "settings.txt").string()));
        world.SetService(std::make_shared<eng::Localization>())->LoadDefault();
        RegisterScenes(world);
        world.AddSystem(&scenes);
    }
    ~Game() {
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
    }
    void Start() { world.LoadSceneNow("InitialScene"); }
    // The scenes entered after start-up.
    std::vector<std::string> Entered() const {
        // InitialScene is dropped wherever it occurs, so a start that went through it and then to
        // the town gives just the town.
        std::vector<std::string> out;
        for (auto& name : scenes.entered)
            if (name != "InitialScene") out.push_back(name);
        return out;
    }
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
    EXPECT_EQ(SerialisationHelper::GetLanguage(game.world), "English");
    // The fresh profile is on disk before the first frame.
    eng::SettingsStore onDisk(dir.File("settings.txt"));
    // The file is read through a store of its own, so the match proves that the profile was
    // written, not only set in the game's store.
    EXPECT_EQ(onDisk.GetString("Player"), player->Serialize());

    // Taken before the scene changes, so that survival can be asked afterwards without following a
    // raw pointer that may no longer be valid.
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

// The first game lives in its own block and is gone before the second is built. The values 77 and
// 12 can then only have come from the folder.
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
    // The object's name tells which way start-up went: this one for a profile read from the store,
    // "___Fresh New Player___" for a new one.
    EXPECT_EQ(player->gameObject()->name(), "___Deserialised Player___");
    EXPECT_EQ(player->Gold, 77);
    EXPECT_EQ(player->Experience, 12);
    // The stored text is still exactly what the first game saved, so reading it did not rewrite it
    // in another form.
    EXPECT_EQ(SerialisationHelper::GetPlayerString(game.world), stored);
}

TEST(StartUp, AnUnreadableProfileIsSetAsideAndAFreshOneMade) {
    TempFolder dir;
    {
        eng::SettingsStore s(dir.File("settings.txt"));
        // Planted in the file before the game exists, so that start-up meets it as a stored
        // profile whose weapon type cannot be read.
        s.SetString("Player", "Version=1|WeaponType=nonsense");
        s.Save();
    }
    Game game(dir.path);
    eng::LogCapture log;
    game.Start();
    Player* player = game.world.FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->gameObject()->name(), "___Fresh New Player___");
    // The rejected text is kept under a key of its own, so the fresh profile does not wipe out the
    // only copy.
    EXPECT_EQ(game.store->GetString("Player.unreadable"), "Version=1|WeaponType=nonsense");
    game.backend.Step(2);
    EXPECT_EQ(game.world.sceneName(), "NewOverworldLandscape");
}

TEST(StartUp, ObjectsAreMadeOnlyWhenMissingAndAResetRebuildsThem) {
    TempFolder dir;
    Game game(dir.path);
    game.Start();
    // Two frames bring the game into the town, with the three objects carried along from the start
    // scene.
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
    // The same pointer as before: a count of one alone would also fit a player that had been
    // replaced.
    EXPECT_EQ(game.world.FindObjectOfType<Player>(), player);
    // Leaves the start scene once more, so the reset below begins from the town.
    game.backend.Step(2);

    // A reset destroys the three and reloads the start scene, which makes them again.
    SerialisationHelper::ExtraHardDeleteAll(game.world);
    // The whole game objects go, not just the components. The list is spelled out with the base
    // type because the three pointers have different types and none could be deduced.
    for (eng::Component* c : std::initializer_list<eng::Component*>{db, player, lifetime})
        game.world.Destroy(c->gameObject());
    game.world.LoadScene("InitialScene");
    game.backend.Step(1);
    EXPECT_EQ(game.world.FindObjectsOfType<Database>().size(), 1u);
    ASSERT_EQ(game.world.FindObjectsOfType<Player>().size(), 1u);
    // A fresh player shows that the stored profile went too; had it remained, the name would be
    // "___Deserialised Player___".
    EXPECT_EQ(game.world.FindObjectOfType<Player>()->gameObject()->name(), "___Fresh New Player___");
    EXPECT_EQ(game.world.FindObjectsOfType<LifetimeStats>().size(), 1u);
}

TEST(StartUp, TheLayoutPicksTheSceneAndADeveloperSceneFollowsStartUp) {
    struct Case {
        bool portrait;
        std::string developerScene, entered;
    };
    // A developer scene wins only if it is registered and is not the start scene. "testbed" is
    // entered as asked, while "", "InitialScene" and "NoSuchScene" all end in the town of the
    // layout.
    const Case cases[] = {{false, "", "NewOverworldLandscape"}, {true, "", "NewOverworld"},
                          {false, "testbed", "testbed"}, {false, "InitialScene", "NewOverworldLandscape"},
                          {false, "NoSuchScene", "NewOverworldLandscape"}};
    for (const Case& k : cases) {
        TempFolder dir;
        Game game(dir.path, k.portrait);
        // A static, so it has to be set before Start and cleared again below, or the next case and
        // later tests would inherit it.
        InitialSceneLoader::sceneAfterStartUp = k.developerScene;
        game.Start();
        EXPECT_EQ(Locator::Portrait, k.portrait);
        game.backend.Step(2);
        InitialSceneLoader::sceneAfterStartUp.clear();
        EXPECT_EQ(game.Entered(), std::vector<std::string>{k.entered}) << k.portrait << " " << k.developerScene;
    }
}

// What a run's end stores, as the profile, the store and the game data hold it.
struct Results {
    std::string profile, lifetime;
    int topScore = 0, gold = 0, experience = 0;
    std::vector<int> objectives, ranks;
    std::vector<std::string> attained, complete;

    // Only reads. An object that is missing leaves its fields empty or zero. Ranks and objectives
    // are taken twice, from the stored lists and from the flags in the game data, so a restart has
    // to bring back both.
    static Results Of(eng::World& w) {
        Results r;
        if (Player* p = w.FindObjectOfType<Player>()) {
            r.profile = p->Serialize();
            r.gold = p->Gold;
            r.experience = p->Experience;
        }
        if (LifetimeStats* l = w.FindObjectOfType<LifetimeStats>()) r.lifetime = l->Serialise();
        r.topScore = SerialisationHelper::GetTopScore(w);
        r.objectives = SerialisationHelper::GetCompletedObjectives(w);
        r.ranks = SerialisationHelper::GetCompletedRanks(w);
        if (Database* db = w.FindObjectOfType<Database>()) {
            for (auto& rank : db->Data().AllRanks)
                if (rank->Attained) r.attained.push_back(rank->RankName);
            for (auto& o : db->Data().AllObjectives)
                if (o->_isComplete) r.complete.push_back(o->ObjectiveName);
        }
        return r;
    }
    // The same, as the file holds it: profile and totals as stored texts.
    static Results OnDisk(const std::string& file) {
        // Opened anew at each call, so it shows the file at that moment. Gold, experience and the
        // lists keep their defaults here; only profile, lifetime and topScore can be compared with
        // a result of Of.
        eng::SettingsStore disk(file);
        Results r;
        r.profile = disk.GetString("Player");
        r.lifetime = disk.GetString("LifetimeStats");
        r.topScore = disk.GetInt("TopScore");
        return r;
    }
};

// The parameter is the layout: true for portrait, false for landscape.
class StartUpLayouts : public ::testing::TestWithParam<bool> {};

// A played run to its end in the run scene the game enters, OK tapped at once, then a new World
// on the same data folder.
TEST_P(StartUpLayouts, TheRunsResultsAreThereAfterARestart) {
    const bool portrait = GetParam();
    const char* runScene = portrait ? "testbed" : "WideTestbed";
    const char* town = portrait ? "NewOverworld" : "NewOverworldLandscape";
    TempFolder dir;
    // Declared outside the block, because they are compared with the second game after the first
    // has been destroyed.
    Results left, whenTheNextSceneCame;
    {
        Game game(dir.path, portrait);
        game.Start();
        // The town is entered in the second frame; the third runs in it.
        game.backend.Step(3);
        ASSERT_EQ(game.world.sceneName(), town);
        // As the dungeon selection hands it over: the Wayfarer level with its three objectives.
        Database* db = game.world.FindObjectOfType<Database>();
        Rank* wayfarer = db->GetRankByName("Wayfarer");
        std::vector<Objective*> objectives;
        for (auto& o : db->Data().AllObjectives)
            if (o->AtRank == wayfarer) objectives.push_back(o.get());
        ASSERT_EQ(objectives.size(), 3u);
        // Index 0 has to be the objective that unlocks a rank, as the popup's first entry is
        // checked by that position further down.
        ASSERT_TRUE(objectives[0]->_isRankUnlock);
        // The token carries the chosen level into the run scene, so it is made before that scene
        // is loaded.
        HandOver::MakeLevelToken(game.world, wayfarer, objectives);
        game.world.LoadScene(runScene);
        game.backend.Step(3);
        ASSERT_EQ(game.world.sceneName(), runScene);
        ASSERT_EQ(game.Entered(), (std::vector<std::string>{town, runScene}));

        auto* director = game.world.FindObjectOfType<GameDirector>();
        auto* stats = game.world.FindObjectOfType<LevelStatTracker>();
        ASSERT_TRUE(director && stats);
        AutoPlayer autoPlayer(game.world);
        // 720 frames of 1/60 s are 12 seconds of play. The auto player acts before each frame, so
        // its input counts in that same frame.
        for (int i = 0; i < 12 * 60; ++i) {
            autoPlayer.BeforeFrame();
            game.backend.Step(1);
        }
        // Raises the kills to at least 10 however the auto player fared, and keeps a higher count:
        // 4 becomes 10, 13 stays 13.
        stats->MobsKilled = std::max(stats->MobsKilled, 10); // "Master Wayfarer"
        director->SetCurrentProgress(0);                   // the progress model ends the run
        // (While he walks the progress still rises a little first.)
        for (int i = 0; i < 10 * 60 && !director->levelCompletePopupObject; ++i) game.backend.Step(1);
        // The wait above ends at the popup or after 600 frames, 10 seconds, so a run that did not
        // end is caught here, before the popup is used.
        ASSERT_TRUE(director->levelComplete);
        ASSERT_TRUE(director->levelCompletePopupObject) << "the popup 2 s after the end";
        auto* popup = director->levelCompletePopupObject->GetComponent<LevelCompleteNotification>();
        game.backend.Step(1); // it settles the run
        // A score of zero would let the later top score checks pass on default values.
        ASSERT_GT(popup->score, 0);
        EXPECT_TRUE(popup->objectiveFulfilled[0]);

        // What the file holds as the next scene is built, before anything of it runs.
        const std::string file = dir.File("settings.txt");
        // Set only now, so the scenes loaded earlier do not trigger it. It captures locals by
        // reference and therefore must fire inside this block, which the wait for the town sees
        // to.
        game.scenes.onLoad = [&](eng::World&) { whenTheNextSceneCame = Results::OnDisk(file); };
        Player* player = game.world.FindObjectOfType<Player>();
        // What the player should own after leaving: the present amounts plus the reward of each
        // fulfilled objective. With 10 gold and fulfilled rewards of 5 and 20, goldDue is 35. It
        // is worked out before the tap, which pays.
        int goldDue = player->Gold, expDue = player->Experience;
        for (size_t i = 0; i < objectives.size(); ++i)
            if (popup->objectiveFulfilled[i]) {
                goldDue += objectives[i]->GoldReward;
                expDue += objectives[i]->ExpReward;
            }
        // Copied out because the popup belongs to the run scene, which the tap leaves.
        const int score = popup->score;
        popup->okButton->Tap(); // at once, before any panel has paid: leaving pays it all
        // Waits up to 180 frames, 3 seconds, for the third scene after start-up; the order of all
        // three is checked next.
        for (int i = 0; i < 3 * 60 && game.Entered().size() < 3; ++i) game.backend.Step(1);
        ASSERT_EQ(game.Entered(), (std::vector<std::string>{town, runScene, town})) << "OK leads back to the town";
        left = Results::Of(game.world);
        EXPECT_EQ(left.topScore, score);
        EXPECT_EQ(left.gold, goldDue);
        EXPECT_EQ(left.experience, expDue);
        // The file, as it stood when the town was built, already equals what the game holds now.
        // The results were thus written before the scene change, not by something the town ran
        // later.
        EXPECT_EQ(whenTheNextSceneCame.profile, left.profile);
        EXPECT_EQ(whenTheNextSceneCame.lifetime, left.lifetime);
        EXPECT_EQ(whenTheNextSceneCame.topScore, left.topScore);
    }
    // Built after the block has closed, since the first game's destructor resets the shared state
    // this one relies on.
    Game again(dir.path, portrait);
    again.Start();
    Player* p = again.world.FindObjectOfType<Player>();
    ASSERT_NE(p, nullptr);
    // Makes sure the profile was read from the folder, so the comparisons below are about stored
    // data.
    EXPECT_EQ(p->gameObject()->name(), "___Deserialised Player___");
    again.backend.Step(1); // the totals load when they first run
    const Results back = Results::Of(again.world);
    EXPECT_EQ(back.profile, left.profile);
    EXPECT_EQ(back.gold, left.gold);
    EXPECT_EQ(back.experience, left.experience);
    EXPECT_EQ(back.lifetime, left.lifetime);
    EXPECT_EQ(back.topScore, left.topScore);
    EXPECT_EQ(back.objectives, left.objectives);
    EXPECT_EQ(back.ranks, left.ranks);
    EXPECT_EQ(back.attained, left.attained);
    EXPECT_EQ(back.complete, left.complete);
    // Equal lists could both be empty; these two names show that the run really earned a rank and
    // an objective and that both came back.
    EXPECT_NE(std::find(back.attained.begin(), back.attained.end(), "Vagabond"), back.attained.end());
    EXPECT_NE(std::find(back.complete.begin(), back.complete.end(), "Master Wayfarer"), back.complete.end());
    auto* lifetime = again.world.FindObjectOfType<LifetimeStats>();
    // At least 10, not exactly, because the auto player may have killed more.
    EXPECT_GE(lifetime->MobsKilled, 10);
    // Only one run was played on this folder, so the total of all points is the same as the top
    // score.
    EXPECT_EQ(lifetime->TotalPoints, left.topScore);
}

// Names the two instances by layout, so a failure reads Landscape or Portrait instead of an index.
INSTANTIATE_TEST_SUITE_P(BothLayouts, StartUpLayouts, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

} // namespace
