/*
 * Plays matches through the skills' HandleMatch and follows what they pay, from the events and the
 * on-screen notice to the progress, profile and score. Tables of tile rows with perks and potions
 * are run twice, once for the exact payout and once for the notice's translation terms. The later
 * tests use the score tracker directly, covering how its parts add up, what locking holds back and
 * when the counter pops.
 */
#include <gtest/gtest.h>

#include "board/BoardNotification.h"
#include "engine/core/GameObject.h"
#include "engine/loc/Localization.h"
#include "engine/loc/Localize.h"
#include "engine/render/VectorText.h"
#include "run/ScoreCounter.h"
#include "tests/run/RunWorld.h"

using namespace tc;
using tc::testing::RunWorld;
using BT = BlockType;

namespace {

// What one match pays, in order, at the default rank (index 2: score x2, board resources x2).
// Boosts show as the green flash of BoostTime.
struct RewardCase {
    const char* what;
    // The number of tiles sets the length, and a wild counts towards it: three keys and a wild pay
    // as a four. A row made up of wilds has no kind to pay for.
    std::vector<BT> tiles;
    std::vector<std::string_view> perks;
    std::vector<std::string_view> potions;
    // The whole list is compared as one string, so order counts as well as amounts. Rank doubles
    // the payouts: a three pays 10 x 2 = 20. Under Midas or Philanthropic the 20 wood is replaced
    // by 4 gold or 4 experience, and with both potions a four pays 8 of each instead of 40 wood.
    const char* events;
    const char* notice; // line1 and reward text; "" for none
};

const std::vector<RewardCase>& RewardCases() {
    static const std::vector<RewardCase> cases = {
        {"stone 3", {BT::Stone, BT::Stone, BT::Stone}, {}, {}, "Res Score 20, Res Stone 20", ""},
        {"wood 4", {BT::Wood, BT::Wood, BT::Wood, BT::Wood}, {}, {}, "Long 4, Res Score 50, Res Wood 40",
         "4InARowLine1 2x Wood"},
        {"stone 5: a five-tile boost of 0 without Thriller",
         {BT::Stone, BT::Stone, BT::Stone, BT::Stone, BT::Stone}, {}, {},
         "Flash green, Long 5, Res Score 100, Res Stone 100", "5InARowLine1 5x Stone"},
        {"stone 6 pays as 5", {BT::Stone, BT::Stone, BT::Stone, BT::Stone, BT::Stone, BT::Stone}, {}, {},
         "Flash green, Long 5, Res Score 100, Res Stone 100", "ImpossibleMatchLine1 5x Stone"},
        {"wood 3 with Resourceful boosts", {BT::Wood, BT::Wood, BT::Wood}, {BattlefieldFilter::pResourceful}, {},
         "Flash green, Res Score 20, Res Wood 20", ""},
        {"boots 3", {BT::Boots, BT::Boots, BT::Boots}, {}, {}, "Shield 1, Res Score 20", ""},
        {"boots 4", {BT::Boots, BT::Boots, BT::Boots, BT::Boots}, {}, {}, "Long 4, Shield 2, Res Score 50",
         "4InARowLine1 2x Shield Boost"},
        {"boots 5", {BT::Boots, BT::Boots, BT::Boots, BT::Boots, BT::Boots}, {}, {},
         "Flash green, Long 5, Shield 3, Res Score 100", "5InARowLine1 5x Shield Boost"},
        {"key 4 with a wild", {BT::Key, BT::Wild, BT::Key, BT::Key}, {}, {}, "Long 4, Wild, Res Score 50",
         "4InARowLine1 Double Unlock"},
        {"sword 3", {BT::Sword, BT::Sword, BT::Sword}, {}, {}, "Res Score 20", ""},
        {"ring 5", {BT::Ring, BT::Ring, BT::Ring, BT::Ring, BT::Ring}, {}, {},
         "Flash green, Long 5, Res Score 100", "5InARowLine1 Triple Damage"},
        {"item 3", {BT::Item, BT::Item, BT::Item}, {}, {}, "Backpack 1, Res Score 20", ""},
        {"item 4", {BT::Item, BT::Item, BT::Item, BT::Item}, {}, {}, "Long 4, Backpack 2, Res Score 50",
         "4InARowLine1 Double Chance"},
        {"all wild pays nothing", {BT::Wild, BT::Wild, BT::Wild, BT::Wild}, {}, {}, "Long 4, Wild", ""},
        {"blank pays nothing", {BT::Null, BT::Null, BT::Null}, {}, {}, "", ""},
        {"Midas: gold for a fifth, no wood", {BT::Wood, BT::Wood, BT::Wood}, {}, {BattlefieldFilter::poMidas},
         "Res Score 20, Res Gold 4", ""},
        {"Philanthropic: experience, no wood", {BT::Wood, BT::Wood, BT::Wood}, {},
         {BattlefieldFilter::poPhilanthropic}, "Res Score 20, Res Experience 4", ""},
        {"both potions: gold and experience", {BT::Wood, BT::Wood, BT::Wood, BT::Wood}, {},
         {BattlefieldFilter::poMidas, BattlefieldFilter::poPhilanthropic},
         "Long 4, Res Score 50, Res Gold 8, Res Experience 8", "4InARowLine1 2x Wood"},
        {"Thriller: five tiles boost 20", {BT::Sword, BT::Sword, BT::Sword, BT::Sword, BT::Sword},
         {BattlefieldFilter::pThriller}, {}, "Flash green, Long 5, Res Score 100", "5InARowLine1 Triple Damage"},
    };
    return cases;
}

} // namespace

