/*
 * Checks that town achievements are earned at the right moment and survive a restart, in both
 * screen layouts. Each test writes building levels to a settings file, starts a headless town on
 * it, brings the hero to a building and presses the real buttons. Progress is then read through
 * the serialisation helper, before and after the game is rebuilt on the same folder. Order
 * matters: levels must be on disk before the town starts, and money is granted to the running game
 * afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/Rank.h"
#include "data/Records.h"
#include "data/Upgrade.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/FingerTappable.h"
#include "profile/Database.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "shell/OverworldAchievementWatcher.h"
#include "tests/settings/TempFolder.h"
#include "tests/town/TownGame.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/RestoreGui.h"
#include "town/ShopGui.h"
#include "town/UpgradeConfirmationGui.h"

using namespace tc;
using tc::testing::TownGame;
using SH = SerialisationHelper;

namespace {

// The real town on a profile whose buildings stand at the given levels; a restart is a new game on
// the same data folder.
struct AchievementTown {
    // Declared before game, so it is destroyed after it and outlasts each restart.
    TempFolder dir;
    bool portrait;
    std::optional<TownGame> game;

    // A building left out of the list gets no key at all. Save must come before Restart, because
    // the new game reads the file through a settings store of its own.
    explicit AchievementTown(bool portrait_, std::initializer_list<std::pair<const char*, int>> levels)
        : portrait(portrait_) {
        eng::SettingsStore s(dir.File("settings.txt"));
        for (auto [building, level] : levels) s.SetInt(std::string(building) + "Restored", level);
        s.Save();
        Restart();
    }
    void Restart() {
        // The old game must be gone before the new one is built: its destructor clears the Locator
        // and the serialisation caches, which the new game also uses. Pointers taken from the town
        // before this dangle afterwards.
        game.reset();
        game.emplace(dir.path, portrait);
        game->Start();
    }
    eng::World& world() { return game->world; }
    // Looked up on each call, so the reference belongs to the current game even after a restart.
    Player& player() { return *game->Find<Player>(); }
    Database& db() { return *game->Find<Database>(); }
    // The tests expect 100 for an earned achievement and -1 for one not yet earned.
    int Progress(const char* name) { return SH::GetAcheivementProgress(world(), name); }
    void Rich() {
        player().Gold = player().CurrentWood = player().CurrentStone = player().Experience = 10'000'000;
        for (const auto& rank : db().AllRanks()) db().SetRankComplete(*rank);
    }
    // The hero arrives at the building.
    void Arrive(const char* building) {
        // Skips the walk and reports the arrival directly; the two frames let the building's
        // screen come up. The name must exist in the world, as the lookup is not checked.
        game->Find<OverworldActioner>()->Action(world().Find(building)->GetComponent<NavPoint>());
        game->backend.Step(2);
    }
    // Disabled shop screens are passed over, so null means that no shop is open.
    ShopGui* Shop() {
        for (ShopGui* s : world().FindObjectsOfType<ShopGui>())
            if (s->enabled()) return s;
        return nullptr;
    }
};

class TownAchievements : public ::testing::TestWithParam<bool> {};

std::string Layout(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Portrait" : "Landscape"; }

} // namespace

TEST_P(TownAchievements, TheTownHoldsOneWatcherThatLooksWhenTheTownOpens) {
    // Every level is at least 1, which is enough for "Spot of DIY" without any event. "Home
    // Improved" stays unearned: the trainer stands at 1, where the test that earns it has 4.
    AchievementTown town(GetParam(), {{"Armourer", 1}, {"Blacksmith", 2}, {"Jeweler", 1}, {"Shieldmaker", 3},
                                      {"Trainer", 1}, {"Puzzled", 1}});
    EXPECT_EQ(town.world().FindObjectsOfType<OverworldAchievementWatcher>().size(), 1u);
    EXPECT_EQ(town.Progress("Spot of DIY"), 100);
    EXPECT_EQ(town.Progress("Home Improved"), -1);
}

// The last ruin restored: "Spot of DIY" is earned when the fade shows the building, and kept.
TEST_P(TownAchievements, TheLastRestorationEarnsSpotOfDiyAndARestartReadsItBack) {
    // The blacksmith has no entry and so is the only ruin left.
    AchievementTown town(GetParam(),
                         {{"Armourer", 1}, {"Jeweler", 1}, {"Shieldmaker", 1}, {"Trainer", 1}, {"Puzzled", 1}});
    EXPECT_EQ(town.Progress("Spot of DIY"), -1);
    town.Rich();
    town.Arrive("Blacksmith");
    ASSERT_NE(town.game->Find<RestoreGui>(), nullptr);
    ASSERT_TRUE(town.game->Press("RestoreButton"));
    town.game->Seconds(3);
    EXPECT_EQ(town.game->Find<RestoreGui>(), nullptr);
    EXPECT_EQ(town.Progress("Spot of DIY"), 100);
    EXPECT_EQ(town.Progress("Home Improved"), -1);
    town.Restart();
    EXPECT_EQ(town.Progress("Spot of DIY"), 100);
    // Looks at the stored text itself, not just at what the helper makes of it.
    EXPECT_NE(town.world().Service<eng::SettingsStore>()->GetString("Achievements").find("Spot of DIY=100"),
              std::string::npos);
}

// The weapon's last part bought at the top level earns "Excalibur" with the purchase.
TEST_P(TownAchievements, TheLastTopPartBoughtEarnsExcaliburAndARestartReadsItBack) {
    AchievementTown town(GetParam(), {{"Blacksmith", 3}});
    town.Rich();
    town.Arrive("Blacksmith");
    ShopGui* shop = town.Shop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->Kind(), TownScreen::Blacksmith);
    // Two parts at the top, the third one below it.
    for (int i = 0; i < 3; ++i) {
        Upgrade* part = const_cast<Upgrade*>(shop->CurrentParts()[static_cast<size_t>(i)]);
        // Slots 0 and 1 climb to TopPartLevel and slot 2 stops one short, so a single purchase
        // completes the set. If the chain of upgrades runs out first, part becomes null and the
        // assertion below stops the test.
        const int want = i == 2 ? OverworldAchievementWatcher::TopPartLevel - 1 : OverworldAchievementWatcher::TopPartLevel;
        while (part && part->UpgradeLevel() < want) part = town.db().GetNextUpgrade(part);
        ASSERT_NE(part, nullptr);
        shop->SetPart(i, part);
    }
    shop->SyncDisplay();
    // Makes the watcher judge the prepared weapon, so the -1 below means two top parts are not
    // enough, rather than that nobody has looked yet.
    town.game->Find<OverworldAchievementWatcher>()->Refresh();
    EXPECT_EQ(town.Progress("Excalibur"), -1);
    ASSERT_TRUE(town.game->Press("PartButton2"));
    EXPECT_EQ(shop->CurrentParts()[2]->UpgradeLevel(), OverworldAchievementWatcher::TopPartLevel);
    EXPECT_EQ(town.Progress("Excalibur"), 100) << "earned with the purchase, before the forging ends";
    EXPECT_EQ(town.Progress("Shining Armor"), -1);
    town.game->Seconds(6);
    town.Restart();
    EXPECT_EQ(town.Progress("Excalibur"), 100);
}

// The building upgrade that brings every level to its exact mark earns "Home Improved" at the tap.
TEST_P(TownAchievements, TheUpgradeToTheExactLevelsEarnsHomeImprovedAndARestartReadsItBack) {
    // Only the blacksmith is short of its mark: one upgrade takes it from 2 to 3.
    AchievementTown town(GetParam(), {{"Armourer", 3}, {"Blacksmith", 2}, {"Jeweler", 3}, {"Shieldmaker", 3},
                                      {"Trainer", 4}, {"Puzzled", 1}});
    EXPECT_EQ(town.Progress("Home Improved"), -1);
    town.Rich();
    town.Arrive("Blacksmith");
    ASSERT_NE(town.Shop(), nullptr);
    ASSERT_TRUE(town.game->Press("UpgradeButton"));
    auto* dialog = town.game->Find<UpgradeConfirmationGui>();
    ASSERT_NE(dialog, nullptr);
    // No frame runs between this tap and the two checks after it, so the level and the achievement
    // must both be set within the tap.
    dialog->_upgradeButton->Tap();
    EXPECT_EQ(SH::GetBuildingLevel(town.world(), "Blacksmith"), 3);
    EXPECT_EQ(town.Progress("Home Improved"), 100);
    town.game->Seconds(3);
    EXPECT_EQ(town.Shop(), nullptr);
    town.Restart();
    EXPECT_EQ(town.Progress("Home Improved"), 100);
}

// Runs every test twice: false is landscape, true is portrait.
INSTANTIATE_TEST_SUITE_P(BothLayouts, TownAchievements, ::testing::Values(false, true), Layout);
