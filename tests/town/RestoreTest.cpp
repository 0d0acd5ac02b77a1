/*
 * Checks how a ruined building is paid for and becomes a standing one, and how the town's registry
 * picks pictures and screens from the stored building levels. Town sets up purse and ranks, then
 * hands a building's point to the registry's Action, which opens the screen its table holds for
 * that building. A restoring tap takes the payment and stores the level at once; the fade then
 * runs, and by its end the ruin's picture and table entry have been replaced. The registry cases
 * cover levels read at start, the door to the credits and the delayed rate prompt.
 */
#include <gtest/gtest.h>

#include "profile/Database.h"
#include "data/Rank.h"
#include "data/Records.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "presentation/CameraFade.h"
#include "presentation/LevelTransition.h"
#include "presentation/CurrencyDisplay.h"
#include "profile/Player.h"
#include "tests/settings/TempFolder.h"
#include "tests/town/TownGame.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/RatePrompt.h"
#include "town/RestoreGui.h"

using namespace tc;
using tc::testing::TownGame;

namespace {

// The town on a fresh profile, with the player's purse and attained ranks set as a case needs.
struct Town {
    // Must stay above the game: members are initialised in order of declaration, and the game's
    // initialiser reads dir.path.
    TempFolder dir;
    TownGame game{dir.path};
    Town() { game.Start(); }
    Player& player() { return *game.Find<Player>(); }
    Database& db() { return *game.Find<Database>(); }
    OverworldActioner& registry() { return *game.Find<OverworldActioner>(); }
    void Purse(int gold, int wood, int stone) {
        player().Gold = gold;
        player().CurrentWood = wood;
        player().CurrentStone = stone;
    }
    // Reaching a rank means completing the ones below it. Attain(5) completes ranks 1 to 4, at
    // indexes 0 to 3; Attain(1) completes none, since a fresh profile already stands at rank 1.
    void Attain(int rankIndex) {
        for (int r = 1; r < rankIndex; ++r) db().SetRankComplete(*db().AllRanks()[static_cast<size_t>(r - 1)]);
    }
    // The hero arrives at the building's point.
    RestoreGui* Arrive(const char* building) {
        // Skips the walk and hands the point straight to the registry. The name must be that of an
        // object in the world, because the result of Find is used unchecked.
        auto* point = game.world.Find(building)->GetComponent<NavPoint>();
        registry().Action(point);
        // Lets the screen come up before it is looked for. The result is null if the registry
        // opened some other screen or none.
        game.backend.Step(2);
        return game.Find<RestoreGui>();
    }
    // The collider decides whether the button can be tapped, so its state is read rather than the
    // button's look.
    bool ButtonLive(RestoreGui* gui) { return gui->RestoreButton->gameObject()->GetComponent<eng::Collider>()->enabled(); }
};

// The rank is the one the player has attained, not the one the building asks for; live is the
// expected state of the button.
struct PriceCase {
    const char* building;
    int gold, wood, stone, rank;
    bool live;
};

class RestorePrice : public ::testing::TestWithParam<PriceCase> {};

} // namespace

