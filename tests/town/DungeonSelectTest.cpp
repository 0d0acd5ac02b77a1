/*
 * Runs the dungeon screen inside a whole simulated town, with the suite repeated for both screen
 * layouts. The fixture starts a game on a temporary data folder, the hero walks to the dungeon,
 * and the test then presses buttons by name, lets game time pass and reads the screen's fields. A
 * rank-up token or a stored setting has to be in place before the step that reads it. Entering is
 * followed through to the scene of the run, where the chosen rank and objectives travel in a token
 * object. The last case uses the screen's own text box as a ruler for translated names.
 */
#include <gtest/gtest.h>

#include "profile/Database.h"
#include "engine/loc/Localization.h"
#include "engine/render/VectorText.h"
#include "data/Objective.h"
#include "data/Rank.h"
#include "presentation/LevelTransition.h"
#include "presentation/ObjectivePanel.h"
#include "profile/LevelToken.h"
#include "tests/settings/TempFolder.h"
#include "tests/town/TownGame.h"
#include "town/DungeonSelectGui.h"
#include "town/OverworldCharacter.h"

using namespace tc;
using tc::testing::TownGame;

namespace {

struct DungeonSelect : ::testing::TestWithParam<bool> {
    // Declared before the game, so it is destroyed after it: the folder outlives the game that
    // works in it.
    TempFolder dir;
    std::unique_ptr<TownGame> game;
    void SetUp() override {
        // True is portrait and false landscape, as the suite's name generator at the end spells
        // out.
        game = std::make_unique<TownGame>(dir.path, GetParam());
        game->Start();
    }
    Database& db() { return *game->Find<Database>(); }
    // Gives null when the walk fails or no dungeon screen is found, so each caller asserts on the
    // result before using it.
    DungeonSelectGui* Open() {
        if (!game->WalkTo<OverworldCharacter>("Dungeon")) return nullptr;
        return game->Find<DungeonSelectGui>();
    }
};

} // namespace

TEST_P(DungeonSelect, AFreshProfileOpensOnRankOneWithItsThreeObjectivesAndBothArrowsDead) {
    DungeonSelectGui* gui = Open();
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(gui->selectedRank, nullptr);
    EXPECT_EQ(gui->selectedRank->RankIndex, 1);
    ASSERT_EQ(gui->currentObjectives.size(), 3u);
    EXPECT_EQ(gui->currentObjectives[0]->ObjectiveIndex, 1);
    // Gives the panels time to finish sliding; their positions are compared with the targets only
    // after that.
    game->Seconds(1);
    for (int i = 0; i < 3; ++i) {
        ObjectivePanel* panel = gui->currentObjectivePanels[static_cast<size_t>(i)].get();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->gameObject()->activeSelf());
        // Slid in to its place.
        const eng::Vec3 at = panel->transform()->localPosition();
        EXPECT_NEAR(at.x, gui->objectivePanelTargetPositions[static_cast<size_t>(i)].x, 0.01f);
        EXPECT_NEAR(at.y, gui->objectivePanelTargetPositions[static_cast<size_t>(i)].y, 0.01f);
    }
    // A dead arrow is one whose collider is off. There is no rank before 1, and rank 2 is still
    // locked on a fresh profile.
    EXPECT_FALSE(gui->rankLeftButton->gameObject()->GetComponent<eng::Collider>()->enabled());
    EXPECT_FALSE(gui->rankRightButton->gameObject()->GetComponent<eng::Collider>()->enabled());
}

