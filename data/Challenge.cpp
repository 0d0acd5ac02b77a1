/*
 * Builds a challenge from attribute text and tests it against the counters of a run. A threshold's
 * number ties everything together: it picks the attribute name to search for, the slot that holds
 * the wanted value and the counter to compare. CreateChallenge fills the slots whose attributes
 * occur in the text, and IsComplete later checks just those.
 */
#include "data/Challenge.h"

#include <string>

#include "core/InvariantText.h"
#include "data/LevelStatTracker.h"

namespace tc {
namespace {

// A new threshold needs its entry at the same position here and in kCounters. A list that is too
// short still compiles: the arrays fill up with an empty name or a null member pointer. The names
// are also the search keys, so changing a spelling changes which attributes are recognised.
constexpr std::array<std::string_view, Challenge::kThresholdCount> kNames = {
    "FinalPoints", "TimeSpent", "GoldGained", "StoneGained", "WoodGained", "ExpGained",
    "TotalMatches", "DoubleStrikes", "TripleStrikes", "FourInARows", "FiveInARows", "HighestChain", "HighestSpeed",
    "FivesWithWildcards", "MobsKilled", "MobsKilledInOneHit", "RangedMobsKilledWithOnlyWeapons",
    "ArmouredMobsKilledWithOnlySpells", "MobsKilledUsingOnlyOrbs", "BossMobsKilled", "MobsKilledJustInTime",
    "AxeUses", "FoodUses", "FoodsEatenJustInTime",
    "ChestsUnlockedInOneAction", "ChestsOpenedWithOnlyKey", "TripleStrikeByScrolls", "ItemsUnlockedByScroll",
    "ChestsOpened", "MobsKilledWithPoision", "MobsKilledWithScroll", "BossesJumped", "ChestsJumped", "MobsJumped",
    "SwordsMatched", "StavesMatched", "BackpacksMatched", "KeysMatched", "StoneMatched", "WoodMatched", "BootsMatched",
    "BestMatchesInTenSeconds", "RangedMobsKilledInTen", "ArmouredMobsKilledInTen", "ScrollsUsed", "ItemsFound",
    "ItemsUsed", "ChestsOpenedInTen",
};

using Counter = int LevelStatTracker::*;

// The run counter each threshold is compared with, in threshold order. Gold from objective
// rewards does not count, and one counter is spelled differently from its attribute.
constexpr std::array<Counter, Challenge::kThresholdCount> kCounters = {
    &LevelStatTracker::FinalPoints, &LevelStatTracker::TimeSpent, &LevelStatTracker::CorridorGold,
    &LevelStatTracker::StoneGained, &LevelStatTracker::WoodGained, &LevelStatTracker::ExpGained,
    &LevelStatTracker::TotalMatches, &LevelStatTracker::DoubleStrikes, &LevelStatTracker::TripleStrikes,
    &LevelStatTracker::FourInARows, &LevelStatTracker::FiveInARows, &LevelStatTracker::HighestChain,
    &LevelStatTracker::HighestSpeed, &LevelStatTracker::FivesWithWildcards, &LevelStatTracker::MobsKilled,
    &LevelStatTracker::MobsKilledInOneHit, &LevelStatTracker::RangedMobsKilledWithOnlyWeapons,
    &LevelStatTracker::ArmouredMobsKilledWithOnlySpells, &LevelStatTracker::MobsKilledUsingOnlyOrbs,
    &LevelStatTracker::BossMobsKilled, &LevelStatTracker::MobsKilledJustInTime, &LevelStatTracker::AxeUses,
    &LevelStatTracker::FoodUses, &LevelStatTracker::FoodsEatenJustInTime,
    &LevelStatTracker::ChestsUnlockedInOneAction, &LevelStatTracker::ChestsOpenedWithOnlyKey,
    &LevelStatTracker::TripleStrikeByScrolls, &LevelStatTracker::ItemsUnlockedByScroll,
    &LevelStatTracker::ChestsOpened, &LevelStatTracker::MobsKilledWithPoision,
    &LevelStatTracker::MobsKilledWithScroll, &LevelStatTracker::BossesJumped, &LevelStatTracker::ChestsJumped,
    &LevelStatTracker::MobsJumped, &LevelStatTracker::SwordsMatched, &LevelStatTracker::StavesMatched,
    &LevelStatTracker::BackpacksMatched, &LevelStatTracker::KeysMatched, &LevelStatTracker::StoneMatched,
    &LevelStatTracker::WoodMatched, &LevelStatTracker::BootsMatched, &LevelStatTracker::BestMatchesInTensconds,
    &LevelStatTracker::RangedMobsKilledInTen, &LevelStatTracker::ArmouredMobsKilledInTen,
    &LevelStatTracker::ScrollsUsed, &LevelStatTracker::ItemsFound, &LevelStatTracker::ItemsUsed,
    &LevelStatTracker::ChestsOpenedInTen,
};

} // namespace

bool Challenge::IsComplete(const LevelStatTracker& stats) const {
    // Unset thresholds are skipped, and reaching the value is enough: with 5 wanted, a counter of
    // 4 fails and 5 passes. A challenge with nothing set is therefore complete at once; HasAny
    // tells that case apart.
    for (size_t i = 0; i < values_.size(); ++i)
        if (values_[i] && stats.*kCounters[i] < *values_[i]) return false;
    return true;
}

// The index is not checked, so t must be below kThresholdCount.
std::string_view Challenge::Name(Threshold t) { return kNames[static_cast<size_t>(t)]; }

bool Challenge::HasAny() const {
    for (const auto& v : values_)
        if (v) return true;
    return false;
}

Challenge ChallengeFactory::CreateChallenge(std::string_view text) {
    Challenge c;
    for (int i = 0; i < Challenge::kThresholdCount; ++i) {
        auto t = static_cast<Challenge::Threshold>(i);
        // Plain text search on purpose: the data relies on "MobsKilled" being found in "BossMobsKilled".
        std::string prefix = std::string(Challenge::Name(t)) + "=\"";
        // The first hit in the text counts. BossMobsKilled="2" alone sets both BossMobsKilled and
        // MobsKilled to 2, while ChestsOpenedInTen="3" does not set ChestsOpened, because the
        // prefix includes the equals sign and quote. An absent attribute stays unset; a missing
        // closing quote or a value that is no whole number throws DataFormatError out of the
        // factory, so no half-filled challenge is returned.
        std::optional<std::string_view> value = GetTextBetween(text, prefix, "\"");
        if (value) c.Set(t, ParseInt(*value));
    }
    return c;
}

} // namespace tc
