/*
 * Checks the totals kept over all runs: how a finished run is added, and how the counters are
 * written to and read from one settings string. LogLevelEnd takes a LevelStatTracker, merges it
 * and saves at once, while DoLoad goes the other way and recovers from text it cannot read. The
 * tests call DoLoad themselves, since an object made in the current frame has not had its Start
 * yet.
 */
#include <gtest/gtest.h>

#include "core/ObjectBroker.h"
#include "data/LevelStatTracker.h"
#include "engine/core/Log.h"
#include "profile/LifetimeStats.h"
#include "tests/profile/ProfileWorld.h"

using namespace tc;
using tc::testing::ProfileWorld;

namespace {

struct LifetimeStatsTest : ::testing::Test {
    ProfileWorld w;
    LifetimeStats* Make() { return w.world.CreateGameObject("LifetimeStats")->AddComponent<LifetimeStats>(); }
    LevelStatTracker* Run(int points) {
        auto* t = w.world.CreateGameObject("Run")->AddComponent<LevelStatTracker>();
        t->FinalPoints = points;
        return t;
    }
};

// The stored form of an untouched object, with names and order fixed. The 64-bit total comes last,
// after the 18 counters of 32 bits.
constexpr const char* kZeros =
    "sBossMobsKilled=0;sChestsOpened=0;sDoubleStrikes=0;sExpGained=0;sFiveInARows=0;sFoodUses=0;"
    "sFourInARows=0;sGoldGained=0;sHighestChain=0;sFinalPoints=0;sItemsUsed=0;sMobsKilled=0;"
    "sScrollsUsed=0;sStoneGained=0;sTimeSpent=0;sTotalMatches=0;sTripleStrikes=0;sWoodGained=0;"
    "sTotalPoints=0;";

} // namespace

TEST_F(LifetimeStatsTest, AnEmptyStoreGivesZerosInTheStoredOrder) {
    LifetimeStats* s = Make();
    s->DoLoad();
    EXPECT_EQ(s->Serialise(), kZeros);
    EXPECT_TRUE(s->gameObject()->IsPersistent());
}

TEST_F(LifetimeStatsTest, RunsAddUpTheBestRunAndTheTotalAreKeptAndSavedAtOnce) {
    LifetimeStats* s = Make();
    s->DoLoad();
    LevelStatTracker* a = Run(1200);
    a->CorridorGold = 60;
    a->ObjectiveGold = 50;
    a->HighestChain = 4;
    a->MobsKilled = 3;
    a->TimeSpent = 90;
    a->StoneGained = 7;
    a->WoodGained = 8;
    a->ExpGained = 9;
    a->ItemsUsed = 2;
    a->BossMobsKilled = 1;
    s->LogLevelEnd(*a);
    LevelStatTracker* b = Run(900);
    b->HighestChain = 2;
    b->MobsKilled = 2;
    s->LogLevelEnd(*b);
    // Final points and the highest chain keep the best run, max(1200, 900) and max(4, 2), while
    // the total adds up to 2100. Gold joins two sources of one run: 60 + 50.
    EXPECT_EQ(s->FinalPoints, 1200);
    EXPECT_EQ(s->TotalPoints, 2100);
    EXPECT_EQ(s->GoldGained, 110);
    EXPECT_EQ(s->HighestChain, 4);
    EXPECT_EQ(s->MobsKilled, 5);
    EXPECT_EQ(s->TimeSpent, 90);
    EXPECT_EQ(SerialisationHelper::GetLifetimeStats(w.world), s->Serialise());
}

TEST_F(LifetimeStatsTest, CountersWrapAndTheTotalDoesNot) {
    LifetimeStats* s = Make();
    // LogLevelEnd reads the stored totals first when that has not been done. The store is empty
    // here, so the values set by hand stay in place.
    s->MobsKilled = 2147483647;
    s->TotalPoints = 2147483647;
    LevelStatTracker* t = Run(2147483647);
    t->MobsKilled = 2;
    s->LogLevelEnd(*t);
    // 2147483647 + 2 = 2147483649, which less 2^32 is -2147483647.
    EXPECT_EQ(s->MobsKilled, -2147483647);
    EXPECT_EQ(s->TotalPoints, 4294967294LL);
}