TEST(Restore, ThePriceIsTheFirstLevelOfTheBuildingsListAndTheAlchemistsOwn) {
    Town town;
    const BuildingUpgradeLevel* blacksmith = town.registry().RestorePrice("Blacksmith");
    ASSERT_NE(blacksmith, nullptr);
    // Compares pointers: the price must be the very entry of the database's list, not an equal one
    // from elsewhere.
    EXPECT_EQ(blacksmith, town.db().BlacksmithUpgradeLevels()[0].get());
    const BuildingUpgradeLevel* alchemist = town.registry().RestorePrice("Puzzled");
    ASSERT_NE(alchemist, nullptr);
    EXPECT_EQ(alchemist->WoodCost, 1000);
    EXPECT_EQ(alchemist->StoneCost, 1000);
    EXPECT_EQ(alchemist->GoldCost, 0);
    ASSERT_NE(alchemist->requiredRank, nullptr);
    EXPECT_EQ(alchemist->requiredRank->RankIndex, 5);

    // The screen shows the price it will take.
    town.Purse(0, 0, 0);
    // An empty purse does not keep the screen from opening; lack of money only makes the button
    // dead.
    RestoreGui* gui = town.Arrive("Blacksmith");
    ASSERT_NE(gui, nullptr);
    CurrencyDisplay* cost = gui->restoreCostDisplay.get();
    EXPECT_EQ(cost->goldCostTextMesh->text(), std::to_string(blacksmith->GoldCost));
    EXPECT_EQ(cost->woodCostTextMesh->text(), std::to_string(blacksmith->WoodCost));
    EXPECT_EQ(cost->oreCostTextMesh->text(), std::to_string(blacksmith->StoneCost));
    EXPECT_EQ(gui->titleMesh->text(), "Restore the Blacksmith");
}

TEST_P(RestorePrice, TheButtonTakesTapsOnlyWithEveryResourceAndTheRank) {
    const PriceCase& c = GetParam();
    Town town;
    // Purse and ranks are set before the hero arrives, so they are already in place when the
    // screen opens.
    town.Purse(c.gold, c.wood, c.stone);
    town.Attain(c.rank);
    RestoreGui* gui = town.Arrive(c.building);
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(town.ButtonLive(gui), c.live);
    // The grey text and the dead collider must agree: greyed exactly when the button is not live.
    EXPECT_EQ(gui->repairButtonTextMesh->color == RestoreGui::Greyed, !c.live);
    // Worked out apart from live, because a button can be dead for want of money alone: with 99
    // gold at the blacksmith the rank is met and its colours must say so. A screen with no
    // required rank counts here as not met.
    const bool rankMet = gui->requiredRank && town.db().GetHighestAvailableRank()->IsAtLeast(*gui->requiredRank);
    EXPECT_EQ(gui->requiredRankMesh->topLeft, rankMet ? RestoreGui::RankReachedTop : RestoreGui::RankMissingTop);
    EXPECT_EQ(gui->requiredRankMesh->bottomLeft, rankMet ? RestoreGui::RankReachedBottom : RestoreGui::RankMissingBottom);
    // A tap that is refused takes nothing.
    const int price = gui->GoldPrice();
    // The result is ignored, since a dead button may refuse the press. The price was read
    // beforehand because a tap that is accepted ends with the screen gone.
    town.game.Press("RestoreButton");
    town.game.Seconds(1);
    // At the blacksmith 100 gold becomes 0 and 99 stays 99. The alchemist asks no gold, so there
    // this line holds either way and the building level below decides the case.
    EXPECT_EQ(town.player().Gold, c.gold - (c.live ? price : 0));
    EXPECT_EQ(SerialisationHelper::GetBuildingLevel(town.game.world, c.building), c.live ? 1 : 0);
}

// The shipped prices: the blacksmith 100 gold, 120 wood, 120 stone at rank 1; the armourer at rank 2;
// the alchemist 1000 wood and 1000 stone at rank 5.
INSTANTIATE_TEST_SUITE_P(Cases, RestorePrice,
                         ::testing::Values(PriceCase{"Blacksmith", 100, 120, 120, 1, true},
                                           PriceCase{"Blacksmith", 99, 120, 120, 1, false},
                                           PriceCase{"Blacksmith", 100, 119, 120, 1, false},
                                           PriceCase{"Blacksmith", 100, 120, 119, 1, false},
                                           PriceCase{"Armourer", 5000, 5000, 5000, 1, false},
                                           PriceCase{"Armourer", 200, 150, 150, 2, true},
                                           PriceCase{"Puzzled", 0, 1000, 1000, 4, false},
                                           PriceCase{"Puzzled", 0, 1000, 1000, 5, true},
                                           PriceCase{"Puzzled", 0, 999, 1000, 5, false}));