TEST(MatchRewards, EveryKindAndLengthPaysThroughTheRulesFilterAndEndsAtTheInteraction) {
    for (const RewardCase& c : RewardCases()) {
        SCOPED_TRACE(c.what);
        // A new run per row keeps score, shields and notices from carrying over. Perks and potions
        // go in at construction.
        RunWorld w(2, c.perks, c.potions);
        w.director->SetCurrentProgress(50);
        // Set before the match, because the notice is made from this template during HandleMatch.
        w.skills->boardNotificationTemplate = MakeBoardNotificationTemplate();
        Match m = w.MakeMatch(c.tiles);
        w.skills->HandleMatch(m, MatchSource::BoardMovement);
        EXPECT_EQ(w.Events(), c.events);
        std::vector<BoardNotification*> notices = w.world.FindObjectsOfType<BoardNotification>();
        // A short match leaves no notice, which the code below turns into an empty string; a
        // second one would be a mistake.
        ASSERT_LE(notices.size(), 1u);
        std::string notice = notices.empty() ? "" : notices[0]->NotificationFirstLine->text() + " " +
                                                        notices[0]->RewardText->text();
        EXPECT_EQ(notice, c.notice);
        ASSERT_EQ(w.interaction->log.size(), 1u);
        // The interaction hears of the match even when it pays nothing, as with blanks, and gets
        // the real tile count: six stones are reported as 6 though they pay as 5.
        EXPECT_EQ(w.interaction->log[0], "Notify " + std::string(ToString(m.GetMatchType())) + " " +
                                             std::to_string(c.tiles.size()) + " BoardMovement");
    }
}

TEST(MatchRewards, EveryLongMatchNoticeReadsInEnglish) {
    for (const RewardCase& c : RewardCases()) {
        // An empty string marks a row without a notice, so there are no terms to look up.
        if (!*c.notice) continue;
        SCOPED_TRACE(c.what);
        RunWorld w(2, c.perks, c.potions);
        // The service is installed and loaded before the match, so it is there when the notice is
        // made.
        auto* loc = w.world.SetService(std::make_shared<eng::Localization>());
        ASSERT_TRUE(loc->LoadDefault());
        w.skills->boardNotificationTemplate = MakeBoardNotificationTemplate();
        w.skills->HandleMatch(w.MakeMatch(c.tiles), MatchSource::BoardMovement);
        std::vector<BoardNotification*> notices = w.world.FindObjectsOfType<BoardNotification>();
        ASSERT_EQ(notices.size(), 1u);
        for (eng::VectorText* text :
             {notices[0]->NotificationFirstLine, notices[0]->NotificationSecondLine, notices[0]->RewardText}) {
            // Looks at the term behind the text, not the text itself. This also covers the second
            // line, which the payout test leaves out.
            const std::string& term = text->gameObject()->GetComponent<eng::Localize>()->Term;
            EXPECT_TRUE(loc->HasTranslation(term)) << term;
        }
    }
}

