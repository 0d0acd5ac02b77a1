/*
 * Ends runs in a RunEndWorld and checks what the end-of-run popup does with them: judging the
 * objectives, paying for them, unlocking ranks, keeping the best score and lifetime totals, and
 * leaving by one of two buttons. The popup judges in its first frame, while the payments follow
 * later from its panels or at once from a tap on OK. The tests therefore step time to just before
 * or just after such a moment and look at the payments, the player, the store and the tokens left
 * in the world. The last one follows the rank banner through its movement alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/VectorText.h"
#include "presentation/FingerTappable.h"
#include "presentation/LevelTransition.h"
#include "presentation/ObjectivePanel.h"
#include "profile/SerialisationHelper.h"
#include "run/RankUpNotification.h"
#include "tests/settings/TempFolder.h"
#include "tests/shell/RunEndWorld.h"

using namespace tc;
using namespace tc::testing;
using T = Challenge::Threshold;

namespace {

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Looks at root objects only; an object of that name under a parent is not counted.
int Count(eng::World& w, const char* name) {
    int n = 0;
    for (eng::GameObject* go : w.RootObjects()) n += go->name() == name ? 1 : 0;
    return n;
}

// Rank 2 (Wayfarer). A: a rank unlock, met by one kill, pays all four kinds. B: 50 wood gained,
// which A's own wood would reach, so judging twice would pass it. C: met, pays nothing. The run is
// entered with the three, and has made its one kill when it ends.
struct ThreeObjectives : ::testing::Test {
    // Has to come before w, whose initialiser asks it for the settings path.
    TempFolder dir;
    RunEndWorld w{false, dir.File("settings.txt")};
    // The numbers are the id, the rank, then gold, wood, stone and experience; the closing true
    // makes it a rank unlock.
    Objective* a = w.AddObjective(121, 2, 100, 60, 40, 10, {{T::MobsKilled, 1}}, true);
    // Its 7 gold would show up as an extra payment and as 107 gold if it were passed by mistake.
    Objective* b = w.AddObjective(122, 2, 7, 0, 0, 0, {{T::WoodGained, 50}});
    Objective* c = w.AddObjective(123, 2, 0, 0, 0, 0, {{T::ChestsOpened, 0}});
    void SetUp() override {
        w.EnterRun({a, b, c}, 2);
        w.stats->MobsKilled = 1;
    }
    // Keeps only what objectives paid, so that payments from other sources in the run do not
    // disturb the count.
    std::vector<ResourceCollectedEventArgs> ObjectivePayments() const {
        std::vector<ResourceCollectedEventArgs> out;
        for (auto& e : w.paid)
            if (e.source == RewardSource::Objective) out.push_back(e);
        return out;
    }
    // Expects A's four rewards in a fixed order and the player's totals equal to them. C is met as
    // well but has only zeros, so exactly four entries also means that a zero amount raises no
    // payment. Paying twice would give eight entries and 200 gold.
    void ExpectPaidOnce() {
        auto paid = ObjectivePayments();
        ASSERT_EQ(paid.size(), 4u);
        const std::pair<int, ResourceType> want[] = {
            {100, ResourceType::Gold}, {60, ResourceType::Wood}, {40, ResourceType::Stone}, {10, ResourceType::Experience}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(paid[i].amount, want[i].first) << i;
            EXPECT_EQ(paid[i].resourceType, want[i].second) << i;
        }
        EXPECT_EQ(w.player->Gold, 100);
        EXPECT_EQ(w.player->CurrentWood, 60);
        EXPECT_EQ(w.player->CurrentStone, 40);
        EXPECT_EQ(w.player->Experience, 10);
    }
};

TEST_F(ThreeObjectives, JudgedOnceWhenThePopupFirstRunsAndPaidOnceByThePanels) {
    w.EndRun(1234);
    w.Frame(); // first run
    EXPECT_TRUE(a->_isComplete);
    EXPECT_FALSE(b->_isComplete);
    EXPECT_TRUE(c->_isComplete);
    EXPECT_TRUE(Contains(SerialisationHelper::GetCompletedObjectives(w.world), 121));
    EXPECT_FALSE(Contains(SerialisationHelper::GetCompletedObjectives(w.world), 122));
    // An unlock at rank 2 opens the rank after it, 3, which the banner below calls Vagabond.
    EXPECT_TRUE(Contains(SerialisationHelper::GetCompletedRanks(w.world), 3));
    EXPECT_TRUE(w.rank(3)->Attained);
    EXPECT_EQ(Count(w.world, "RankUpToken"), 1);
    ASSERT_EQ(w.popup->thisPanels.size(), 3u);
    EXPECT_TRUE(ObjectivePayments().empty()); // nothing before the panels' first second

    // Just past the first second, when the first panel pays A's rewards and the banner appears.
    w.Seconds(1.1);
    EXPECT_EQ(ObjectivePayments().size(), 4u);
    auto* banner = w.world.FindObjectOfType<RankUpNotification>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->unlockText->text(), "Rank Vagabond Unlocked");

    w.Seconds(5);
    // B's threshold is met by now through A's wood, but it was judged before: failed, unpaid, open.
    EXPECT_GE(w.stats->WoodGained, 50);
    ExpectPaidOnce();
    EXPECT_FALSE(b->_isComplete);
    EXPECT_EQ(w.popup->objectiveFulfilled, (std::vector<bool>{true, false, true}));
    // Two objectives were met, so running again is not offered.
    EXPECT_FALSE(w.popup->runAgainButton->gameObject()->activeSelf());
    // What the store holds is what the profile reads back as.
    ProfileRecord saved;
    // Filled by ParseProfile and printed if the stored text cannot be read back.
    std::string error;
    ASSERT_TRUE(Player::ParseProfile(SerialisationHelper::GetPlayerString(w.world), saved, error)) << error;
    EXPECT_EQ(saved.Gold, 100);
    EXPECT_EQ(saved.Exp, 10);
    // Paid for in full, the run is on disk without a button tapped.
    EXPECT_EQ(eng::SettingsStore(dir.File("settings.txt")).GetString("Player"), SerialisationHelper::GetPlayerString(w.world));
}

TEST_F(ThreeObjectives, OkTappedAtOncePaysEverythingOnceAndWritesItBeforeLeaving) {
    w.EndRun(1234);
    w.Frame();
    // Only one frame has run, so no panel has paid yet: the tap itself has to pay what is still
    // owed, then save, before it returns.
    w.popup->okButton->Tap();
    ExpectPaidOnce(); // before the curtain even moves
    // ... and on disk by then: the profile, the objectives, the rank, the best score, the totals.
    eng::SettingsStore disk(dir.File("settings.txt"));
    ProfileRecord saved;
    std::string error;
    ASSERT_TRUE(Player::ParseProfile(disk.GetString("Player"), saved, error)) << error;
    EXPECT_EQ(saved.Gold, 100);
    // 60 wood and 40 stone.
    EXPECT_EQ(saved.Wood + saved.Stone, 100);
    EXPECT_EQ(disk.GetString(SerialisationHelper::ObjectivesStatus), w.store->GetString(SerialisationHelper::ObjectivesStatus));
    EXPECT_EQ(disk.GetString(SerialisationHelper::RanksUnlocked), w.store->GetString(SerialisationHelper::RanksUnlocked));
    EXPECT_EQ(disk.GetInt("TopScore"), 1234);
    EXPECT_EQ(disk.GetString("LifetimeStats"), w.lifetime->Serialise());

    w.Frame();
    EXPECT_EQ(w.world.FindObjectOfType<LevelDescriptorToken>(), nullptr);
    EXPECT_NE(w.world.FindObjectOfType<LevelTransition>(), nullptr);
    // Long enough for the curtain to close and load the town. The payments are counted again
    // afterwards to show that the panels added nothing.
    w.Seconds(0.5);
    EXPECT_EQ(w.scenesBuilt, std::vector<std::string>{"NewOverworldLandscape"}) << "OK leads back to the town";
    ExpectPaidOnce(); // the panels never got to pay again
    EXPECT_EQ(Count(w.world, "RankUpToken"), 1);
}

TEST(LevelCompleteNotification, BothButtonsInOneFrameTheFirstWins) {
    struct Case {
        bool okFirst;
        bool tokenKept;
    };
    // OK drops the run's descriptor token, while running again keeps it across the load. Whichever
    // button is tapped first decides, so the token tells which of them won.
    for (Case k : {Case{true, false}, Case{false, true}}) {
        RunEndWorld v;
        Objective* none = v.AddObjective(131, 2, 5, 0, 0, 0, {{T::MobsKilled, 99}});
        v.EndRun({none}, 2, 10);
        // One second, 0.8 s for the single panel and 0.2 s to spare; the run again button is not
        // shown earlier.
        v.Seconds(1 + 0.8 + 0.2);
        ASSERT_TRUE(v.popup->runAgainButton->gameObject()->activeSelf()) << "shown after a run that met nothing";
        FingerTappable* first = k.okFirst ? v.popup->okButton.get() : v.popup->runAgainButton.get();
        FingerTappable* second = k.okFirst ? v.popup->runAgainButton.get() : v.popup->okButton.get();
        first->Tap();
        second->Tap();
        // A repeated tap on the losing button must not start a second curtain either.
        second->Tap();
        v.Frame();
        EXPECT_EQ(v.world.FindObjectsOfType<LevelTransition>().size(), 1u);
        EXPECT_EQ(v.world.FindObjectOfType<LevelDescriptorToken>() != nullptr, k.tokenKept) << k.okFirst;
        v.Seconds(1);
        EXPECT_EQ(v.scenesBuilt.size(), 1u);
        EXPECT_EQ(v.world.FindObjectOfType<LevelDescriptorToken>() != nullptr, k.tokenKept) << k.okFirst;
    }
}

TEST(LevelCompleteNotification, RunAgainOnlyAfterANothingRunAboveTheFirstRank) {
    // Neither run meets an objective, so the rank is the only difference: at rank 1 the button
    // stays hidden, at rank 2 it appears.
    for (int rankIndex : {1, 2}) {
        RunEndWorld w;
        Objective* x = w.AddObjective(141, rankIndex, 5, 0, 0, 0, {{T::MobsKilled, 5}});
        Objective* y = w.AddObjective(142, rankIndex, 5, 0, 0, 0, {{T::MobsKilled, 6}});
        w.EnterRun({x, y}, rankIndex);
        // The tutorial's leeway keeps a first-rank run going; its end lifts it.
        w.director->tutorialLeeway = false;
        w.EndRun(10);
        w.Frame();
        // 1 s, then 0.8 s per panel.
        w.Seconds(1 + 0.8 * 2 - 0.1);
        // With two panels the button is due at 1 + 0.8 * 2 = 2.6 s. This looks at about 2.5 s, and
        // the next check at about 2.7 s.
        EXPECT_FALSE(w.popup->runAgainButton->gameObject()->activeSelf()) << rankIndex;
        w.Seconds(0.2);
        EXPECT_EQ(w.popup->runAgainButton->gameObject()->activeSelf(), rankIndex == 2) << rankIndex;
    }
}

TEST(LevelCompleteNotification, BestScoreKeptOnlyWhenBeatenAndTheRunAddedToTheLifetimeTotals) {
    struct Case {
        int top, score;
        bool token;
    };
    // An equal score does not count as beaten: 500 against 500 leaves no token. 900 against 500
    // leaves one holding both scores, and 500 against 900 keeps the old best.
    for (Case k : {Case{500, 500, false}, Case{500, 900, true}, Case{900, 500, false}}) {
        RunEndWorld w;
        SerialisationHelper::SetTopScore(w.world, k.top);
        w.lifetime->MobsKilled = 4;
        w.lifetime->TotalPoints = 1000;
        w.EnterRun({}, 2);
        w.stats->MobsKilled = 3;
        w.EndRun(k.score);
        w.Frame();
        EXPECT_EQ(SerialisationHelper::GetTopScore(w.world), std::max(k.top, k.score));
        auto* token = w.world.FindObjectOfType<LevelScoreToken>();
        ASSERT_EQ(token != nullptr, k.token) << k.score;
        if (token) {
            EXPECT_EQ(token->PreviousScore, k.top);
            EXPECT_EQ(token->Score, k.score);
            // It has to survive the scene load that follows the popup.
            EXPECT_TRUE(token->gameObject()->IsPersistent());
        }
        EXPECT_EQ(w.stats->FinalPoints, k.score);
        // 4 kills from before plus the 3 of this run; the points are added to the old total in the
        // same way.
        EXPECT_EQ(w.lifetime->MobsKilled, 7);
        EXPECT_EQ(w.lifetime->TotalPoints, 1000 + k.score);
        // The popup shows the run's own score, padded with zeros to eight digits, even where the
        // best score is higher.
        EXPECT_EQ(w.popup->scoreText->text(), k.score == 900 ? "00000900" : "00000500");
    }
}

TEST(LevelCompleteNotification, TenMillionEventsByStartRankAndPotions) {
    struct Case {
        int rank, score, potions;
        int explorer, master, allPotions;
    };
    // Ten million exactly is enough and 9999999 is not, even with nine potions active. Starting at
    // rank 8 raises the explorer event and at rank 9 the dungeon master one; rank 10 raises
    // neither. Eight active potions do not count as all.
    const Case cases[] = {{8, 10000000, 0, 1, 1, 0}, {9, 10000000, 9, 0, 1, 1}, {10, 12000000, 8, 0, 0, 0},
                          {8, 9999999, 9, 0, 0, 0}};
    for (const Case& k : cases) {
        RunEndWorld w;
        // Guards the indices used below: start ranks go up to 10 and potions up to index 8.
        ASSERT_GE(w.data().AllRanks.size(), 10u);
        ASSERT_GE(w.data().AllPotions.size(), 9u);
        for (int i = 0; i < k.potions; ++i)
            SerialisationHelper::SetPotionActive(w.world, w.data().AllPotions[i]->PotionName, true);
        w.EnterRun({}, k.rank);
        int explorer = 0, master = 0, all = 0;
        // The listeners are added before the run ends, because the events are raised when the
        // popup first runs.
        w.bus->ScoredTenMilAtExplorer.Add([&](eng::Object*) { ++explorer; });
        w.bus->ScoredTenMilAtDungeonMaster.Add([&](eng::Object*) { ++master; });
        w.bus->TenMilWithAllPotions.Add([&](eng::Object*) { ++all; });
        w.EndRun(k.score);
        w.Frame();
        EXPECT_EQ(explorer, k.explorer) << k.rank << " " << k.score;
        EXPECT_EQ(master, k.master) << k.rank << " " << k.score;
        EXPECT_EQ(all, k.allPotions) << k.rank << " " << k.score;
    }
}

TEST(LevelCompleteNotification, TwoRankUnlocksMakeTwoTokensAndBannersNamingTheRankAfterEach) {
    RunEndWorld w;
    // With no thresholds, both objectives are met by any run. The one at rank 1 unlocks rank 2,
    // Wayfarer, and the one at rank 2 unlocks rank 3, Vagabond.
    Objective* first = w.AddObjective(151, 1, 0, 0, 0, 0, {}, true);
    Objective* second = w.AddObjective(152, 2, 0, 0, 0, 0, {}, true);
    w.EndRun({first, second}, 2, 10);
    w.Frame();
    EXPECT_EQ(Count(w.world, "RankUpToken"), 2);
    // The second panel's turn comes at 1 + 0.8 = 1.8 s; at 1.9 s both banners are in the world.
    w.Seconds(1 + 0.8 + 0.1);
    auto banners = w.world.FindObjectsOfType<RankUpNotification>();
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[0]->unlockText->text(), "Rank Wayfarer Unlocked");
    EXPECT_EQ(banners[1]->unlockText->text(), "Rank Vagabond Unlocked");
}

TEST(RankUpNotification, MovesInPunchesLeavesAndGoesSixSecondsLater) {
    for (bool portrait : {true, false}) {
        RunEndWorld w(portrait);
        ASSERT_EQ(Locator::Portrait, portrait);
        eng::GameObject* go = w.world.Instantiate(RankUpNotification::MakeTemplate(), {0, 0, -70});
        auto* banner = go->GetComponent<RankUpNotification>();
        // Read before any frame has moved the banner, to compare its height with later.
        const eng::Vec3 start = banner->startPosition, end = banner->endPosition;
        banner->InitTo(*w.rank(2));
        eng::Ref<eng::GameObject> ref(go);
        w.Seconds(1.05);
        // In the wide layout the banner settles 40 below endPosition, in portrait exactly on it.
        EXPECT_NEAR(go->transform()->position().y, end.y - (portrait ? 0 : 40), 0.01f) << portrait;
        EXPECT_FLOAT_EQ(go->transform()->position().z, -70);
        float punch = 0;
        for (int i = 0; i < 30; ++i) {
            w.Frame();
            // The punch swings away from the resting scale of 1.5 and returns to it, so the
            // largest distance is gathered frame by frame; a single look afterwards would miss it.
            punch = std::max(punch, std::abs(go->transform()->localScale().x - 1.5f));
        }
        EXPECT_GT(punch, 0.3f) << "punched";
        // With the 30 frames above taken as half a second, this is 1.05 + 0.5 + 2.55 = 4.1 s: the
        // banner is back where it started and at its resting scale.
        w.Seconds(2.55);
        EXPECT_NEAR(go->transform()->position().y, start.y, 0.01f);
        EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.5f);
        // The last two waits reach about 5.8 s and 6.2 s, one on either side of the six seconds
        // after which the banner is destroyed.
        w.Seconds(1.7);
        EXPECT_TRUE(eng::alive(ref));
        w.Seconds(0.4);
        EXPECT_FALSE(eng::alive(ref));
    }
}

} // namespace
