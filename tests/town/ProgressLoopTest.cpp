/*
 * Plays three games in a row on one data folder to show that progress made in town survives a
 * restart and reaches the next run. The first game prepares the profile, the second spends it by
 * walking and tapping, and the third reads it back and enters the dungeon. The first two each end
 * with their scope before the next one starts, so the profile can pass between them only through
 * the folder. The expected values cross over in plain local variables.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/ObjectBroker.h"
#include "data/Rank.h"
#include "data/Records.h"
#include "data/Upgrade.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Database.h"
#include "profile/Equipment.h"
#include "profile/Player.h"
#include "run/GameDirector.h"
#include "tests/settings/TempFolder.h"
#include "tests/town/TownGame.h"
#include "town/AlchemistGui.h"
#include "town/DungeonSelectGui.h"
#include "town/NewTrainerGui.h"
#include "town/OverworldCharacter.h"
#include "town/ShopGui.h"

using namespace tc;
using tc::testing::TownGame;

namespace {

// The level of each shop's first part: weapon type, armour type, staff gem, shield type.
std::array<int, 4> FirstParts(const Player& p) {
    return {p.Weapon.WeaponType->UpgradeLevel(), p.Armour.ArmourType->UpgradeLevel(),
            p.Ring.RingSetting->UpgradeLevel(), p.Shield.ShieldType->UpgradeLevel()};
}

// In the same order as FirstParts, so index i means one shop in both; the check that each part
// rose by one level relies on this.
constexpr const char* kShops[] = {"Blacksmith", "Armourer", "Jeweler", "Shieldmaker"};

} // namespace

// From a fresh profile given money, ranks and standing buildings in its data folder: buy one part
// in each shop, upgrade the blacksmith, train a perk and switch a potion on, all by walking and
// tapping; the game started again on the same folder keeps all of it, and the next run's rules
// filter counts the perk and the potion.
TEST(ProgressLoop, ShopsTrainerAndAlchemistKeepTheirWorkAndChangeTheNextRun) {
    // Lives outside the inner scopes because all three games share it.
    TempFolder dir;
    {
        // The data folder: a fresh profile with plenty of everything, five ranks attained and every
        // building standing.
        TownGame seed(dir.path, false, 3);
        seed.Start();
        Player& p = *seed.Find<Player>();
        // The same figure serves later as the upper bound that shows gold and experience were
        // really spent.
        p.Gold = p.CurrentWood = p.CurrentStone = p.Experience = 100000;
        p.Save();
        Database& db = *seed.Find<Database>();
        // Completes ranks 1 to 5 and leaves any higher one as it is.
        for (const auto& r : db.AllRanks())
            if (r->RankIndex <= 5) db.SetRankComplete(*r);
        // Level 1 is a standing building. "Puzzled" is the alchemist's place: walking there opens
        // AlchemistGui.
        for (const char* b : {"Blacksmith", "Armourer", "Jeweler", "Shieldmaker", "Trainer", "Puzzled"})
            SerialisationHelper::SetBuildingLevel(seed.world, b, 1);
        SerialisationHelper::Store(seed.world).Save();
    }

    // Declared out here because they must outlive the second game and be compared with the third.
    std::array<int, 4> bought{};
    int goldLeft = 0, expLeft = 0;
    {
        TownGame game(dir.path, false, 4);
        game.Start();
        ASSERT_EQ(game.world.sceneName(), "NewOverworldLandscape");
        Player& player = *game.Find<Player>();
        // A copy of the levels, not a view of them, so it keeps the old numbers while the shops
        // raise the player's parts.
        const std::array<int, 4> before = FirstParts(player);
        // The perk must be missing at first, or finding it after the restart would prove nothing.
        ASSERT_FALSE(game.Find<Database>()->GetPerk("Lucky")->Aquired);

        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(kShops[i]);
            ASSERT_TRUE(game.WalkTo<OverworldCharacter>(kShops[i]));
            ShopGui* shop = nullptr;
            // Picks the enabled ShopGui out of those found. If none is enabled, shop stays null
            // and the assertion below ends the test.
            for (ShopGui* s : game.world.FindObjectsOfType<ShopGui>())
                if (s->enabled()) shop = s;
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->row().building, std::string(kShops[i]));
            ASSERT_TRUE(game.Press("PartButton0"));
            game.Seconds(3); // the forging
            EXPECT_TRUE(shop->allowInput);
            if (i == 0) {
                // The blacksmith's own upgrade, through its dialog.
                ASSERT_TRUE(game.Press("UpgradeButton"));
                // Two taps on the same name are needed: the first brings up the dialog, the second
                // accepts it.
                ASSERT_TRUE(game.Press("UpgradeButton"));
                game.Seconds(2);
                EXPECT_EQ(game.Find<ShopGui>(), nullptr) << "the dialog closed the shop";
            } else {
                ASSERT_TRUE(game.Press("BackButton"));
                game.backend.Step(2);
                EXPECT_EQ(game.Find<ShopGui>(), nullptr);
            }
        }
        bought = FirstParts(player);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bought[i], before[i] + 1) << kShops[i];
        // The first game stored level 1 and the dialog added one.
        EXPECT_EQ(SerialisationHelper::GetBuildingLevel(game.world, "Blacksmith"), 2);

        ASSERT_TRUE(game.WalkTo<OverworldCharacter>("Trainer"));
        game.backend.Step(2);
        ASSERT_NE(game.Find<NewTrainerGui>(), nullptr);
        ASSERT_TRUE(game.Press("Perk_Lucky"));
        ASSERT_TRUE(game.Press("TrainButton"));
        ASSERT_TRUE(game.Press("BackButton"));
        game.backend.Step(2);
        EXPECT_EQ(game.Find<NewTrainerGui>(), nullptr);

        ASSERT_TRUE(game.WalkTo<OverworldCharacter>("Puzzled"));
        auto* alchemist = game.Find<AlchemistGui>();
        ASSERT_NE(alchemist, nullptr);
        // The slot is pressed by its position but the potion is checked by name after the restart,
        // so the two must be tied together here.
        ASSERT_EQ(alchemist->slots[0]->_potionRepresentedName, "Peasant's Tonic");
        ASSERT_TRUE(game.Press("PotionSlot0"));
        ASSERT_TRUE(game.Press("ActivateButton"));
        ASSERT_TRUE(game.Press("BackButton"));
        game.Seconds(3);
        // Read after the last purchase and copied into plain integers, since the player goes away
        // with this game.
        goldLeft = player.Gold;
        expLeft = player.Experience;
        EXPECT_LT(goldLeft, 100000);
        EXPECT_LT(expLeft, 100000);
    } // quit

    TownGame again(dir.path, false, 5);
    again.Start();
    ASSERT_EQ(again.world.sceneName(), "NewOverworldLandscape");
    Player& player = *again.Find<Player>();
    EXPECT_EQ(FirstParts(player), bought) << "the parts are kept";
    // Equality catches both a purchase that was not saved and one charged again on loading.
    EXPECT_EQ(player.Gold, goldLeft);
    EXPECT_EQ(player.Experience, expLeft);
    EXPECT_EQ(SerialisationHelper::GetBuildingLevel(again.world, "Blacksmith"), 2);
    EXPECT_TRUE(again.Find<Database>()->GetPerk("Lucky")->Aquired);
    EXPECT_TRUE(SerialisationHelper::IsPotionActive(again.world, "Peasant's Tonic"));

    // The next run.
    ASSERT_TRUE(again.WalkTo<OverworldCharacter>("Dungeon"));
    ASSERT_NE(again.Find<DungeonSelectGui>(), nullptr);
    ASSERT_TRUE(again.Press("EnterButton"));
    again.Seconds(1);
    ASSERT_EQ(again.world.sceneName(), "WideTestbed");
    // The director and the filter are looked up only once the run's scene has loaded.
    auto* director = again.Find<GameDirector>();
    ASSERT_NE(director, nullptr);
    auto filter = ObjectBroker::Find<BattlefieldFilter>(again.world);
    ASSERT_TRUE(filter);
    // Read from the run's own rank, so the wood check below holds whichever rank the screen opened
    // on.
    const int rate = director->CurrentLevelRank()->CollectionRate;
    // A chance of 10 becomes 10 + 10 = 20 with the perk, then 20 * 0.6 = 12.
    EXPECT_FLOAT_EQ(filter->FindChance(10), 20 * 0.6f) << "Lucky adds ten points before the wide screen's share";
    EXPECT_EQ(filter->Exp(100), 0) << "the tonic takes the experience";
    // 100 wood becomes 150 with the tonic, then is multiplied by the rank's rate: at a rate of 2
    // it would be 300.
    EXPECT_EQ(filter->Wood(100, ResourceSource::Board), 150 * rate) << "and gives half as much wood again";
    EXPECT_EQ(again.Find<Player>()->Weapon.WeaponType->UpgradeLevel(), bought[0]) << "the hero carries the new weapon";
}
