/*
 * Runs the rank repair in a small world: a completed objective whose name stands for a rank gets
 * that rank stored and marked attained, an incomplete one gives nothing, and a second repair on
 * the same save does no work.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "profile/RankFixer.h"
#include "tests/profile/ProfileWorld.h"

using namespace tc;
using tc::testing::ProfileWorld;

TEST(RankFixer, RecordsUnlockedRanksAgainOncePerSave) {
    ProfileWorld w;
    w.data().AllObjectives[0]->ObjectiveName = "Master Wayfarer"; // unlocks the rank after index 2
    w.data().AllObjectives[0]->_isComplete = true;
    w.data().AllObjectives[1]->ObjectiveName = "Learn to Play"; // not complete
    eng::LogCapture log;
    w.world.CreateGameObject("Fixer")->AddComponent<RankFixer>();
    w.world.Frame(0.01f);
    EXPECT_TRUE(log.Contains("Correcting Ranks..."));
    EXPECT_EQ(SerialisationHelper::GetCompletedRanks(w.world), (std::vector<int>{3}));
    EXPECT_TRUE(w.rank(3)->Attained);
    EXPECT_FALSE(w.rank(2)->Attained);

    log.Clear();
    // With the list emptied, a second repair would show by putting rank 3 back.
    w.store->SetString("RanksUnlocked", "");
    w.world.CreateGameObject("Fixer")->AddComponent<RankFixer>();
    w.world.Frame(0.01f);
    EXPECT_FALSE(log.Contains("Correcting Ranks..."));
    EXPECT_EQ(SerialisationHelper::GetCompletedRanks(w.world), std::vector<int>{});
}
