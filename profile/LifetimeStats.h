#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace tc {

class LevelStatTracker;

// Totals over every run ever played, kept under "LifetimeStats" in the settings store and saved at
// the end of each run. Lives on a persistent object made at start-up.
class LifetimeStats : public eng::Component {
public:
    // Counters wrap like the 32-bit integers they are; nothing limits them.
    int32_t MobsKilled = 0;
    int32_t TotalMatches = 0;
    int32_t TimeSpent = 0;
    int32_t DoubleStrikes = 0;
    int32_t TripleStrikes = 0;
    int32_t FourInARows = 0;
    int32_t FiveInARows = 0;
    int32_t HighestChain = 0;
    int32_t FinalPoints = 0; // the best single run
    int32_t GoldGained = 0;
    int32_t StoneGained = 0;
    int32_t WoodGained = 0;
    int32_t ExpGained = 0;
    int32_t ScrollsUsed = 0;
    int32_t FoodUses = 0;
    int32_t BossMobsKilled = 0;
    int32_t ChestsOpened = 0;
    int32_t ItemsUsed = 0;
    int64_t TotalPoints = 0; // sum of every run's points; exact

    static constexpr std::string_view sBossMobsKilled = "sBossMobsKilled";
    static constexpr std::string_view sChestsOpened = "sChestsOpened";
    static constexpr std::string_view sDoubleStrikes = "sDoubleStrikes";
    static constexpr std::string_view sExpGained = "sExpGained";
    static constexpr std::string_view sFiveInARows = "sFiveInARows";
    static constexpr std::string_view sFoodUses = "sFoodUses";
    static constexpr std::string_view sFourInARows = "sFourInARows";
    static constexpr std::string_view sGoldGained = "sGoldGained";
    static constexpr std::string_view sHighestChain = "sHighestChain";
    static constexpr std::string_view sHighestPoints = "sFinalPoints";
    static constexpr std::string_view sItemsUsed = "sItemsUsed";
    static constexpr std::string_view sMobsKilled = "sMobsKilled";
    static constexpr std::string_view sScrollsUsed = "sScrollsUsed";
    static constexpr std::string_view sStoneGained = "sStoneGained";
    static constexpr std::string_view sTimeSpent = "sTimeSpent";
    static constexpr std::string_view sTotalMatches = "sTotalMatches";
    static constexpr std::string_view sTripleStrikes = "sTripleStrikes";
    static constexpr std::string_view sWoodGained = "sWoodGained";
    static constexpr std::string_view sTotalPoints = "sTotalPoints";

    struct Counter {
        std::string_view key;
        int32_t LifetimeStats::*field;
    };
    // The stored keys of the counters, in the stored order.
    static const std::array<Counter, 18>& SerialisationToReference();

    void Start() override;

    // Reads the stored string. One that does not read is set aside and the totals start at 0.
    void DoLoad();
    // Adds one finished run and saves the string at once.
    void LogLevelEnd(const LevelStatTracker& tracker);

    std::string Serialise() const;
    // Reads `text` over the current values (keys it lacks keep theirs); false with a reason when a
    // value does not read, and then nothing is changed.
    bool Deserialise(std::string_view text, std::string& error);

    bool loaded = false;
};

} // namespace tc
