#pragma once
#include <memory>
#include <string>

#include "data/ItemEffect.h"

namespace tc {

class Rank;

// A trained skill; the rules filter asks for it by name.
class Perk {
public:
    int ExperienceCost = 0;
    int GoldCost = 0; // 0 for every perk of the game data
    std::string PerkName;
    std::string PerkDescription; // a term
    int UpgradeLevelRequired = 0; // trainer level from which it is offered
    bool Aquired = false;          // the only field that changes after the load
    static std::unique_ptr<Perk> Create(int experienceCost, int goldCost, std::string perkName,
                                        std::string perkDescription, int upgradeLevelRequired);
};

// A rule changer switched on at the alchemist.
class Potion {
public:
    std::string PotionName;
    Rank* RankRequired = nullptr; // never null for loaded data: an unknown rank fails the load
    std::string SpriteName;
    std::string PositiveDescription; // terms
    std::string NegativeDescription;
    static std::unique_ptr<Potion> Create(std::string potionName, std::string positiveDescription,
                                          std::string negativeDescription, std::string spriteName,
                                          Rank* rankRequired);
};

class Protip {
public:
    std::string Tip; // a term
    int Index = 0;   // as written; tips are taken in load order
    static std::unique_ptr<Protip> Create(std::string tip, int index);
};

enum class LootKind { ChestLoot, InventoryItem };

// What a rank's loot roll hands back: chest contents or a backpack item.
class BaseLootItem {
public:
    virtual ~BaseLootItem() = default;
    virtual LootKind Kind() const = 0;
};

class RoomChestLoot : public BaseLootItem {
public:
    int iLvl = 0; // as written; not read by any rule
    std::string LootName;
    int GoldReward = 0;
    int WoodReward = 0;
    int StoneReward = 0;
    int ScoreReward = 0;
    std::string ItemRewardName; // as written; not read by any rule
    LootKind Kind() const override { return LootKind::ChestLoot; }
    static std::unique_ptr<RoomChestLoot> Create(int newILvl, std::string lootName, int goldReward,
                                                 int woodReward, int stoneReward, int scoreReward,
                                                 std::string itemRewardName);
};

class InactiveInventoryItem : public BaseLootItem {
public:
    int ItemLevel = 0;
    std::string ItemName;
    std::string SpriteName;
    ItemEffectList effects;
    LootKind Kind() const override { return LootKind::InventoryItem; }
    static std::unique_ptr<InactiveInventoryItem> Create(int itemLevel, std::string itemName, std::string spriteName,
                                                         ItemEffectList effects);
};

// The definition of a monster.
class InactiveRoomMob {
public:
    std::string MobName;
    int Level = 0; // strength; a rank's strongest mob has the highest
    std::string SpriteName;
    std::string DeadSprite;
    bool IsRanged = false;
    int HitPoints = 0;
    float TimeBetweenAttacks = 0;
    int MinDamage = 0;
    int MaxDamage = 0;
    float PhysicalModifier = 1; // factor on sword damage taken
    float MagicalModifier = 1;  // factor on staff damage taken
    bool Floating = false;      // as written; not read by any rule
    int ExpReward = 0;
    bool IsBoss = false;
    // Made from its fields by name: `Create({.MobName = "Rat", .Level = 1, .HitPoints = 10})`.
    static std::unique_ptr<InactiveRoomMob> Create(InactiveRoomMob fields);
};

// One level of a town building; a building's list holds level n at position n-1.
class BuildingUpgradeLevel {
public:
    int UpgradeLevel = 0;
    int StoneCost = 0;
    int GoldCost = 0;
    int WoodCost = 0;
    int MaxUpgradeLevel = 0; // highest equipment part level the shop sells at this level
    Rank* requiredRank = nullptr;
    static std::unique_ptr<BuildingUpgradeLevel> Create(int upgradeLevel, int stoneCost, int goldCost, int woodCost,
                                                        int maxUpgradeLevel, Rank* requiredRank);
};

} // namespace tc
