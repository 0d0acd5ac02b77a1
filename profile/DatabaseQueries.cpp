/*
 * Merges the player's saved progress into the game data held in data_ and answers lookups over
 * those records. The Augment methods read completed objectives, ranks and owned perks through
 * SerialisationHelper and only ever switch flags on. The lookups hand out raw pointers into the
 * lists, so a result lives no longer than its record. The Set methods change the flag in memory
 * and pass the change on to the store. The highest-rank lookups read the Attained flags, so saved
 * ranks count only once AugmentRanks has run.
 */
#include <algorithm>

#include "profile/Database.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "profile/SerialisationHelper.h"

namespace tc {
namespace {

using eng::Log;

// The attained ranks, highest RankIndex first, load order kept among equal indices.
std::vector<Rank*> AttainedByIndex(const RecordList<Rank>& ranks) {
    std::vector<Rank*> out;
    for (auto& r : ranks)
        if (r->Attained) out.push_back(r.get());
    // A stable sort is what keeps load order among equal indices; the two highest-rank lookups
    // take positions 0 and 1 of this result.
    std::stable_sort(out.begin(), out.end(), [](Rank* a, Rank* b) { return a->RankIndex > b->RankIndex; });
    return out;
}

Rank* FirstRank(const RecordList<Rank>& ranks) { return ranks.empty() ? nullptr : ranks.front().get(); }

bool CanMerge(eng::World& world) {
    if (SerialisationHelper::HasStore(world)) return true;
    Log::Warning("No settings store: saved progress is not merged into the game data");
    return false;
}

} // namespace

void Database::AugmentObjectives() {
    if (!CanMerge(world())) return;
    std::vector<int> done = SerialisationHelper::GetCompletedObjectives(world());
    for (auto& o : data_.AllObjectives)
        if (std::find(done.begin(), done.end(), o->ObjectiveIndex) != done.end()) o->_isComplete = true;
}

void Database::AugmentRanks() {
    if (data_.AllRanks.empty()) return;
    // The first rank in the list is open from the start, so it is set before the store is looked
    // at and holds even without one.
    data_.AllRanks.front()->Attained = true;
    // Asked directly and not through CanMerge, so the missing-store warning comes from
    // AugmentObjectives alone.
    if (!SerialisationHelper::HasStore(world())) return;
    std::vector<int> unlocked = SerialisationHelper::GetCompletedRanks(world());
    for (auto& r : data_.AllRanks)
        if (std::find(unlocked.begin(), unlocked.end(), r->RankIndex) != unlocked.end()) r->Attained = true;
}

void Database::AugmentPerks() {
    if (!SerialisationHelper::HasStore(world())) return;
    for (const std::string& name : SerialisationHelper::GetOwnedPerkNames(world())) {
        auto it = std::find_if(data_.AllPerks.begin(), data_.AllPerks.end(),
                               [&](auto& p) { return p->PerkName == name; });
        // A saved name with no matching record is logged and skipped; the remaining names are
        // still applied.
        if (it == data_.AllPerks.end())
            Log::Error("Serialisation says the player has a perk called " + name + "But there is no such perk");
        else
            (*it)->Aquired = true;
    }
}

Perk* Database::GetPerk(std::string_view perkName) const {
    for (auto& p : data_.AllPerks)
        if (p->PerkName == perkName) return p.get();
    Log::Error("Being asked to find perk " + std::string(perkName) + " but there is no such thing");
    return nullptr;
}

Potion* Database::GetPotion(std::string_view potionName) const {
    for (auto& p : data_.AllPotions)
        if (p->PotionName == potionName) return p.get();
    Log::Error("Being asked to find potion " + std::string(potionName) + " but there is no such thing");
    return nullptr;
}

Protip* Database::GetProTip() const {
    const int count = static_cast<int>(data_.AllProTips.size());
    if (count == 0) {
        Log::Error("There are no tips to show");
        return nullptr;
    }
    // The stored index is the last tip shown in order. With 5 tips, a stored 2 shows tip 3 and
    // stores 3, while a stored 4 makes 4 + 1 >= 5 and picks at random. The random branch stores
    // nothing, so later calls stay random until the list grows. A value below -1 also goes there,
    // since last + 1 would be a negative position.
    const int last = SerialisationHelper::GetLastProTipIndex(world());
    // Every tip shown once (or fewer tips than the stored index after a data change): at random.
    if (last + 1 >= count || last < -1) return data_.AllProTips[eng::Random::Range(0, count)].get();
    const int i = last + 1;
    Log::Info("Gonna read " + std::to_string(i));
    SerialisationHelper::SetLastProTipIndex(world(), i);
    return data_.AllProTips[i].get();
}

// Goes by list position, not by RankIndex. The last rank and an unknown one both give back
// fromRank itself, so a caller sees that there is no step up by comparing the result with its
// argument.
Rank* Database::GetRankAfter(Rank* fromRank) const {
    const auto& ranks = data_.AllRanks;
    auto it = std::find_if(ranks.begin(), ranks.end(), [&](auto& r) { return r.get() == fromRank; });
    if (it == ranks.end()) {
        Log::Error("Requesting the rank after a non existent rank");
        return fromRank;
    }
    if (std::next(it) == ranks.end()) {
        Log::Warning("There is no rank after " + fromRank->RankName);
        return fromRank;
    }
    return std::next(it)->get();
}

InactiveRoomMob* Database::GetRandomMob() const {
    const auto& mobs = data_.AllRoomMobs;
    if (mobs.empty()) return nullptr;
    return mobs[eng::Random::Range(0, static_cast<int>(mobs.size()))].get();
}

Upgrade* Database::GetNextUpgrade(const Upgrade* currentUpgrade) const {
    if (!currentUpgrade) return nullptr;
    // The chain is picked by kind and searched by address, so only the chain's own record is
    // found, not an equal copy. The end of the chain gives null.
    const std::vector<Upgrade*>& chain = data_.Chain(currentUpgrade->Kind());
    auto it = std::find(chain.begin(), chain.end(), currentUpgrade);
    if (it == chain.end() || std::next(it) == chain.end()) return nullptr;
    return *std::next(it);
}

Rank* Database::GetHighestAvailableRank() const {
    std::vector<Rank*> attained = AttainedByIndex(data_.AllRanks);
    if (attained.empty()) {
        Log::Info("only attained 1 rank it must be lowest");
        return FirstRank(data_.AllRanks);
    }
    return attained.front();
}

Rank* Database::GetSecondHighestAvailableRank() const {
    std::vector<Rank*> attained = AttainedByIndex(data_.AllRanks);
    // With ranks 1, 2 and 3 attained this is rank 2; with fewer than two attained it falls back to
    // the first in the list, or null when the list is empty.
    return attained.size() < 2 ? FirstRank(data_.AllRanks) : attained[1];
}

void Database::SetObjectiveComplete(Objective& objective) {
    objective._isComplete = true;
    SerialisationHelper::SetObjectiveComplete(world(), objective);
}

void Database::SetRankComplete(const Rank& rank) {
    const int n = rank.RankIndex;
    // Completing rank n opens rank n + 1, and above 9 neither the store nor the list is touched.
    // For n = 3 the store is told 4 and the flag is set on AllRanks[3].
    if (n > 9) return;
    SerialisationHelper::SetRankAvailable(world(), n + 1);
    // RankIndex n is list position n-1, so the rank after it stands at position n.
    if (n >= 0 && n < static_cast<int>(data_.AllRanks.size())) data_.AllRanks[n]->Attained = true;
}

void Database::SetPerkOwned(Perk& perk) {
    perk.Aquired = true;
    SerialisationHelper::SetPerkOwned(world(), perk);
}

} // namespace tc