// The fault the notes list: the screen closed (by the back key, or gone altogether) between the
// paying tap and the fade's apex must neither lose the payment nor pay twice.
TEST(Restore, PaysExactlyOnceAndKeepsTheBuildingWhenTheScreenIsClosedBeforeTheFade) {
    // Each way of losing the screen gets its own Town and so its own folder; the second pass
    // starts again from a ruin and a full purse.
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "screen destroyed" : "back key");
        Town town;
        town.Purse(500, 500, 500);
        RestoreGui* gui = town.Arrive("Blacksmith");
        ASSERT_NE(gui, nullptr);
        // Watches the screen without keeping it alive. The plain pointer must not be followed once
        // the object is destroyed, while this one can still be asked at the end.
        eng::Ref<RestoreGui> screen(gui);
        ASSERT_TRUE(town.game.Press("RestoreButton"));
        ASSERT_TRUE(town.game.Find<CameraFade>()) << "the fade is under way";
        // Paid, restored and on disk already.
        EXPECT_EQ(town.player().Gold, 400);
        // Wood and stone each go from 500 to 500 - 120 = 380, as gold went from 500 to 500 - 100 =
        // 400.
        EXPECT_EQ(town.player().CurrentWood, 380);
        EXPECT_EQ(town.player().CurrentStone, 380);
        {
            // A second store opened on the file itself, so a value that is only in the running
            // game's memory would fail here.
            eng::SettingsStore onDisk(town.dir.File("settings.txt"));
            EXPECT_EQ(onDisk.GetInt("BlacksmithRestored"), 1);
            // Compares the whole saved player with the present one, which shows that the save came
            // after the payment and not before it.
            EXPECT_EQ(onDisk.GetString("Player"), town.player().Serialize());
        }
        if (destroyed) town.game.world.Destroy(gui->gameObject());
        else town.game.Key(eng::Key::Back);
        town.game.Press("RestoreButton"); // a second tap, if the button is still there
        // Long enough to run past the fade's apex, after which a second payment or a lost building
        // would show.
        town.game.Seconds(1.5);
        EXPECT_EQ(town.player().Gold, 400) << "paid once";
        EXPECT_EQ(town.player().CurrentWood, 380);
        EXPECT_FALSE(eng::alive(screen)) << "the screen goes at the apex";
        EXPECT_EQ(SerialisationHelper::GetBuildingLevel(town.game.world, "Blacksmith"), 1);
        // Holds in the destroyed case too, so the work done at the apex cannot depend on the
        // screen object still being there.
        EXPECT_TRUE(town.registry().blacksmithSprite->activeSelf()) << "the restored picture shows";
        EXPECT_FALSE(town.registry().ruinPictures["Blacksmith"]->activeSelf());
        // The table entry has moved on from Restore, so the next arrival opens the shop instead of
        // offering the building for sale again.
        EXPECT_EQ(town.registry().screenTable["Blacksmith"].kind, TownScreen::Blacksmith);
    }
}

TEST(Restore, BackClosesWithoutPayingAndTheRuinStays) {
    Town town;
    town.Purse(500, 500, 500);
    ASSERT_NE(town.Arrive("Blacksmith"), nullptr);
    ASSERT_TRUE(town.game.Press("BackButton"));
    // One frame for the closing to take effect before the screen is looked for.
    town.game.backend.Step(1);
    EXPECT_EQ(town.game.Find<RestoreGui>(), nullptr);
    EXPECT_EQ(town.player().Gold, 500);
    EXPECT_EQ(SerialisationHelper::GetBuildingLevel(town.game.world, "Blacksmith"), 0);
    EXPECT_TRUE(town.registry().ruinPictures["Blacksmith"]->activeSelf());
    // The entry still offers the restoring, so the hero can come back and pay later.
    EXPECT_EQ(town.registry().screenTable["Blacksmith"].kind, TownScreen::Restore);
}

