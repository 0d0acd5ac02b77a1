/*
 * Keeps the statistics of one run by listening to the event bus. Start finds the bus and Subscribe
 * attaches one handler per event, each changing counters on this object; NotifyLevelEnd then
 * writes the score and time, which no event supplies. Readers can fetch a counter by its text name
 * through a table of member pointers. Counts are missed for anything published before Start has
 * run.
 */
#include "data/LevelStatTracker.h"

#include <array>
#include <cstdint>
#include <utility>

#include "data/EventPublisher.h"
#include "core/Helpers.h"
#include "core/ObjectBroker.h"
#include "data/RoomComponent.h"
#include "data/ItemEffect.h"
#include "data/Records.h"

namespace tc {
namespace {

using Counter = int LevelStatTracker::*;

// Counters wrap like the 32-bit integers of the stored statistics instead of overflowing.
void AddTo(int& counter, int amount) {
    // Signed overflow is undefined, so the sum is made in unsigned arithmetic and converted back:
    // 2147483647 plus 1 becomes -2147483648.
    counter = static_cast<int>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(amount));
}

// Takes the text name and the member pointer from the same token, so the two cannot drift apart.
#define TC_COUNTER(name) std::pair<std::string_view, Counter>{#name, &LevelStatTracker::name}
// A new counter field must also be entered here, at its place in field order, or CounterByName and
// CounterNames will not know it.
constexpr std::array kCounters = {
    TC_COUNTER(MobsKilled), TC_COUNTER(TotalMatches), TC_COUNTER(TimeSpent), TC_COUNTER(DoubleStrikes),
    TC_COUNTER(TripleStrikes), TC_COUNTER(FourInARows), TC_COUNTER(FiveInARows), TC_COUNTER(HighestChain),
    TC_COUNTER(FinalPoints), TC_COUNTER(HighestSpeed), TC_COUNTER(CorridorGold), TC_COUNTER(ObjectiveGold),
    TC_COUNTER(StoneGained), TC_COUNTER(WoodGained), TC_COUNTER(ExpGained), TC_COUNTER(MobsKilledInOneHit),
    TC_COUNTER(RangedMobsKilledWithOnlyWeapons), TC_COUNTER(ArmouredMobsKilledWithOnlySpells),
    TC_COUNTER(MobsKilledUsingOnlyOrbs), TC_COUNTER(AxeUses), TC_COUNTER(FoodUses), TC_COUNTER(FoodsEatenJustInTime),
    TC_COUNTER(FivesWithWildcards), TC_COUNTER(ChestsUnlockedInOneAction), TC_COUNTER(ChestsOpenedWithOnlyKey),
    TC_COUNTER(BossMobsKilled), TC_COUNTER(MobsKilledJustInTime), TC_COUNTER(TripleStrikeByScrolls),
    TC_COUNTER(ItemsUnlockedByScroll), TC_COUNTER(ChestsOpened), TC_COUNTER(MobsKilledWithScroll),
    TC_COUNTER(MobsKilledWithPoision), TC_COUNTER(BossesJumped), TC_COUNTER(ChestsJumped), TC_COUNTER(MobsJumped),
    TC_COUNTER(SwordsMatched), TC_COUNTER(StavesMatched), TC_COUNTER(BackpacksMatched), TC_COUNTER(KeysMatched),
    TC_COUNTER(StoneMatched), TC_COUNTER(WoodMatched), TC_COUNTER(BootsMatched), TC_COUNTER(BestMatchesInTensconds),
    TC_COUNTER(RangedMobsKilledInTen), TC_COUNTER(ArmouredMobsKilledInTen), TC_COUNTER(ScrollsUsed),
    TC_COUNTER(ItemsFound), TC_COUNTER(ChestsOpenedInTen), TC_COUNTER(ItemsUsed),
};
#undef TC_COUNTER

// CounterNames returns a span, which needs the names side by side in storage that outlives the
// call; this copies them out of the pairs at compile time.
constexpr auto kNames = [] {
    std::array<std::string_view, kCounters.size()> names{};
    for (size_t i = 0; i < kCounters.size(); ++i) names[i] = kCounters[i].first;
    return names;
}();

// The tile counter of a match's kind; Wild, Null and Other have none.
int* KindCounter(LevelStatTracker& t, BlockType kind) {
    // Ring tiles feed StavesMatched and Item tiles feed BackpacksMatched; the other kinds match
    // their counter's name.
    switch (kind) {
        case BlockType::Sword: return &t.SwordsMatched;
        case BlockType::Ring: return &t.StavesMatched;
        case BlockType::Item: return &t.BackpacksMatched;
        case BlockType::Key: return &t.KeysMatched;
        case BlockType::Stone: return &t.StoneMatched;
        case BlockType::Wood: return &t.WoodMatched;
        case BlockType::Boots: return &t.BootsMatched;
        default: return nullptr;
    }
}

} // namespace

