#pragma once
#include <array>
#include <memory>
#include <vector>

#include "data/Objective.h"
#include "data/Rank.h"
#include "data/Records.h"
#include "data/Upgrade.h"

namespace tc {

template <class T>
using RecordList = std::vector<std::unique_ptr<T>>;

// Every definition record of the game, owned here, in the order of the game-data text. Records sit
// behind stable addresses: everything else holds pointers and compares them by identity.
class GameData {
public:
    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    RecordList<Perk> AllPerks;
    RecordList<InactiveRoomMob> AllRoomMobs;
    RecordList<RoomChestLoot> AllChestLoot;
    RecordList<InactiveInventoryItem> AllInventoryItems;
    RecordList<Rank> AllRanks;

    RecordList<WeaponMaterialUpgrade> WeaponMaterialUpgrades;
    RecordList<WeaponTypeUpgrade> WeaponTypeUpgrades;
    RecordList<WeaponSharpnessUpgrade> WeaponSharpnessUpgrades;
    RecordList<ArmourMaterialUpgrade> ArmourMaterialUpgrades;
    RecordList<ArmourTypeUpgrade> ArmourTypeUpgrades;
    RecordList<ArmourHardnessUpgrade> ArmourHardnessUpgrades;
    RecordList<ShieldMaterialUpgrade> ShieldMaterialUpgrades;
    RecordList<ShieldTypeUpgrade> ShieldTypeUpgrades;
    RecordList<ShieldSizeUpgrade> ShieldSizeUpgrades;
    RecordList<RingMaterialUpgrade> RingMaterialUpgrades;
    RecordList<RingSettingUpgrade> RingSettingUpgrades;
    RecordList<RingDecorationUpgrade> RingDecorationUpgrades;

    RecordList<Potion> AllPotions;
    RecordList<BuildingUpgradeLevel> BlacksmithUpgradeLevels;
    RecordList<BuildingUpgradeLevel> JewelerUpgradeLevels;
    RecordList<BuildingUpgradeLevel> ArmourerUpgradeLevels;
    RecordList<BuildingUpgradeLevel> TrainerUpgradeLevels;
    RecordList<BuildingUpgradeLevel> ShieldmakerUpgradeLevels;
    RecordList<BuildingUpgradeLevel> AlchemistUpgradeLevels; // no section: always empty
    RecordList<Protip> AllProTips;
    RecordList<Objective> AllObjectives;

    // The chain of one kind as base pointers, level 1 first.
    const std::vector<Upgrade*>& Chain(UpgradeKind kind) const { return chains_[static_cast<size_t>(kind)]; }
    void AddUpgrade(std::unique_ptr<Upgrade> upgrade);

    Rank* GetRankByName(std::string_view name) const; // no log; the loader's version logs
    InactiveRoomMob* FindMob(std::string_view name) const;
    InactiveInventoryItem* FindItem(std::string_view name) const;
    RoomChestLoot* FindChestLoot(std::string_view name) const;

private:
    std::array<std::vector<Upgrade*>, kUpgradeKindCount> chains_;
};

} // namespace tc
