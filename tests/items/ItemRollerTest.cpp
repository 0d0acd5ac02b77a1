#include <gtest/gtest.h>

#include <cmath>

#include "board/GameDirectorBase.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Player.h"
#include "run/ItemRoller.h"
#include "tests/items/ItemsWorld.h"

using namespace tc;
using namespace tc::testing::items;
using tc::testing::ProfileWorld;

namespace {

// The director as the roller sees it: the rank the run is in now.
struct RankOnly : GameDirectorBase {
    Rank* rank = nullptr;
    void BoostTime(int, bool) override {}
    void HandleMatches(MatchSet, MatchSource) override {}
    Rank* CurrentLevelRank() const override { return rank; }
};

struct MobDrops : ::testing::Test {
    LayoutGuard guard{true};
    ProfileWorld pw;
    ItemSet items{pw.data()};
    ItemRoller* roller = nullptr;
    Player* player = nullptr;
    RankOnly* director = nullptr;

    void Make(bool portrait, bool lucky = false) {
        Locator::Portrait = portrait;
        pw.perk(BattlefieldFilter::pLucky)->Aquired = lucky;
        eng::World& w = pw.world;
        w.BeginBuild();
        w.CreateGameObject("ObjectBroker")->AddComponent<ObjectBroker>();
        w.CreateGameObject("BattlefieldFilter")->AddComponent<BattlefieldFilter>()->Init();
        player = w.CreateGameObject("Player")->AddComponent<Player>();
        director = w.CreateGameObject("Director")->AddComponent<RankOnly>();
        director->rank = pw.rank(2); // a rank-up: the drops follow the current rank
        roller = w.CreateGameObject("ItemRoller")->AddComponent<ItemRoller>();
        roller->maxRollsBeforeFind = 10;
        w.EndBuild();
        player->Init(); // find chance 15
        w.Frame(0);
    }
};

struct CurveCase {
    const char* name;
    bool portrait, lucky;
    float misses;
    float chance; // percent
};

class ChanceCurve : public MobDrops, public ::testing::WithParamInterface<CurveCase> {};

// Under 2 % with no misses, 100 % after maxRollsBeforeFind of them and more beyond; the player's
// find chance comes on top through the rules filter (+10 "Lucky", x 0.6 in landscape).
TEST_P(ChanceCurve, RisesFromUnderTwoPercentToCertainAfterTheMaxMisses) {
    const CurveCase& c = GetParam();
    Make(c.portrait, c.lucky);
    roller->currentRolls = c.misses;
    EXPECT_NEAR(roller->CurrentChance(), c.chance, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    ItemRoller, ChanceCurve,
    ::testing::Values(CurveCase{"NoMissesPortrait", true, false, 0, 1.8318f + 15},
                      CurveCase{"HalfWay", true, false, 5, 13.5349f + 15},
                      CurveCase{"AtTheMax", true, false, 10, 100.0104f + 15},
                      CurveCase{"PastTheMax", true, false, 12, 222.5772f + 15},
                      CurveCase{"Landscape", false, false, 0, 1.8318f + 9},
                      CurveCase{"LuckyPortrait", true, true, 0, 1.8318f + 25},
                      CurveCase{"LuckyLandscape", false, true, 5, 13.5349f + 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MobDrops, AMissCountsADropDoesNotAndDropsComeFromTheCurrentRank) {
    Make(true);
    player->FindChance = -200; // nothing can be found
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(roller->RollItem(), nullptr);
        EXPECT_EQ(roller->currentRolls, static_cast<float>(i));
    }
    director->rank = pw.rank(1);
    player->FindChance = 200; // always something
    int itemsDropped = 0, purses = 0, nothing = 0;
    for (int i = 0; i < 2000; ++i) {
        BaseLootItem* drop = roller->RollItem();
        if (!drop) ++nothing;
        else if (drop == items.purse) ++purses;
        else ++itemsDropped;
    }
    EXPECT_EQ(roller->currentRolls, 3.0f);
    EXPECT_EQ(nothing, 0);
    // Half the drops are items of the rank's chart, half its chest loot.
    EXPECT_NEAR(itemsDropped, 1000, 100);
    EXPECT_NEAR(purses, 1000, 100);
}

// Over many kills without a drop the counter climbs; how often a first kill drops is the chance.
TEST_F(MobDrops, TheFirstKillDropsAsOftenAsTheChanceSays) {
    Make(false); // 1.83 + 9
    director->rank = pw.rank(1);
    int drops = 0;
    const int trials = 20000;
    for (int i = 0; i < trials; ++i) {
        roller->currentRolls = 0;
        drops += roller->RollItem() ? 1 : 0;
    }
    EXPECT_NEAR(100.0f * static_cast<float>(drops) / trials, 10.83f, 0.7f);
}

} // namespace
