/*
 * Builds the loaded game-data records on the heap. Each factory takes all the values in one call,
 * moves the strings in and hands sole ownership to the caller through a unique_ptr. Nothing is
 * checked or looked up, so costs, levels and names go in exactly as given. Rank pointers are
 * borrowed: the records keep the raw pointer and never delete it, so the ranks must outlive them.
 */
#include "data/Records.h"

namespace tc {

std::unique_ptr<Perk> Perk::Create(int experienceCost, int goldCost, std::string perkName,
                                   std::string perkDescription, int upgradeLevelRequired) {
    auto p = std::make_unique<Perk>();
    p->ExperienceCost = experienceCost;
    p->GoldCost = goldCost;
    p->PerkName = std::move(perkName);
    p->PerkDescription = std::move(perkDescription);
    p->UpgradeLevelRequired = upgradeLevelRequired;
    // There is no parameter for this: a new perk is always untrained.
    p->Aquired = false;
    return p;
}

// The argument order is not the field order: both descriptions come before the sprite name, and a
// swapped pair of strings still compiles.
std::unique_ptr<Potion> Potion::Create(std::string potionName, std::string positiveDescription,
                                       std::string negativeDescription, std::string spriteName, Rank* rankRequired) {
    auto p = std::make_unique<Potion>();
    p->PotionName = std::move(potionName);
    p->PositiveDescription = std::move(positiveDescription);
    p->NegativeDescription = std::move(negativeDescription);
    p->SpriteName = std::move(spriteName);
    p->RankRequired = rankRequired;
    return p;
}

std::unique_ptr<Protip> Protip::Create(std::string tip, int index) {
    auto p = std::make_unique<Protip>();
    p->Tip = std::move(tip);
    p->Index = index;
    return p;
}

std::unique_ptr<RoomChestLoot> RoomChestLoot::Create(int newILvl, std::string lootName, int goldReward,
                                                     int woodReward, int stoneReward, int scoreReward,
                                                     std::string itemRewardName) {
    auto l = std::make_unique<RoomChestLoot>();
    l->iLvl = newILvl;
    l->LootName = std::move(lootName);
    l->GoldReward = goldReward;
    l->WoodReward = woodReward;
    l->StoneReward = stoneReward;
    l->ScoreReward = scoreReward;
    l->ItemRewardName = std::move(itemRewardName);
    return l;
}

std::unique_ptr<InactiveInventoryItem> InactiveInventoryItem::Create(int itemLevel, std::string itemName,
                                                                     std::string spriteName, ItemEffectList effects) {
    auto i = std::make_unique<InactiveInventoryItem>();
    i->ItemLevel = itemLevel;
    i->ItemName = std::move(itemName);
    i->SpriteName = std::move(spriteName);
    i->effects = std::move(effects);
    return i;
}

// Takes a whole mob by value, so a caller names only the fields that differ and the rest keep
// their defaults, such as 1 for both damage modifiers.
std::unique_ptr<InactiveRoomMob> InactiveRoomMob::Create(InactiveRoomMob fields) {
    return std::make_unique<InactiveRoomMob>(std::move(fields));
}

// Stone comes before gold and wood here, while RoomChestLoot::Create takes gold, wood, stone.
std::unique_ptr<BuildingUpgradeLevel> BuildingUpgradeLevel::Create(int upgradeLevel, int stoneCost, int goldCost,
                                                                   int woodCost, int maxUpgradeLevel,
                                                                   Rank* requiredRank) {
    auto b = std::make_unique<BuildingUpgradeLevel>();
    b->UpgradeLevel = upgradeLevel;
    b->StoneCost = stoneCost;
    b->GoldCost = goldCost;
    b->WoodCost = woodCost;
    b->MaxUpgradeLevel = maxUpgradeLevel;
    b->requiredRank = requiredRank;
    return b;
}

} // namespace tc
