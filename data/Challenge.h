#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace tc {

class LevelStatTracker;

// Minimum values over a run's statistics; an absent threshold sets no condition.
class Challenge {
public:
    static constexpr int kThresholdCount = 48;
    enum class Threshold {
        FinalPoints, TimeSpent, GoldGained, StoneGained, WoodGained, ExpGained,
        TotalMatches, DoubleStrikes, TripleStrikes, FourInARows, FiveInARows, HighestChain, HighestSpeed,
        FivesWithWildcards, MobsKilled, MobsKilledInOneHit, RangedMobsKilledWithOnlyWeapons,
        ArmouredMobsKilledWithOnlySpells, MobsKilledUsingOnlyOrbs, BossMobsKilled, MobsKilledJustInTime,
        AxeUses, FoodUses, FoodsEatenJustInTime,
        ChestsUnlockedInOneAction, ChestsOpenedWithOnlyKey, TripleStrikeByScrolls, ItemsUnlockedByScroll,
        ChestsOpened, MobsKilledWithPoision, MobsKilledWithScroll, BossesJumped, ChestsJumped, MobsJumped,
        SwordsMatched, StavesMatched, BackpacksMatched, KeysMatched, StoneMatched, WoodMatched, BootsMatched,
        BestMatchesInTenSeconds, RangedMobsKilledInTen, ArmouredMobsKilledInTen, ScrollsUsed, ItemsFound,
        ItemsUsed, ChestsOpenedInTen,
    };

    // The attribute name of a threshold in the game data.
    static std::string_view Name(Threshold t);

    std::optional<int> Get(Threshold t) const { return values_[static_cast<size_t>(t)]; }
    void Set(Threshold t, std::optional<int> v) { values_[static_cast<size_t>(t)] = v; }
    bool HasAny() const;

    // Every set threshold is reached by its counter; no thresholds: always complete.
    bool IsComplete(const LevelStatTracker& stats) const;

private:
    std::array<std::optional<int>, kThresholdCount> values_{};
};

class ChallengeFactory {
public:
    // text: what stands between "<Challenge" and "/>". Each name is searched as plain text, so
    // "MobsKilled" is also found inside "BossMobsKilled". Throws DataFormatError when a value is
    // not a whole number or has no closing quote.
    static Challenge CreateChallenge(std::string_view text);
};

} // namespace tc