TEST(Registry, SyncShowsEachLevelAndTheDoorAndPicksEachScreen) {
    TempFolder dir;
    {
        // Written and saved before the game starts, because the registry takes the levels and the
        // door from the settings at that point. The scope ends this store before the game opens
        // the same file.
        eng::SettingsStore s(dir.File("settings.txt"));
        // Level 2 must count as standing just as level 1 does.
        s.SetInt("ArmourerRestored", 2);
        s.SetInt("PuzzledRestored", 1);
        s.SetInt("TrainerRestored", 1);
        s.SetInt("DoorOpen", 1);
        s.Save();
    }
    TownGame game(dir.path);
    game.Start();
    auto& a = *game.Find<OverworldActioner>();
    EXPECT_TRUE(a.armourerUp && a.puzzleUp && a.trainerUp);
    // Buildings with no stored level count as 0, which is a ruin.
    EXPECT_FALSE(a.blacksmithUp || a.jewelerUp || a.shieldmakerUp || a.dungeonUp);
    EXPECT_TRUE(a.armourerSprite->activeSelf());
    EXPECT_FALSE(a.ruinPictures["Armourer"]->activeSelf());
    EXPECT_FALSE(a.jewelerSprite->activeSelf());
    EXPECT_EQ(a.screenTable["Armourer"].kind, TownScreen::Armourer);
    EXPECT_EQ(a.screenTable["Puzzled"].kind, TownScreen::Alchemist);
    EXPECT_EQ(a.screenTable["Jeweler"].kind, TownScreen::Restore);
    // The dungeon has its own screen although dungeonUp is false, so a restored level is not what
    // opens it.
    EXPECT_EQ(a.screenTable["Dungeon"].kind, TownScreen::DungeonSelect);
    EXPECT_TRUE(a.openDoorSprite->activeSelf());
    EXPECT_FALSE(a.closedDoorSprite->activeSelf());
    EXPECT_TRUE(a.doorOpenPoint->gameObject()->activeSelf());

    // The door, once opened by the top score, shows and its point takes the hero.
    TempFolder shutDir;
    {
        // Uses a folder of its own, where no DoorOpen is stored; the first game, whose door is
        // open, keeps running beside it.
        TownGame shut(shutDir.path);
        shut.Start();
        auto& r = *shut.Find<OverworldActioner>();
        EXPECT_FALSE(r.openDoorSprite->activeSelf());
        EXPECT_FALSE(r.doorOpenPoint->gameObject()->activeSelf());
        // The pictures and the point are checked straight afterwards with no frame in between, so
        // the change has to be immediate.
        r.OpenDoor();
        EXPECT_TRUE(r.openDoorSprite->activeSelf());
        EXPECT_FALSE(r.closedDoorSprite->activeSelf());
        EXPECT_TRUE(r.doorOpenPoint->gameObject()->activeSelf());
    }

    // The restored trainer opens its own screen, the wide one in landscape.
    OverworldGui* trainer = a.Action(game.world.Find("Trainer")->GetComponent<NavPoint>());
    ASSERT_NE(trainer, nullptr);
    // Action returns the screen it opened, so the test can check its kind and name without
    // searching the world.
    EXPECT_EQ(trainer->Kind(), TownScreen::Trainer);
    EXPECT_EQ(trainer->gameObject()->name(), "WideTrainer");
    // Closed and given a frame before the next Action, so that the search for a leftover screen
    // further down finds only what that Action opened.
    trainer->CloseGui();
    game.backend.Step(1);
    // A table entry without a screen opens nothing and says so.
    const GuiTemplate kept = a.screenTable["Trainer"];
    // Keeps the kind but empties the template, which leaves the registry with nothing to open.
    a.screenTable["Trainer"] = {TownScreen::Trainer, {}};
    // Set up before the Action, so that the message it logs is caught.
    eng::LogCapture log;
    EXPECT_EQ(a.Action(game.world.Find("Trainer")->GetComponent<NavPoint>()), nullptr);
    EXPECT_TRUE(log.Contains("not in the game yet"));
    game.backend.Step(1);
    EXPECT_EQ(game.Find<OverworldGui>(), nullptr);
    // The saved copy goes back, so the rest of the test works on the table as the game built it.
    a.screenTable["Trainer"] = kept;
    // A restored shop opens its own screen, in the wide shop of the landscape layout.
    OverworldGui* shop = a.Action(game.world.Find("Armourer")->GetComponent<NavPoint>());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Kind(), TownScreen::Armourer);
    EXPECT_EQ(shop->gameObject()->name(), "UniversalShopGui");
    shop->CloseGui();
    game.backend.Step(1);

    // The open door leads to the credits, without a door sound and without a screen.
    if (!game.world.HasScene("EndGameSceneLandscape"))
        game.world.RegisterScene("EndGameSceneLandscape", [](eng::World& w) { w.CreateGameObject("Credits"); });
    // Null is the right answer here, not a failure: the door starts a change of scene, and the
    // curtain checked below is the proof of it.
    EXPECT_EQ(a.Action(a.doorOpenPoint.get()), nullptr);
    auto* curtain = game.Find<LevelTransition>();
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(curtain->sceneToLoad, "EndGameSceneLandscape");
}

