#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/RollChart.h"
#include "data/Records.h"

namespace tc {

// A weight table that keeps the order in which its records were first added; setting a record
// again replaces its weight in place.
template <class T>
class LootTable {
public:
    using Entry = std::pair<T*, int>;
    void Set(T* record, int weight) {
        for (auto& e : entries_)
            if (e.first == record) {
                e.second = weight;
                return;
            }
        entries_.emplace_back(record, weight);
    }
    const std::vector<Entry>& Entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

// One of the ten difficulty steps: its mobs, its loot and its factors on score and resources.
class Rank {
public:
    int RankIndex = 0; // from 1; rank n stands at list position n-1
    std::string RankName;
    int ScoreModifier = 0;  // the portrait or the desktop value, chosen at load
    int CollectionRate = 0; // factor on wood and stone from the board
    int WaveDelay = 0;      // as written; not read by any rule
    int EnemyLevel = 0;     // as written; not read by any rule
    int CorridorReward = 0; // as written; not read by any rule
    std::string SpriteName; // the emblem
    bool Attained = false;
    std::vector<InactiveRoomMob*> RankMobs;
    std::vector<InactiveRoomMob*> RankRareMobs;
    LootTable<InactiveInventoryItem> RankItemLoot;
    LootTable<RoomChestLoot> RankGoldLoot;
    // Built from the two tables by Create.
    RollChart<InactiveInventoryItem*> _itemRollChart;
    RollChart<RoomChestLoot*> _goldRollChart;

    static std::unique_ptr<Rank> Create(int rankIndex, std::string rankName, int scoreModifier, int collectionRate,
                                        int waveDelay, int enemyLevel, int corridorReward,
                                        std::vector<InactiveRoomMob*> rankMobs,
                                        std::vector<InactiveRoomMob*> rareMobs, std::string newSpriteName,
                                        LootTable<InactiveInventoryItem> itemLoot,
                                        LootTable<RoomChestLoot> goldLoot);

    bool IsAtLeast(const Rank& other) const { return RankIndex >= other.RankIndex; }

    // r uniform in 1..100: r <= itemChance an item, else r <= itemChance + goldChance chest loot,
    // else nothing.
    BaseLootItem* RollLoot(int itemChance, int goldChance) const;

    // RankMobs without every entry of the strongest mob (the first met with the strictly highest Level).
    std::vector<InactiveRoomMob*> GetRankMobsSansStrongest() const;
};

} // namespace tc
