/*
 * Reads a challenge's thresholds out of attribute-like text by searching for each known name in
 * turn. A name that is found has its quoted value parsed and stored, and the others stay unset, so
 * the order of the attributes does not matter.
 */
#include "core/Challenge.h"

#include <string>

#include "core/InvariantText.h"

namespace tc {
namespace {

// Indexed by the Threshold's number, so the order must follow the enum. Too few names would still
// compile and leave empty ones at the end.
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

} // namespace

std::string_view Challenge::Name(Threshold t) { return kNames[static_cast<size_t>(t)]; }

bool Challenge::HasAny() const {
    for (const auto& v : values_)
        if (v) return true;
    return false;
}

Challenge ChallengeFactory::CreateChallenge(std::string_view text) {
    Challenge c;
    for (int i = 0; i < Challenge::kThresholdCount; ++i) {
        // The =" ends the name, so MobsKilled does not match MobsKilledInOneHit="1", but
        // BossMobsKilled="2" also answers for MobsKilled.
        auto t = static_cast<Challenge::Threshold>(i);
        // Plain text search on purpose: the data relies on "MobsKilled" being found in "BossMobsKilled".
        std::string prefix = std::string(Challenge::Name(t)) + "=\"";
        std::optional<std::string_view> value = GetTextBetween(text, prefix, "\"");
        if (value) c.Set(t, ParseInt(*value));
    }
    return c;
}

} // namespace tc