namespace {

// Records what the registry gives the platform's prompt.
struct FakePrompt : RatePrompt {
    // Filled in the order of SetTexts: 0 title, 1 message, 2 rate, 3 reject, 4 later. The checks
    // below go by these indexes.
    std::vector<std::string> texts;
    // A count rather than a flag, so a prompt shown twice would be noticed.
    int shown = 0;
    void SetTexts(const std::string& title, const std::string& message, const std::string& rate,
                  const std::string& reject, const std::string& later) override {
        texts = {title, message, rate, reject, later};
    }
    void Show() override { ++shown; }
};

} // namespace

TEST(Registry, TheRatePromptGetsItsTextsTwoSecondsAfterItIsAskedFor) {
    TempFolder dir;
    TownGame game(dir.path);
    game.Start();
    auto& registry = *game.Find<OverworldActioner>();
    auto fake = std::make_shared<FakePrompt>();
    // The test keeps its own share of the prompt, so it can read what was recorded after the
    // registry has used it.
    registry.ratePrompt = fake;
    registry.DoReview();
    // Brackets the delay from both sides: at 1.9 s nothing may have been shown, and at 1.9 + 0.2 =
    // 2.1 s it must have been shown once.
    game.Seconds(1.9);
    EXPECT_EQ(fake->shown, 0);
    game.Seconds(0.2);
    EXPECT_EQ(fake->shown, 1);
    ASSERT_EQ(fake->texts.size(), 5u);
    const auto* loc = game.world.Service<eng::Localization>();
    EXPECT_EQ(fake->texts[0], loc->Translate("RATEYES"));
    EXPECT_EQ(fake->texts[2], fake->texts[0]) << "the title and the rate button read alike";
    EXPECT_EQ(fake->texts[1], loc->Translate("RATETEXT"));
    EXPECT_EQ(fake->texts[3], loc->Translate("RATENO"));
    EXPECT_EQ(fake->texts[4], loc->Translate("RATELATER"));
    // The comparisons above would also hold if the translation merely gave the key back, so this
    // one demands a real text.
    EXPECT_NE(fake->texts[0], "RATEYES") << "translated";

    // The desktop's own prompt shows nothing and says so.
    registry.ratePrompt = std::make_shared<DesktopRatePrompt>();
    eng::LogCapture log;
    registry.DoReview();
    // The same delay applies to this prompt, so its log line is looked for only after 2.1 s.
    game.Seconds(2.1);
    EXPECT_TRUE(log.Contains("Rate prompt (nothing to show on the desktop)"));
}
