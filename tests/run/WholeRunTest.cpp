#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "board/BoardNotification.h"
#include "board/ExplodeBreaky.h"
#include "board/FlashPool.h"
#include "core/Locator.h"
#include "data/LevelStatTracker.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/settings/SettingsStore.h"
#include "profile/SerialisationHelper.h"
#include "run/AutoPlayer.h"
#include "run/GameDirector.h"
#include "run/InGameCharacterBase.h"
#include "run/LevelCompleteNotification.h"
#include "run/ScoreTracker.h"
#include "run/SkillManager.h"
#include "run/StandardMatchHandler.h"
#include "scenes/SceneRegistry.h"

using namespace tc;

namespace {

// The real run scene, headless: no window, no sound device, a settings store in memory.
struct RunScene {
    eng::World world;
    GameDirector* director = nullptr;

    RunScene(const char* scene, uint64_t seed) {
        SerialisationHelper::ClearCaches();
        world.SetService(std::make_shared<eng::SettingsStore>(std::string()));
        eng::Random::Seed(seed);
        eng::DrawList::Of(world).screenSize = {1024, 768}; // the finger's screen, with nothing drawn
        RegisterScenes(world);
        world.LoadSceneNow(scene);
        world.Frame(1.0f / 60);
        director = world.FindObjectOfType<GameDirector>();
    }
    ~RunScene() {
        SerialisationHelper::ClearCaches();
        Locator::ResetForTests();
    }
    // Frames of 1/60 s until the run has ended or the time is up; the game seconds it took.
    float RunUntilEnd(float maxSeconds, AutoPlayer* player = nullptr) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && !director->levelComplete; ++i) {
            if (player) player->BeforeFrame();
            world.Frame(1.0f / 60);
        }
        return director->TotalTimeSpent;
    }
};

} // namespace

TEST(WholeRun, AnIdleUnhurtRunEndsWhenTheProgressModelSays) {
    RunScene run("WideTestbed", 3);
    ASSERT_NE(run.director, nullptr);
    run.director->damageMultiplier = 0; // no hit costs progress
    const float ended = run.RunUntilEnd(200);
    ASSERT_TRUE(run.director->levelComplete);
    // 2.25 s of run-in, a short walk to the first mob, then the decay of the model: 78.9 s
    // standing from the start, a little more for the walk.
    EXPECT_GT(ended, 2.25f + 78.0f);
    EXPECT_LT(ended, 2.25f + 86.0f);
    EXPECT_EQ(run.director->currentStageInRank, StageInRank::SecondStage);
    EXPECT_EQ(run.director->levelCompleteCount, 1);
    EXPECT_TRUE(run.director->scoreTracker->locked);
}

TEST(WholeRun, APlayedRunScoresKillsOpensChestsAndEndsWithThePopup) {
    RunScene run("WideTestbed", 11);
    ASSERT_NE(run.director, nullptr);
    AutoPlayer player(run.world);
    run.RunUntilEnd(400, &player);
    auto* stats = run.world.FindObjectOfType<LevelStatTracker>();
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(run.director->levelComplete);
    EXPECT_GT(player.MovesMade(), 20);
    EXPECT_GT(run.director->scoreTracker->CurrentScore(), 1000);
    EXPECT_GE(stats->MobsKilled, 1);
    EXPECT_GE(stats->ChestsOpened, 1);
    EXPECT_GT(stats->TotalMatches, 20);
    EXPECT_EQ(stats->FinalPoints, run.director->scoreTracker->CurrentScore());
    // The replay's record: a change to the run's wiring must leave both alone.
    std::cout << "seed 11 run: score " << run.director->scoreTracker->CurrentScore() << " after "
              << run.director->TotalTimeSpent << " s, " << player.Moves().size() << " moves\n"
              << player.MovesText();
    // The popup comes 2 s after the end.
    for (int i = 0; i < 4 * 60; ++i) run.world.Frame(1.0f / 60);
    EXPECT_NE(run.world.FindObjectOfType<LevelCompleteNotification>(), nullptr);
}

TEST(WholeRun, BothLayoutsBreakTilesWithFlashAndDebrisAndHaveTheirNotices) {
    for (const char* scene : {"testbed", "WideTestbed"}) {
        SCOPED_TRACE(scene);
        RunScene run(scene, 11);
        auto* flashes = run.world.FindObjectOfType<FlashPool>();
        ASSERT_NE(flashes, nullptr);
        auto* handler = run.world.FindObjectOfType<StandardMatchHandler>();
        auto* skills = run.world.FindObjectOfType<SkillManager>();
        ASSERT_TRUE(handler && skills);
        for (const eng::Template* t : {&handler->boardNotificationTemplate, &skills->boardNotificationTemplate}) {
            ASSERT_TRUE(*t);
            eng::GameObject* go = run.world.Instantiate(*t, {});
            EXPECT_NE(go->GetComponent<BoardNotification>(), nullptr);
            run.world.Destroy(go);
        }
        AutoPlayer player(run.world);
        bool flashed = false, debris = false;
        for (int i = 0; i < 20 * 60 && !(flashed && debris); ++i) {
            player.BeforeFrame();
            run.world.Frame(1.0f / 60);
            flashed = flashed || flashes->Waiting() < FlashPool::kInitialFlashes;
            debris = debris || run.world.FindObjectOfType<ExplodeBreaky>() != nullptr;
        }
        EXPECT_TRUE(flashed);
        EXPECT_TRUE(debris);
    }
}
