/*
 * Builds ranks and answers the random and filtered queries on their loot and mobs. Create fills
 * the tables first and derives the roll charts from them, and RollLoot draws only from those
 * charts. Mobs and loot records are held as plain pointers, so their owner must outlive the rank.
 */
#include "data/Rank.h"

#include "engine/core/Random.h"

namespace tc {

std::unique_ptr<Rank> Rank::Create(int rankIndex, std::string rankName, int scoreModifier, int collectionRate,
                                   int waveDelay, int enemyLevel, int corridorReward,
                                   std::vector<InactiveRoomMob*> rankMobs, std::vector<InactiveRoomMob*> rareMobs,
                                   std::string newSpriteName, LootTable<InactiveInventoryItem> itemLoot,
                                   LootTable<RoomChestLoot> goldLoot) {
    auto r = std::make_unique<Rank>();
    r->RankIndex = rankIndex;
    r->RankName = std::move(rankName);
    r->ScoreModifier = scoreModifier;
    r->CollectionRate = collectionRate;
    r->WaveDelay = waveDelay;
    r->EnemyLevel = enemyLevel;
    r->CorridorReward = corridorReward;
    r->RankMobs = std::move(rankMobs);
    r->RankRareMobs = std::move(rareMobs);
    r->SpriteName = std::move(newSpriteName);
    r->RankItemLoot = std::move(itemLoot);
    r->RankGoldLoot = std::move(goldLoot);
    r->Attained = false;
    // Reads the rank's own tables because the parameters have been moved from. A later change to a
    // table does not reach its chart.
    r->_itemRollChart = Helpers::GenerateRollChart(r->RankItemLoot.Entries());
    r->_goldRollChart = Helpers::GenerateRollChart(r->RankGoldLoot.Entries());
    return r;
}

BaseLootItem* Rank::RollLoot(int itemChance, int goldChance) const {
    // The upper bound is exclusive. With chances 20 and 30, rolls 1 to 20 give an item, 21 to 50
    // chest loot, and 51 to 100 null.
    int r = eng::Random::Range(1, 101);
    if (r <= itemChance) return Helpers::RollValueByChart(_itemRollChart);
    if (r <= itemChance + goldChance) return Helpers::RollValueByChart(_goldRollChart);
    return nullptr;
}

std::vector<InactiveRoomMob*> Rank::GetRankMobsSansStrongest() const {
    InactiveRoomMob* strongest = nullptr;
    // The strict comparison keeps the first mob on a tie: of levels 3, 5, 5 the first 5 is dropped
    // and the other stays if it is a different mob.
    for (InactiveRoomMob* m : RankMobs)
        if (!strongest || m->Level > strongest->Level) strongest = m;
    std::vector<InactiveRoomMob*> out;
    for (InactiveRoomMob* m : RankMobs)
        if (m != strongest) out.push_back(m);
    return out;
}

} // namespace tc
