/*
 * Checks how a rank picks among its mobs, compares itself with other ranks and rolls for loot. The
 * mob tests fill in a bare rank by hand, while the loot tests create one from weighted tables and
 * then look at its roll charts or roll many times. Ranks hold plain pointers to mobs and loot, so
 * the tests keep the owning pointers alive beside them.
 */
#include <gtest/gtest.h>

#include "data/Rank.h"
#include "engine/core/Random.h"

namespace tc {
namespace {

// Only name and level vary, as the level is what decides which mob is strongest. The caller must
// hold on to the result while a rank points to it.
std::unique_ptr<InactiveRoomMob> MobOfLevel(const char* name, int level) {
    return InactiveRoomMob::Create({.MobName = name,
                                    .Level = level,
                                    .SpriteName = "",
                                    .DeadSprite = "",
                                    .HitPoints = 10,
                                    .TimeBetweenAttacks = 1.0f,
                                    .MinDamage = 1,
                                    .MaxDamage = 1,
                                    .ExpReward = 1});
}

TEST(Rank, SansStrongestTable) {
    auto a = MobOfLevel("A", 3), b = MobOfLevel("B", 5), c = MobOfLevel("C", 5), d = MobOfLevel("D", 2);
    struct Case {
        std::vector<InactiveRoomMob*> mobs, expected;
    } cases[] = {
        {{a.get(), b.get(), c.get()}, {a.get(), c.get()}},          // the first of the highest goes
        {{b.get(), a.get(), b.get()}, {a.get()}},                   // with every repeat
        {{d.get(), d.get(), d.get()}, {}},                          // all the same record
        {{a.get(), d.get()}, {d.get()}},
        {{a.get()}, {}},
        {{}, {}},
    };
    // The lists are compared by pointer and order, so B and C count as different mobs although
    // both have level 5.
    for (const auto& cs : cases) {
        Rank r;
        r.RankMobs = cs.mobs;
        EXPECT_EQ(r.GetRankMobsSansStrongest(), cs.expected);
    }
}

TEST(Rank, IsAtLeastComparesTheIndex) {
    Rank low, high;
    low.RankIndex = 2;
    high.RankIndex = 7;
    EXPECT_TRUE(high.IsAtLeast(low));
    EXPECT_TRUE(low.IsAtLeast(low));
    EXPECT_FALSE(low.IsAtLeast(high));
}

// The records are declared before the rank that points to them, so they are destroyed after it.
struct LootFixture : ::testing::Test {
    std::unique_ptr<InactiveInventoryItem> axe = InactiveInventoryItem::Create(1, "Axe", "", {});
    std::unique_ptr<InactiveInventoryItem> bread = InactiveInventoryItem::Create(1, "Bread", "", {});
    std::unique_ptr<RoomChestLoot> purse = RoomChestLoot::Create(1, "Purse", 5, 0, 0, 10, "");
    std::unique_ptr<Rank> rank;
    void SetUp() override {
        // A fixed seed makes the random rolls, and with them the measured shares, repeatable.
        eng::Random::Seed(1234);
        LootTable<InactiveInventoryItem> items;
        items.Set(axe.get(), 10);
        items.Set(bread.get(), 30);
        LootTable<RoomChestLoot> gold;
        gold.Set(purse.get(), 5);
        rank = Rank::Create(1, "R", 1, 1, 0, 0, 0, {}, {}, "", std::move(items), std::move(gold));
    }
};

TEST_F(LootFixture, ChartsFollowTheDataOrder) {
    ASSERT_EQ(rank->_itemRollChart.Count(), 2);
    EXPECT_EQ(rank->_itemRollChart.Entries()[0].threshold, 10);
    EXPECT_EQ(rank->_itemRollChart.Entries()[0].option, axe.get());
    // Thresholds add up along the table: 10 for the axe, then 10 + 30 = 40 for the bread.
    EXPECT_EQ(rank->_itemRollChart.Entries()[1].threshold, 40);
    EXPECT_EQ(rank->_goldRollChart.MaxThreshold(), 5);
}

TEST_F(LootFixture, RollLootSplitsTheHundred) {
    int items = 0, loot = 0, none = 0;
    for (int i = 0; i < 2000; ++i) {
        // The chances are for items and for chest loot. Here they fill the hundred, so a roll must
        // not come back empty.
        BaseLootItem* l = rank->RollLoot(30, 70);
        ASSERT_NE(l, nullptr);
        (l->Kind() == LootKind::InventoryItem ? items : loot)++;
    }
    EXPECT_NEAR(items / 2000.0, 0.30, 0.04);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(rank->RollLoot(0, 0), nullptr);
        BaseLootItem* always = rank->RollLoot(100, 0);
        ASSERT_NE(always, nullptr);
        ASSERT_EQ(always->Kind(), LootKind::InventoryItem);
        // With 25 of the hundred given to chest loot, the other 75 give null, hence the expected
        // share of 0.75.
        if (!rank->RollLoot(0, 25)) ++none;
    }
    EXPECT_NEAR(none / 300.0, 0.75, 0.08);
    (void)loot;
}

TEST(Rank, RollingAnEmptyTableFails) {
    auto r = Rank::Create(1, "Empty", 1, 1, 0, 0, 0, {}, {}, "", {}, {});
    // The roll is certain to land on items, and with no item to choose from it throws instead of
    // returning null.
    EXPECT_THROW(r->RollLoot(100, 0), RollError);
}

} // namespace
} // namespace tc