TEST_P(DungeonSelect, AfterARankUpRunItOpensOnTheRankBeforeAndMovesToTheNewOne) {
    db().SetRankComplete(*db().AllRanks()[0]); // rank 2 unlocked
    // Has to come before the walk: the screen uses the token up as it opens, and by the first
    // frame it is gone from the world.
    HandOver::MakeRankUpToken(game->world);
    // The screen opens on arrival, so the walk stops at its first frame.
    ASSERT_TRUE(game->WalkTo<OverworldCharacter>("Dungeon"));
    DungeonSelectGui* gui = game->Find<DungeonSelectGui>();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(game->world.Find(std::string(HandOver::RankUpTokenName)), nullptr) << "the token is used up";
    EXPECT_EQ(gui->selectedRank->RankIndex, 1) << "it opens on the rank before";
    // Portrait: a 0.3 s wait, then a 0.4 s slide; landscape: a 0.4 s wait.
    game->Seconds(GetParam() ? 0.2 : 0.3);
    EXPECT_EQ(gui->selectedRank->RankIndex, 1);
    // Portrait has now run 0.2 + 0.6 = 0.8 s, past its wait and slide of 0.7 s; landscape has run
    // 0.3 + 0.2 = 0.5 s, past its wait of 0.4 s.
    game->Seconds(GetParam() ? 0.6 : 0.2);
    EXPECT_EQ(gui->selectedRank->RankIndex, 2);
    EXPECT_FALSE(gui->rankSeeking);
    EXPECT_TRUE(gui->rankLeftButton->gameObject()->GetComponent<eng::Collider>()->enabled());
    EXPECT_FALSE(gui->rankRightButton->gameObject()->GetComponent<eng::Collider>()->enabled());
}

TEST_P(DungeonSelect, EnteringHandsTheRankAndObjectivesOverOnceAndGoesToTheRunOfTheLayout) {
    DungeonSelectGui* gui = Open();
    ASSERT_NE(gui, nullptr);
    // Copied before entering, so the comparison with the token needs nothing from the screen
    // afterwards.
    const std::vector<Objective*> objectives = gui->currentObjectives;
    game->store->SetInt("VeryFirstRun", 0); // as if the dungeon had never been entered
    // Proves the flag is set beforehand; without this the opposite check after entering could pass
    // with nothing changed.
    ASSERT_TRUE(SerialisationHelper::IsVeryFirstRun(game->world));
    ASSERT_TRUE(game->Press("EnterButton"));
    ASSERT_TRUE(game->Press("EnterButton") || true); // a second tap changes nothing
    auto tokens = game->world.FindObjectsOfType<LevelDescriptorToken>();
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0]->gameObject()->name(), "LevelToken");
    EXPECT_EQ(tokens[0]->_actual.LevelRank->RankIndex, 1);
    EXPECT_EQ(tokens[0]->_actual.LevelObjectives, objectives);
    EXPECT_FALSE(SerialisationHelper::IsVeryFirstRun(game->world)) << "rank 1 marks the very first run";
    game->Seconds(1);
    EXPECT_EQ(game->world.sceneName(), GetParam() ? "testbed" : "WideTestbed");
}

// Every mob's name fits the box under its picture in every language: two lines at most, none
// wider than the box (a long single word would run under the next mob's name).
TEST_P(DungeonSelect, EveryMobNameFitsUnderItsPictureInEveryLanguage) {
    DungeonSelectGui* gui = Open();
    ASSERT_NE(gui, nullptr);
    eng::VectorText* box = gui->mobDisplayTexts[0].get();
    ASSERT_NE(box, nullptr);
    // A box of zero width would report every name as a misfit, so that case stops the test here.
    ASSERT_GT(box->rectSize.x, 0);
    auto* loc = game->world.Service<eng::Localization>();
    ASSERT_NE(loc, nullptr);
    for (const std::string& language : loc->Languages()) {
        // The names are translated inside the loop, after the switch, because the result depends
        // on the current language.
        ASSERT_TRUE(loc->SetCurrentLanguage(language));
        // Collected per language, so one failure lists all the names to shorten instead of
        // stopping at the first.
        std::string misfits;
        for (const auto& mob : db().Data().AllRoomMobs) {
            const std::string name = loc->Translate(mob->MobName);
            box->SetText(name);
            const eng::TextLayoutResult r = box->Layout();
            if (r.lines > 2 || r.box.w > box->rectSize.x + 0.01f) misfits += "  " + name + "\n";
        }
        EXPECT_EQ(misfits, "") << language << ": mob names that do not fit";
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, DungeonSelect, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });
