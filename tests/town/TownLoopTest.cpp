#include <gtest/gtest.h>

#include "run/AutoPlayer.h"
#include "profile/Database.h"
#include "data/Rank.h"
#include "presentation/LevelTransition.h"
#include "profile/LevelToken.h"
#include "profile/Player.h"
#include "run/GameDirector.h"
#include "run/LevelCompleteNotification.h"
#include "tests/settings/TempFolder.h"
#include "tests/town/TownGame.h"
#include "town/DungeonSelectGui.h"
#include "town/OverworldActioner.h"
#include "town/OverworldCharacter.h"
#include "town/RestoreGui.h"

using namespace tc;
using tc::testing::TownGame;

namespace {

struct Purse {
    int gold = 0, wood = 0, stone = 0, exp = 0;
    static Purse Of(const Player& p) { return {p.Gold, p.CurrentWood, p.CurrentStone, p.Experience}; }
    bool operator==(const Purse&) const = default;
};

// The tutorial's own rooms end its leeway when the hero walks into them; until they are in the
// game, the run is told after this long, as they would tell it.
constexpr double kTutorialLeewayEndsAfter = 40;

} // namespace

// From a fresh profile: start-up into the town, wake the hero, walk to the dungeon, pick rank 1,
// play the run to its end, OK back to the town with what it earned, restore a building with it,
// quit; a new start on the same data folder finds the building restored, the money spent and the
// hero asleep.
TEST(TownLoop, ARunEarnsARestorationThatTheNextStartStillShows) {
    TempFolder dir;
    Purse afterRestore;
    {
        TownGame game(dir.path, false, 11);
        game.Start();
        ASSERT_EQ(game.world.sceneName(), "NewOverworldLandscape");
        auto* registry = game.Find<OverworldActioner>();
        for (std::string_view b : OverworldActioner::Buildings)
            EXPECT_TRUE(registry->ruinPictures[std::string(b)]->activeSelf()) << b << " lies in ruins";
        EXPECT_TRUE(game.Find<OverworldCharacter>()->inBed);

        ASSERT_TRUE(game.WalkTo<OverworldCharacter>("Dungeon"));
        auto* select = game.Find<DungeonSelectGui>();
        ASSERT_NE(select, nullptr);
        ASSERT_EQ(select->selectedRank->RankIndex, 1);
        ASSERT_TRUE(game.Press("EnterButton"));
        game.Seconds(1);
        ASSERT_EQ(game.world.sceneName(), "WideTestbed");

        auto* director = game.Find<GameDirector>();
        ASSERT_NE(director, nullptr);
        EXPECT_EQ(director->CurrentLevelRank()->RankIndex, 1) << "the run took the town's choice";
        AutoPlayer player(game.world);
        const double started = game.world.time.time;
        for (int i = 0; i < 600 * 60 && !director->levelComplete; ++i) {
            if (game.world.time.time - started > kTutorialLeewayEndsAfter) director->tutorialLeeway = false;
            if (game.world.time.timeScale == 0) { // a tutorial message: a tap lets it go
                game.backend.input().InjectFingerDown(1, {100, 100});
                game.backend.Step(1);
                game.backend.input().InjectFingerUp(1, {100, 100});
            }
            player.BeforeFrame();
            game.backend.Step(1);
        }
        player.LiftFinger();
        ASSERT_TRUE(director->levelComplete);
        game.Seconds(4);
        ASSERT_NE(game.Find<LevelCompleteNotification>(), nullptr);
        game.Seconds(6); // the objectives judged and paid
        ASSERT_TRUE(game.Press("OKButton"));
        game.Seconds(1.5);
        ASSERT_EQ(game.world.sceneName(), "NewOverworldLandscape");
        EXPECT_EQ(game.Find<LevelTransition>(), nullptr) << "the curtain has gone up on the town";
        const Purse earned = Purse::Of(*game.Find<Player>());
        EXPECT_EQ(SerialisationHelper::GetPlayerString(game.world), game.Find<Player>()->Serialize()) << "earned and stored";
        EXPECT_EQ(game.world.FindObjectsOfType<LevelDescriptorToken>().size(), 0u) << "the hand-over is used up";
        ASSERT_GE(earned.gold, 100);
        ASSERT_GE(earned.wood, 120);
        ASSERT_GE(earned.stone, 120);

        ASSERT_TRUE(game.WalkTo<OverworldCharacter>("Blacksmith"));
        ASSERT_NE(game.Find<RestoreGui>(), nullptr);
        ASSERT_TRUE(game.Press("RestoreButton"));
        game.Seconds(1.5);
        EXPECT_EQ(game.Find<RestoreGui>(), nullptr);
        EXPECT_TRUE(game.Find<OverworldActioner>()->blacksmithSprite->activeSelf());
        afterRestore = Purse::Of(*game.Find<Player>());
        EXPECT_EQ(afterRestore, (Purse{earned.gold - 100, earned.wood - 120, earned.stone - 120, earned.exp}));
    } // quit: the world and everything in it go

    TownGame again(dir.path, false, 12);
    again.Start();
    ASSERT_EQ(again.world.sceneName(), "NewOverworldLandscape");
    EXPECT_EQ(SerialisationHelper::GetBuildingLevel(again.world, "Blacksmith"), 1);
    auto* registry = again.Find<OverworldActioner>();
    EXPECT_TRUE(registry->blacksmithSprite->activeSelf());
    EXPECT_FALSE(registry->ruinPictures["Blacksmith"]->activeSelf());
    EXPECT_TRUE(registry->ruinPictures["Armourer"]->activeSelf());
    EXPECT_EQ(Purse::Of(*again.Find<Player>()), afterRestore) << "the money stays spent";
    EXPECT_TRUE(again.Find<OverworldCharacter>()->inBed) << "and the hero asleep";
    EXPECT_GE(again.Find<Database>()->GetHighestAvailableRank()->RankIndex, 1);
}
