#include <gtest/gtest.h>

#include "core/Challenge.h"
#include "core/InvariantText.h"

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
        for (int i = 0; i < Challenge::kThresholdCount; ++i) {
            auto t = static_cast<T>(i);
            std::optional<int> expected;
            for (const auto& [k, v] : c.set)
                if (k == t) expected = v;
            EXPECT_EQ(ch.Get(t), expected) << c.text << " / " << Challenge::Name(t);
        }
        EXPECT_EQ(ch.HasAny(), !c.set.empty()) << c.text;
    }
}

TEST(ChallengeFactory, BadValuesThrow) {
    for (const char* bad : {R"( MobsKilled="")", R"( MobsKilled="x")", R"( MobsKilled="1.5")", R"( TimeSpent="3)",
                            R"( ChestsOpened="99999999999")"})
        EXPECT_THROW(ChallengeFactory::CreateChallenge(bad), DataFormatError) << bad;
}

TEST(ChallengeFactory, OnlyMobsKilledOverlapsAnotherName) {
    // Every name searched as text must not be found inside another name, except the one the data relies on.
    for (int i = 0; i < Challenge::kThresholdCount; ++i)
        for (int j = 0; j < Challenge::kThresholdCount; ++j) {
            if (i == j) continue;
            std::string a = std::string(Challenge::Name(static_cast<T>(i))) + "=\"";
            std::string b = std::string(Challenge::Name(static_cast<T>(j))) + "=\"";
            bool inside = b.find(a) != std::string::npos;
            bool expected = a == "MobsKilled=\"" && b == "BossMobsKilled=\"";
            EXPECT_EQ(inside, expected) << a << " in " << b;
        }
}

} // namespace
} // namespace tc
