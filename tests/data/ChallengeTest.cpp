/*
 * Pins how a challenge's attribute text becomes optional integer thresholds and how these are
 * compared with the counters of a LevelStatTracker. The parsing tests give raw text to the factory
 * and walk the whole enum, so a threshold set by mistake fails just as a lost one does. The
 * completion tests fill a new tracker and ask whether the challenge is met; an absent threshold
 * asks for nothing. Names are searched as plain text, so a name that ends another name picks up
 * its value, and several expected results depend on that.
 */
#include <gtest/gtest.h>

#include "core/InvariantText.h"
#include "data/Challenge.h"

namespace tc {
namespace {

using T = Challenge::Threshold;

TEST(ChallengeFactory, ParseTable) {
    struct Case {
        const char* text;
        std::vector<std::pair<T, int>> set; // every other threshold absent
    } cases[] = {
        {R"( MobsKilled="5" BossMobsKilled="1")", {{T::MobsKilled, 5}, {T::BossMobsKilled, 1}}},
        // The plain search finds "MobsKilled" inside "BossMobsKilled".
        {R"( BossMobsKilled="1")", {{T::MobsKilled, 1}, {T::BossMobsKilled, 1}}},
        {R"( BossMobsKilled="2" MobsKilled="9")", {{T::MobsKilled, 2}, {T::BossMobsKilled, 2}}},
        {"", {}},
        {" ", {}},
        {R"( GoldGained=" -3 ")", {{T::GoldGained, -3}}},
        {R"( FinalPoints="10000000" BestMatchesInTenSeconds="4")", {{T::FinalPoints, 10000000}, {T::BestMatchesInTenSeconds, 4}}},
        // Only the first occurrence counts.
        {R"( ItemsFound="2" ItemsFound="7")", {{T::ItemsFound, 2}}},
        // An unknown name sets nothing.
        {R"( Kills="3")", {}},
    };
    for (const auto& c : cases) {
        Challenge ch = ChallengeFactory::CreateChallenge(c.text);
        // The cast needs the thresholds to be numbered from 0 to kThresholdCount - 1 without gaps.
        for (int i = 0; i < Challenge::kThresholdCount; ++i) {
            auto t = static_cast<T>(i);
            // Stays empty unless the row lists t, so an absent threshold must read as no value and
            // not as 0.
            std::optional<int> expected;
            for (const auto& [k, v] : c.set)
                if (k == t) expected = v;
            EXPECT_EQ(ch.Get(t), expected) << c.text << " / " << Challenge::Name(t);
        }
        // False is expected for empty text, for a lone space and for the unknown name Kills, whose
        // rows list nothing.
        EXPECT_EQ(ch.HasAny(), !c.set.empty()) << c.text;
    }
}

// The texts fail in different ways: no digits, a word, leftover characters after a valid 1, no
// closing quote, and 99999999999, which is above the 32-bit maximum of 2147483647.
TEST(ChallengeFactory, BadValuesThrow) {
    for (const char* bad : {R"( MobsKilled="")", R"( MobsKilled="x")", R"( MobsKilled="1.5")", R"( TimeSpent="3)",
                            R"( ChestsOpened="99999999999")"})
        EXPECT_THROW(ChallengeFactory::CreateChallenge(bad), DataFormatError) << bad;
}

TEST(ChallengeFactory, OnlyMobsKilledOverlapsAnotherName) {
    // Every name searched as text must not be found inside another name, except the one the data relies on.
    for (int i = 0; i < Challenge::kThresholdCount; ++i)
        for (int j = 0; j < Challenge::kThresholdCount; ++j) {
            // A name is trivially found inside itself.
            if (i == j) continue;
            // With =" appended, a name that merely begins another one does not match: MobsKilled="
            // is not in MobsKilledInOneHit=". What still overlaps is a name that ends another, so
            // a new threshold ending in an existing name fails here.
            std::string a = std::string(Challenge::Name(static_cast<T>(i))) + "=\"";
            std::string b = std::string(Challenge::Name(static_cast<T>(j))) + "=\"";
            bool inside = b.find(a) != std::string::npos;
            bool expected = a == "MobsKilled=\"" && b == "BossMobsKilled=\"";
            EXPECT_EQ(inside, expected) << a << " in " << b;
        }
}

} // namespace
} // namespace tc

#include "data/LevelStatTracker.h"