TEST(MatchRewards, BoostsReachTheProgressValue) {
    RunWorld w(2, {BattlefieldFilter::pThriller, BattlefieldFilter::pResourceful});
    w.director->SetCurrentProgress(50);
    // Five stones trigger both perks at once, the length for Thriller and the resource for
    // Resourceful: 50 + 5 + 5 = 60.
    w.skills->HandleMatch(w.MakeMatch({BT::Stone, BT::Stone, BT::Stone, BT::Stone, BT::Stone}),
                          MatchSource::BoardMovement);
    // Thriller's 20 and Resourceful's 20, a quarter each.
    EXPECT_FLOAT_EQ(w.director->CurrentProgress(), 60);
}

TEST(MatchRewards, ScoreAndResourcesReachTheProfileAndTheTracker) {
    RunWorld w(2);
    // The profile's starting wood is read first, so the check does not depend on its amount.
    const int wood = w.player->CurrentWood;
    w.skills->HandleMatch(w.MakeMatch({BT::Wood, BT::Wood, BT::Wood}), MatchSource::BoardMovement);
    w.skills->HandleMatch(w.MakeMatch({BT::Boots, BT::Boots, BT::Boots}), MatchSource::BoardMovement);
    EXPECT_EQ(w.player->CurrentWood, wood + 20);
    // Two matches of three at 20 points each; the boots pay score as well as shields.
    EXPECT_EQ(w.score->otherScore, 40);
    EXPECT_EQ(w.score->CurrentScore(), 40);
    EXPECT_EQ(w.director->currentShieldValue, w.player->Shield.GetShieldsPerMatch(w.filter));
}

TEST(ScoreTracker, PartsAddUpLockStopsRewardsButNotTheWalk) {
    RunWorld w(2);
    ScoreTracker& s = *w.score;
    s.ScoreMultiAttack(2);
    EXPECT_EQ(s.multiScore, 50); // Score(25) at x2
    s.ScoreMultiAttack(3);
    s.ScoreMultiAttack(7);
    // The two longer attacks add 200 between them to the 50 already there.
    EXPECT_EQ(s.multiScore, 250);
    s.AddMobScore(10);
    s.AddChestScore(5);
    s.runningScore = 0.5f; // halves go to the even neighbour
    // The walk is written straight into its field, so the total has to be refreshed: 250 + 10 + 5
    // + 0.5 = 265.5.
    s.UpdateScore();
    EXPECT_EQ(s.CurrentScore(), 266); // 265.5

    s.Lock();
    s.AddMobScore(100);
    s.AddChestScore(100);
    EXPECT_EQ(s.CurrentScore(), 266);
    // The lock holds the total but not the parts: the mob part has still grown from 10 to 110.
    EXPECT_EQ(s.mobKillScore, 110);
    s.runningScore = 1.5f;
    // The walk's update gets past the lock and adds up the parts as they now stand: 250 + 110 +
    // 105 + 1.5 = 466.5, so the points added while locked show up here.
    s.UpdateScoreRun();
    EXPECT_EQ(s.CurrentScore(), 466); // 466.5
}

TEST(ScoreTracker, ManyChangesWithinOnePopGiveOnePopAndTheWalkNeverPops) {
    RunWorld w(2);
    auto* counter = w.world.CreateGameObject("Score")->AddComponent<ScoreCounter>();
    w.score->scoreCounter = counter;
    w.Frames(1, 1.0f / 60);
    for (int i = 0; i < 5; ++i) {
        w.score->AddOtherScore(10);
        // Five rounds of three frames take 0.25 s, less than the length of one pop, so the later
        // changes arrive while the first pop is still running and must not start another.
        w.Frames(3, 1.0f / 60);
    }
    EXPECT_EQ(counter->Pops(), 1);
    // Forty frames are about 0.67 s, against about 0.47 s for a pop, so it has ended by now.
    w.Frames(40, 1.0f / 60); // 4 frames and 0.4 s
    EXPECT_FALSE(counter->popping);
    w.score->runningScore = 500;
    // No pop is running at this point, so an unchanged count means the walk did not start one.
    w.score->UpdateScoreRun();
    EXPECT_EQ(counter->Pops(), 1);
    // The same kind of change as before, now after the pop has ended, starts a second one.
    w.score->AddOtherScore(10);
    EXPECT_EQ(counter->Pops(), 2);
}
