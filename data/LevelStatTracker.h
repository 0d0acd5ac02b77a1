#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "data/EventArgs.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tc {

class EventPublisher;

// Counts what the player does in one run, from the bus. Every counter starts at 0 with the run scene;
// nothing else resets them. Counters wrap like 32-bit integers rather than overflow.
class LevelStatTracker : public eng::Component {
public:
    // Set in the scene; when it is not, the scene locator's bus is used.
    eng::Ref<tc::EventPublisher> _theEventPublisher;

    int MobsKilled = 0;
    int TotalMatches = 0;
    int TimeSpent = 0;
    int DoubleStrikes = 0;
    int TripleStrikes = 0;
    int FourInARows = 0;
    int FiveInARows = 0;
    int HighestChain = 0;
    int FinalPoints = 0;
    int HighestSpeed = 0; // nothing feeds it
    int CorridorGold = 0;
    int ObjectiveGold = 0;
    int StoneGained = 0;
    int WoodGained = 0;
    int ExpGained = 0;
    int MobsKilledInOneHit = 0;
    int RangedMobsKilledWithOnlyWeapons = 0;
    int ArmouredMobsKilledWithOnlySpells = 0;
    int MobsKilledUsingOnlyOrbs = 0;
    int AxeUses = 0;
    int FoodUses = 0;
    int FoodsEatenJustInTime = 0;
    int FivesWithWildcards = 0;
    int ChestsUnlockedInOneAction = 0;
    int ChestsOpenedWithOnlyKey = 0;
    int BossMobsKilled = 0;
    int MobsKilledJustInTime = 0;
    int TripleStrikeByScrolls = 0;
    int ItemsUnlockedByScroll = 0;
    int ChestsOpened = 0;
    int MobsKilledWithScroll = 0;
    int MobsKilledWithPoision = 0;
    int BossesJumped = 0; // nothing feeds the three "Jumped" counters
    int ChestsJumped = 0;
    int MobsJumped = 0;
    int SwordsMatched = 0;
    int StavesMatched = 0;
    int BackpacksMatched = 0;
    int KeysMatched = 0;
    int StoneMatched = 0;
    int WoodMatched = 0;
    int BootsMatched = 0;
    int BestMatchesInTensconds = 0;
    int RangedMobsKilledInTen = 0;
    int ArmouredMobsKilledInTen = 0;
    int ScrollsUsed = 0;
    int ItemsFound = 0;
    int ChestsOpenedInTen = 0;
    int ItemsUsed = 0;

    // A counter by its field name ("MobsKilled", "CorridorGold", "BestMatchesInTensconds"); nothing for
    // a name that is not a counter.
    std::optional<int> CounterByName(std::string_view name) const;
    // Every counter's name, in field order.
    static std::span<const std::string_view> CounterNames();

    // At the end of the run: the run's score and its total time, rounded half to even.
    void NotifyLevelEnd(float totalTimeSpent, int currentScore);

    void Start() override;

private:
    void Subscribe(tc::EventPublisher& bus);
};

} // namespace tc