namespace tc {
namespace {

// A counter must be at least its threshold: 3 meets ChestsOpenedInTen="1", while 299 does not meet
// TimeSpent="300".
TEST(Challenge, CompletionTable) {
    struct Case {
        const char* challenge;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*run)(LevelStatTracker&);
        bool complete;
    } cases[] = {
        {"", [](LevelStatTracker&) {}, true},
        // Objective gold does not count toward GoldGained.
        {R"( GoldGained="100")", [](LevelStatTracker& s) { s.CorridorGold = 60; s.ObjectiveGold = 50; }, false},
        {R"( GoldGained="100")", [](LevelStatTracker& s) { s.CorridorGold = 100; }, true},
        {R"( MobsJumped="1")", [](LevelStatTracker& s) { s.MobsKilled = 99; }, false},
        {R"( MobsJumped="0")", [](LevelStatTracker&) {}, true},
        {R"( ItemsFound="2")", [](LevelStatTracker& s) { s.ItemsFound = 2; }, true},
        {R"( ItemsFound="2")", [](LevelStatTracker& s) { s.ItemsFound = 1; }, false},
        {R"( BestMatchesInTenSeconds="4")", [](LevelStatTracker& s) { s.BestMatchesInTensconds = 4; }, true},
        {R"( BestMatchesInTenSeconds="4")", [](LevelStatTracker& s) { s.TotalMatches = 40; }, false},
        // Every threshold must be reached.
        {R"( MobsKilled="5" BossMobsKilled="1")", [](LevelStatTracker& s) { s.MobsKilled = 5; s.BossMobsKilled = 1; }, true},
        {R"( MobsKilled="5" BossMobsKilled="1")", [](LevelStatTracker& s) { s.MobsKilled = 9; }, false},
        // A lone BossMobsKilled also asks for as many kills.
        {R"( BossMobsKilled="2")", [](LevelStatTracker& s) { s.BossMobsKilled = 2; s.MobsKilled = 1; }, false},
        {R"( BossMobsKilled="2")", [](LevelStatTracker& s) { s.BossMobsKilled = 2; s.MobsKilled = 2; }, true},
        {R"( FinalPoints="10000000" TimeSpent="300")", [](LevelStatTracker& s) { s.FinalPoints = 10000000; s.TimeSpent = 299; }, false},
        {R"( ChestsOpenedInTen="1")", [](LevelStatTracker& s) { s.ChestsOpenedInTen = 3; }, true},
    };
    for (const auto& c : cases) {
        // New for each row, since a row sets just the counters it cares about. The row with 9
        // kills fails because BossMobsKilled is still below 1.
        LevelStatTracker stats;
        c.run(stats);
        EXPECT_EQ(ChallengeFactory::CreateChallenge(c.challenge).IsComplete(stats), c.complete) << c.challenge;
    }
}

// Each of the 48 thresholds reads its own counter.
TEST(Challenge, EveryThresholdReadsItsCounter) {
    for (int i = 0; i < Challenge::kThresholdCount; ++i) {
        auto t = static_cast<Challenge::Threshold>(i);
        std::string name(Challenge::Name(t));
        // Two thresholds read counters with different names. The spelling here must be that of the
        // tracker's member, because the macro below compares it with the member's name as text.
        std::string counter = name == "GoldGained" ? "CorridorGold"
                              : name == "BestMatchesInTenSeconds" ? "BestMatchesInTensconds"
                                                                  : name;
        Challenge c;
        c.Set(t, 3);
        LevelStatTracker stats;
        ASSERT_TRUE(stats.CounterByName(counter)) << counter;
        // Must fail while the counter is untouched; otherwise the passing check at the end of the
        // loop would prove nothing.
        EXPECT_FALSE(c.IsComplete(stats)) << name;
        // Only the matching counter, set to the threshold, meets it.
        bool set = false;
// F serves both as text to compare and as the member to write, which ties the string to the field.
// A threshold whose counter is not listed below leaves set false and stops the test at the
// assertion after the list.
#define TC_SET(F)                       \
    if (!set && counter == #F) {        \
        stats.F = 3;                    \
        set = true;                     \
    }
        TC_SET(FinalPoints) TC_SET(TimeSpent) TC_SET(CorridorGold) TC_SET(StoneGained) TC_SET(WoodGained)
        TC_SET(ExpGained) TC_SET(TotalMatches) TC_SET(DoubleStrikes) TC_SET(TripleStrikes) TC_SET(FourInARows)
        TC_SET(FiveInARows) TC_SET(HighestChain) TC_SET(HighestSpeed) TC_SET(FivesWithWildcards) TC_SET(MobsKilled)
        TC_SET(MobsKilledInOneHit) TC_SET(RangedMobsKilledWithOnlyWeapons) TC_SET(ArmouredMobsKilledWithOnlySpells)
        TC_SET(MobsKilledUsingOnlyOrbs) TC_SET(BossMobsKilled) TC_SET(MobsKilledJustInTime) TC_SET(AxeUses)
        TC_SET(FoodUses) TC_SET(FoodsEatenJustInTime) TC_SET(ChestsUnlockedInOneAction) TC_SET(ChestsOpenedWithOnlyKey)
        TC_SET(TripleStrikeByScrolls) TC_SET(ItemsUnlockedByScroll) TC_SET(ChestsOpened) TC_SET(MobsKilledWithPoision)
        TC_SET(MobsKilledWithScroll) TC_SET(BossesJumped) TC_SET(ChestsJumped) TC_SET(MobsJumped) TC_SET(SwordsMatched)
        TC_SET(StavesMatched) TC_SET(BackpacksMatched) TC_SET(KeysMatched) TC_SET(StoneMatched) TC_SET(WoodMatched)
        TC_SET(BootsMatched) TC_SET(BestMatchesInTensconds) TC_SET(RangedMobsKilledInTen) TC_SET(ArmouredMobsKilledInTen)
        TC_SET(ScrollsUsed) TC_SET(ItemsFound) TC_SET(ItemsUsed) TC_SET(ChestsOpenedInTen)
#undef TC_SET
        ASSERT_TRUE(set) << counter;
        // Confirms that the lookup by name reads the same field that was just written directly.
        ASSERT_EQ(stats.CounterByName(counter), 3);
        EXPECT_TRUE(c.IsComplete(stats)) << name;
    }
}

} // namespace
} // namespace tc