TEST_F(LifetimeStatsTest, TheStoredStringReadsBackEqual) {
    LifetimeStats* s = Make();
    int32_t v = -5;
    // Each counter gets a different value of alternating sign: 15, -45, 135 and so on. Eighteen
    // steps reach 5 x 3^18 = 1937102445 in size, which still fits 32 bits; a nineteenth would not.
    for (const auto& c : LifetimeStats::SerialisationToReference()) s->*c.field = (v *= -3);
    s->TotalPoints = 123456789012345LL;
    SerialisationHelper::SetLifetimeStats(w.world, s->Serialise());
    LifetimeStats* again = Make();
    again->DoLoad();
    for (const auto& c : LifetimeStats::SerialisationToReference())
        EXPECT_EQ(again->*c.field, s->*c.field) << c.key;
    EXPECT_EQ(again->TotalPoints, s->TotalPoints);
    EXPECT_EQ(again->Serialise(), s->Serialise());
}

TEST_F(LifetimeStatsTest, APartialStringLeavesTheOtherCountersAndOrderDoesNotMatter) {
    LifetimeStats* s = Make();
    s->ChestsOpened = 4;
    std::string error;
    // Spaces around a number and a leading plus are accepted. Unknown names, entries without an
    // equals sign and empty entries are passed over without an error.
    ASSERT_TRUE(s->Deserialise("sTotalPoints=77;sMobsKilled= 12 ;unknown=3;noequals;;sFoodUses=+2;", error));
    EXPECT_EQ(s->TotalPoints, 77);
    EXPECT_EQ(s->MobsKilled, 12);
    EXPECT_EQ(s->FoodUses, 2);
    EXPECT_EQ(s->ChestsOpened, 4);
}

TEST_F(LifetimeStatsTest, AStoredStringThatDoesNotReadIsSetAsideAndTheTotalsStartFresh) {
    // A word, a fraction, and a number one above the 32-bit maximum. In the first text a good
    // entry comes before the bad one, and its 12 must not survive either.
    for (const char* bad : {"sMobsKilled=12;sChestsOpened=many;", "sTotalPoints=1.5;", "sTimeSpent=2147483648;"}) {
        SCOPED_TRACE(bad);
        ProfileWorld local;
        SerialisationHelper::SetLifetimeStats(local.world, bad);
        auto* s = local.world.CreateGameObject("LifetimeStats")->AddComponent<LifetimeStats>();
        // A value from before the load, which has to go back to zero with the rest.
        s->MobsKilled = 3;
        eng::LogCapture log;
        s->DoLoad();
        EXPECT_EQ(s->Serialise(), kZeros);
        EXPECT_EQ(local.store->GetString("LifetimeStats.unreadable"), bad);
        // The bad text now lives only under the other key, so the next load starts from an empty
        // string.
        EXPECT_EQ(SerialisationHelper::GetLifetimeStats(local.world), "");
        EXPECT_TRUE(log.Contains("could not be read"));
    }
}

TEST_F(LifetimeStatsTest, ARunEndedBeforeTheTotalsWereReadAddsToTheStoredOnes) {
    SerialisationHelper::SetLifetimeStats(w.world, "sMobsKilled=4;");
    LifetimeStats* s = Make();
    ASSERT_FALSE(s->loaded); // made this frame: its Start has not run
    LevelStatTracker* run = Run(0);
    run->MobsKilled = 3;
    s->LogLevelEnd(*run);
    // 4 stored + 3 from the run. Without reading first, the save would replace the stored 4 by 3.
    EXPECT_EQ(s->MobsKilled, 7);
    LifetimeStats* again = Make();
    again->DoLoad();
    EXPECT_EQ(again->MobsKilled, 7) << "saved at once";
}

TEST_F(LifetimeStatsTest, TheLocatorFindsTheLiveObjectAndADestroyedOneReadsAsGone) {
    LifetimeStats* s = Make();
    eng::Ref<LifetimeStats> found = ObjectBroker::Find<LifetimeStats>(w.world);
    ASSERT_EQ(found.get(), s);
    w.world.Destroy(s->gameObject());
    w.world.Frame(0.01f);
    EXPECT_FALSE(eng::alive(found));
    EXPECT_FALSE(ObjectBroker::Find<LifetimeStats>(w.world));
    LifetimeStats* fresh = Make();
    // The locator must look again after a loss and not hold on to its earlier result.
    EXPECT_EQ(ObjectBroker::Find<LifetimeStats>(w.world).get(), fresh);
}
