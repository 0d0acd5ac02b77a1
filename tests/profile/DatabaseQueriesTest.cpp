/*
 * Checks how the database joins its fixed records (objectives, ranks, perks, tips) with the
 * player's saved progress, and how it answers lookups. Saved values reach the records through a
 * merge; after that, the database's setters change record and saved list together. Lookups that
 * find nothing are checked for both their return value and their log message.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tests/profile/ProfileWorld.h"

using namespace tc;
using tc::testing::ProfileWorld;
using SH = SerialisationHelper;

namespace {

struct DatabaseQueriesTest : ::testing::Test {
    ProfileWorld w;
    // Copies saved progress into the records, so whatever a test saves through SH has to be saved
    // before this call.
    void Merge() {
        w.db->AugmentObjectives();
        w.db->AugmentRanks();
        w.db->AugmentPerks();
    }
    // Lists the index of each attained rank in the order of the records, which lets a test compare
    // the whole state at once.
    std::vector<int> Attained() {
        std::vector<int> out;
        for (auto& r : w.data().AllRanks)
            if (r->Attained) out.push_back(r->RankIndex);
        return out;
    }
};

} // namespace

TEST_F(DatabaseQueriesTest, WithNothingSavedOnlyTheFirstRankIsAttained) {
    Merge();
    // Rank 1 is attained although nothing was saved for it.
    EXPECT_EQ(Attained(), (std::vector<int>{1}));
    for (auto& o : w.data().AllObjectives) EXPECT_FALSE(o->_isComplete);
    for (auto& p : w.data().AllPerks) EXPECT_FALSE(p->Aquired);
}

TEST_F(DatabaseQueriesTest, SavedProgressIsMergedIntoTheRecords) {
    SH::SetObjectiveComplete(w.world, 11);
    // Rank 2 is deliberately not saved: the merge must leave the gap open and give {1, 3}.
    SH::SetRankAvailable(w.world, 3);
    SH::SetPerkOwned(w.world, "Lucky");
    // A saved name without a record is only reported in the log; the merge still handles the perk
    // that does exist.
    SH::SetPerkOwned(w.world, "Gone Perk");
    eng::LogCapture log;
    Merge();
    EXPECT_EQ(Attained(), (std::vector<int>{1, 3}));
    for (auto& o : w.data().AllObjectives) EXPECT_EQ(o->_isComplete, o->ObjectiveIndex == 11) << o->ObjectiveIndex;
    EXPECT_TRUE(w.perk("Lucky")->Aquired);
    EXPECT_TRUE(log.Contains("Serialisation says the player has a perk called Gone PerkBut there is no such perk"));
}

TEST_F(DatabaseQueriesTest, ProgressChangesTheRecordAndTheStoredListTogether) {
    Merge();
    // The record at position 0 is stored as 1, so the saved list holds the objective's own index
    // and not its place in the list.
    w.db->SetObjectiveComplete(*w.data().AllObjectives[0]);
    EXPECT_TRUE(w.data().AllObjectives[0]->_isComplete);
    EXPECT_EQ(SH::GetCompletedObjectives(w.world), (std::vector<int>{1}));
    w.db->SetPerkOwned(*w.perk("Tank"));
    EXPECT_TRUE(w.perk("Tank")->Aquired);
    EXPECT_EQ(SH::GetOwnedPerkNames(w.world), (std::vector<std::string>{"Tank"}));

    // Completing a rank unlocks the one after it: finishing 2 flags and stores 3, and 2 itself
    // stays unattained.
    w.db->SetRankComplete(*w.rank(2));
    EXPECT_EQ(Attained(), (std::vector<int>{1, 3}));
    EXPECT_EQ(SH::GetCompletedRanks(w.world), (std::vector<int>{3}));
    // Index 10 and above unlock nothing and store nothing.
    Rank top;
    top.RankIndex = 10;
    w.db->SetRankComplete(top);
    EXPECT_EQ(SH::GetCompletedRanks(w.world), (std::vector<int>{3}));
    top.RankIndex = 9; // stores 10; there is no tenth record here to flag
    w.db->SetRankComplete(top);
    EXPECT_EQ(SH::GetCompletedRanks(w.world), (std::vector<int>{3, 10}));
}

TEST_F(DatabaseQueriesTest, HighestRanksGoByIndex) {
    Merge();
    EXPECT_EQ(w.db->GetHighestAvailableRank(), w.rank(1));
    EXPECT_EQ(w.db->GetSecondHighestAvailableRank(), w.rank(1));
    // With 1 and 3 attained, the second highest is 1: ranks not attained are skipped, not counted
    // by position.
    w.rank(3)->Attained = true;
    EXPECT_EQ(w.db->GetHighestAvailableRank(), w.rank(3));
    EXPECT_EQ(w.db->GetSecondHighestAvailableRank(), w.rank(1));
    w.rank(2)->Attained = true;
    EXPECT_EQ(w.db->GetSecondHighestAvailableRank(), w.rank(2));
    // With no rank attained at all, the answer falls back to rank 1 and a log line, not to null.
    for (auto& r : w.data().AllRanks) r->Attained = false;
    eng::LogCapture log;
    EXPECT_EQ(w.db->GetHighestAvailableRank(), w.rank(1));
    EXPECT_TRUE(log.Contains("only attained 1 rank it must be lowest"));
}

TEST_F(DatabaseQueriesTest, LookupsByNameAndPosition) {
    eng::LogCapture log;
    EXPECT_EQ(w.db->GetPerk("Tank"), w.perk("Tank"));
    EXPECT_EQ(w.db->GetPerk("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Being asked to find perk Nope but there is no such thing"));
    EXPECT_EQ(w.db->GetPotion("Bottled Wind")->PotionName, "Bottled Wind");
    EXPECT_EQ(w.db->GetPotion("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Being asked to find potion Nope but there is no such thing"));

    EXPECT_EQ(w.db->GetRankAfter(w.rank(1)), w.rank(2));
    EXPECT_EQ(w.db->GetRankAfter(w.rank(3)), w.rank(3));
    EXPECT_TRUE(log.Contains("There is no rank after Rank3"));
    // A rank the database doesn't hold comes back unchanged, just as the last rank does, so the
    // result is the argument and not null.
    Rank stranger;
    EXPECT_EQ(w.db->GetRankAfter(&stranger), &stranger);
    EXPECT_TRUE(log.Contains("Requesting the rank after a non existent rank"));

    const auto& chain = w.data().WeaponTypeUpgrades;
    EXPECT_EQ(w.db->GetNextUpgrade(chain[0].get()), chain[1].get());
    // The end of the chain and a null argument both give null, so a caller can follow upgrades
    // until nothing is left.
    EXPECT_EQ(w.db->GetNextUpgrade(chain[2].get()), nullptr);
    EXPECT_EQ(w.db->GetNextUpgrade(static_cast<const Upgrade*>(nullptr)), nullptr);

    // The fixed seed makes the draws repeatable. The set keeps distinct mobs, so a size of 2 after
    // 50 draws means that more than one mob gets picked.
    eng::Random::Seed(3);
    std::set<InactiveRoomMob*> mobs;
    for (int i = 0; i < 50; ++i) mobs.insert(w.db->GetRandomMob());
    EXPECT_EQ(mobs.size(), 2u);
}

TEST_F(DatabaseQueriesTest, TipsComeInOrderOnceThenAtRandom) {
    const auto& tips = w.data().AllProTips;
    eng::LogCapture log;
    // The saved index is that of the tip just shown, counted from 0, so it ends at 2 after three
    // tips.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.db->GetProTip(), tips[i].get());
        EXPECT_EQ(SH::GetLastProTipIndex(w.world), i);
    }
    EXPECT_TRUE(log.Contains("Gonna read 2"));
    eng::Random::Seed(1);
    for (int i = 0; i < 10; ++i) EXPECT_NE(w.db->GetProTip(), nullptr);
    // Random picks leave the saved index on the last tip of the ordered round.
    EXPECT_EQ(SH::GetLastProTipIndex(w.world), 2);
    SH::SetLastProTipIndex(w.world, 40); // more tips shown than there are now
    EXPECT_NE(w.db->GetProTip(), nullptr);
    // With no tips to choose from the result is null, even though the saved index is still past
    // the end.
    w.data().AllProTips.clear();
    EXPECT_EQ(w.db->GetProTip(), nullptr);
}
