#pragma once
#include <string>

#include "data/GameData.h"
#include "data/GameDataLoader.h"
#include "engine/core/Component.h"

namespace tc {

// Holds every definition record for the life of the process. Made at start-up from a template
// that names the game-data file; it loads at once and survives every scene change.
class Database : public eng::Component {
public:
    std::string sourceFile; // path of the game-data text
    bool loaded = false;    // set before the first load begins: a failed load is never retried

    void Awake() override;

    // Logs the two culture lines every time; loads once. A broken file leaves LoadError() set
    // (and the records read before the fault); start-up refuses to go on.
    void LoadAll();
    const std::string& LoadError() const { return loadError_; }

    GameData& Data() { return data_; }
    const GameData& Data() const { return data_; }

    const RecordList<Perk>& AllPerks() const { return data_.AllPerks; }
    const RecordList<InactiveRoomMob>& AllRoomMobs() const { return data_.AllRoomMobs; }
    const RecordList<RoomChestLoot>& AllChestLoot() const { return data_.AllChestLoot; }
    const RecordList<InactiveInventoryItem>& AllInventoryItems() const { return data_.AllInventoryItems; }
    const RecordList<Rank>& AllRanks() const { return data_.AllRanks; }
    const RecordList<WeaponMaterialUpgrade>& WeaponMaterialUpgrades() const { return data_.WeaponMaterialUpgrades; }
    const RecordList<WeaponTypeUpgrade>& WeaponTypeUpgrades() const { return data_.WeaponTypeUpgrades; }
    const RecordList<WeaponSharpnessUpgrade>& WeaponSharpnessUpgrades() const { return data_.WeaponSharpnessUpgrades; }
    const RecordList<ArmourMaterialUpgrade>& ArmourMaterialUpgrades() const { return data_.ArmourMaterialUpgrades; }
    const RecordList<ArmourTypeUpgrade>& ArmourTypeUpgrades() const { return data_.ArmourTypeUpgrades; }
    const RecordList<ArmourHardnessUpgrade>& ArmourHardnessUpgrades() const { return data_.ArmourHardnessUpgrades; }
    const RecordList<ShieldMaterialUpgrade>& ShieldMaterialUpgrades() const { return data_.ShieldMaterialUpgrades; }
    const RecordList<ShieldTypeUpgrade>& ShieldTypeUpgrades() const { return data_.ShieldTypeUpgrades; }
    const RecordList<ShieldSizeUpgrade>& ShieldSizeUpgrades() const { return data_.ShieldSizeUpgrades; }
    const RecordList<RingMaterialUpgrade>& RingMaterialUpgrades() const { return data_.RingMaterialUpgrades; }
    const RecordList<RingSettingUpgrade>& RingSettingUpgrades() const { return data_.RingSettingUpgrades; }
    const RecordList<RingDecorationUpgrade>& RingDecorationUpgrades() const { return data_.RingDecorationUpgrades; }
    const RecordList<Potion>& AllPotions() const { return data_.AllPotions; }
    const RecordList<BuildingUpgradeLevel>& BlacksmithUpgradeLevels() const { return data_.BlacksmithUpgradeLevels; }
    const RecordList<BuildingUpgradeLevel>& JewelerUpgradeLevels() const { return data_.JewelerUpgradeLevels; }
    const RecordList<BuildingUpgradeLevel>& ArmourerUpgradeLevels() const { return data_.ArmourerUpgradeLevels; }
    const RecordList<BuildingUpgradeLevel>& TrainerUpgradeLevels() const { return data_.TrainerUpgradeLevels; }
    const RecordList<BuildingUpgradeLevel>& ShieldmakerUpgradeLevels() const { return data_.ShieldmakerUpgradeLevels; }
    const RecordList<BuildingUpgradeLevel>& AlchemistUpgradeLevels() const { return data_.AlchemistUpgradeLevels; }
    const RecordList<Protip>& AllProTips() const { return data_.AllProTips; }
    const RecordList<Objective>& AllObjectives() const { return data_.AllObjectives; }
    const std::vector<Upgrade*>& Chain(UpgradeKind kind) const { return data_.Chain(kind); }

    // The first rank of that name; logs "Could not find rank with name <name>" and returns null.
    Rank* GetRankByName(std::string_view name) const;

    // ---- saved progress and the queries the game uses (DatabaseQueries.cpp)
    // The merges of the stored progress into the freshly loaded records, in this order.
    void AugmentObjectives();
    void AugmentRanks();
    void AugmentPerks();
    // The first record of that name; an unknown name logs an error and gives null.
    Perk* GetPerk(std::string_view perkName) const;
    Potion* GetPotion(std::string_view potionName) const;
    // Each tip once in load order, then at random; null when there are none.
    Protip* GetProTip() const;
    // The next rank in load order; the last rank, or one not loaded, gives `fromRank` back.
    Rank* GetRankAfter(Rank* fromRank) const;
    InactiveRoomMob* GetRandomMob() const;
    // The next part of the same chain; null at the end of it or for nothing.
    Upgrade* GetNextUpgrade(const Upgrade* currentUpgrade) const;
    template <class T>
    T* GetNextUpgrade(const T* currentUpgrade) const {
        return static_cast<T*>(GetNextUpgrade(static_cast<const Upgrade*>(currentUpgrade)));
    }
    Rank* GetHighestAvailableRank() const;
    Rank* GetSecondHighestAvailableRank() const;
    // Record and stored list change together; the store is not flushed.
    void SetObjectiveComplete(Objective& objective);
    void SetRankComplete(const Rank& rank);
    void SetPerkOwned(Perk& perk);

    // The shipped game-data file.
    static std::string DefaultSourceFile();

private:
    GameData data_;
    std::string loadError_;
};

} // namespace tc