// The match is exact and case-sensitive. An empty result means an unknown name, which differs from
// a known counter standing at 0.
std::optional<int> LevelStatTracker::CounterByName(std::string_view name) const {
    for (const auto& [n, member] : kCounters)
        if (n == name) return this->*member;
    return std::nullopt;
}

std::span<const std::string_view> LevelStatTracker::CounterNames() { return kNames; }

// Assigns rather than adds, so a repeated call replaces the earlier result. A time of 2.5 is
// stored as 2 and 3.5 as 4.
void LevelStatTracker::NotifyLevelEnd(float totalTimeSpent, int currentScore) {
    FinalPoints = currentScore;
    TimeSpent = Helpers::RoundToInt(totalTimeSpent);
}

// A live reference set in the scene wins over the lookup. If neither yields a bus, nothing is
// subscribed and the event-driven counters stay at 0.
void LevelStatTracker::Start() {
    if (!eng::alive(_theEventPublisher)) _theEventPublisher = ObjectBroker::Find<EventPublisher>(world());
    if (auto* bus = _theEventPublisher.get()) Subscribe(*bus);
}

// The handlers capture this, so none of them may run after the tracker is destroyed.
void LevelStatTracker::Subscribe(tc::EventPublisher& bus) {
    using IntArgs = EventArgs<int>;
    // The inner lambda copies the member pointer, so the handler stays valid after this local
    // helper is gone.
    auto plusOne = [this](Counter c) { return [this, c](eng::Object*) { AddTo(this->*c, 1); }; };
    auto plusValue = [this](Counter c) {
        return [this, c](eng::Object*, const IntArgs& e) { AddTo(this->*c, e.TheValue()); };
    };

    bus.StoneGained.Add(this, plusValue(&LevelStatTracker::StoneGained));
    bus.WoodGained.Add(this, plusValue(&LevelStatTracker::WoodGained));
    // Gold from any source other than Objective lands in CorridorGold.
    bus.GoldGained.Add(this, [this](eng::Object*, const EventArgs<Tuple<RewardSource, int>>& e) {
        AddTo(e.TheValue().First == RewardSource::Objective ? ObjectiveGold : CorridorGold, e.TheValue().Second);
    });
    bus.ExpGained.Add(this, plusValue(&LevelStatTracker::ExpGained));
    // Only exact lengths count: a value of 6 changes neither counter.
    bus.LongMatch.Add(this, [this](eng::Object*, const IntArgs& e) {
        if (e.TheValue() == 4) AddTo(FourInARows, 1);
        if (e.TheValue() == 5) AddTo(FiveInARows, 1);
    });
    bus.MultiMatchPerformed.Add(this, [this](eng::Object*, const IntArgs& e) {
        if (e.TheValue() == 2) AddTo(DoubleStrikes, 1);
        if (e.TheValue() == 3) AddTo(TripleStrikes, 1);
    });
    // One match adds 1 to the total but its Amount to the tile counter: a Sword match with Amount
    // 4 gives TotalMatches +1 and SwordsMatched +4. A kind without a tile counter still raises the
    // total.
    bus.MatchPerformed.Add(this, [this](eng::Object*, const MatchPerformedEventArgs& e) {
        AddTo(TotalMatches, 1);
        if (int* c = KindCounter(*this, e.MatchedType)) AddTo(*c, e.Amount);
    });
    // The use is counted before the checks, so an item that is null or has no effects still raises
    // ItemsUsed. Beyond that only the first effect decides which counter rises.
    bus.ItemUsed.Add(this, [this](eng::Object*, const EventArgs<InactiveInventoryItem*>& e) {
        AddTo(ItemsUsed, 1);
        const InactiveInventoryItem* item = e.TheValue();
        if (!item || item->effects.empty() || !item->effects.front()) return;
        const ItemEffect& first = *item->effects.front();
        switch (first.Kind()) {
            case ItemEffectKind::Food: AddTo(FoodUses, 1); break;
            case ItemEffectKind::Damage:
                // The cast relies on Kind() having reported Damage. A Staff attack adds nothing
                // beyond ItemsUsed.
                if (static_cast<const DamageEffect&>(first).AttackType == AttackSource::Sword) AddTo(AxeUses, 1);
                break;
            case ItemEffectKind::BoardTransform: AddTo(ScrollsUsed, 1); break;
            default: break;
        }
    });
    // Keeps the maximum: chains of 3, 5 and 4 leave 5.
    bus.ChainPerformed.Add(this, [this](eng::Object*, const IntArgs& e) {
        if (e.TheValue() > HighestChain) HighestChain = e.TheValue();
    });
    bus.MobKilledInOneHit.Add(this, plusOne(&LevelStatTracker::MobsKilledInOneHit));
    bus.RangedMobKilledUsingOnlySwordsAndAxes.Add(this, plusOne(&LevelStatTracker::RangedMobsKilledWithOnlyWeapons));
    bus.ArmouredMobKilledWithOnlyOrbsAndStaves.Add(this, plusOne(&LevelStatTracker::ArmouredMobsKilledWithOnlySpells));
    bus.MobKilledUsingOnlyOrbs.Add(this, plusOne(&LevelStatTracker::MobsKilledUsingOnlyOrbs));
    bus.FoodEatenJustInTime.Add(this, plusOne(&LevelStatTracker::FoodsEatenJustInTime));
    bus.FiveWithWildcard.Add(this, plusOne(&LevelStatTracker::FivesWithWildcards));
    bus.ChestUnlockedWithOneAction.Add(this, plusOne(&LevelStatTracker::ChestsUnlockedInOneAction));
    bus.ChestOpenedWithOnlyKey.Add(this, plusOne(&LevelStatTracker::ChestsOpenedWithOnlyKey));
    // Raises only the boss count; MobsKilled is fed separately by RoomComponentComplete below.
    bus.BossMobKilled.Add(this, plusOne(&LevelStatTracker::BossMobsKilled));
    bus.MobKilledJustInTime.Add(this, plusOne(&LevelStatTracker::MobsKilledJustInTime));
    bus.TripleStrikeByScroll.Add(this, plusOne(&LevelStatTracker::TripleStrikeByScrolls));
    bus.ItemUnlockedByScroll.Add(this, plusOne(&LevelStatTracker::ItemsUnlockedByScroll));
    bus.RoomComponentComplete.Add(this, [this](eng::Object*, const RoomComponentCompleteEventArgs& e) {
        const RoomComponent* c = e.ComponentCompleted;
        if (!c) return;
        if (c->Kind() == RoomComponentKind::Mob) {
            AddTo(MobsKilled, 1);
            const InactiveRoomMob* mob = c->MobDefinition();
            // The limit is strict: 4.9 qualifies, 5.0 does not. A mob that is both ranged and
            // armoured raises both counters.
            if (mob && e.CompleteTime < 5.0f) {
                if (mob->IsRanged) AddTo(RangedMobsKilledInTen, 1);
                // A modifier below 0.99 marks the mob as armoured; the margin under 1 keeps a
                // value that is 1 apart from float error from qualifying.
                if (mob->PhysicalModifier < 0.99f) AddTo(ArmouredMobsKilledInTen, 1);
            }
        } else if (c->Kind() == RoomComponentKind::Chest) {
            AddTo(ChestsOpened, 1);
            if (e.CompleteTime < 3.0f) AddTo(ChestsOpenedInTen, 1);
        }
    });
    // Stores the latest value without comparing, unlike HighestChain, so the publisher decides
    // what the best is.
    bus.BestMatchesInTenSeconds.Add(this, [this](eng::Object*, const IntArgs& e) { BestMatchesInTensconds = e.TheValue(); });
    bus.ItemFound.Add(this, [this](eng::Object*, const ItemFoundEventArgs&) { AddTo(ItemsFound, 1); });
    bus.MobKilledWithPoision.Add(this, plusOne(&LevelStatTracker::MobsKilledWithPoision));
    bus.MobKilledWithScroll.Add(this, plusOne(&LevelStatTracker::MobsKilledWithScroll));
}

} // namespace tc
