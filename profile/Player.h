#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Event.h"
#include "core/Types.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "profile/Equipment.h"

namespace tc {

class BattlefieldFilter;
class Database;
class InactiveInventoryItem;
class Perk;
class Upgrade;

// The values of a profile string, before they are matched to the game data.
struct ProfileRecord {
    // Part levels, counted from 1, in the order of Player::PartKeys().
    int levels[12] = {};
    int Gold = 0;
    int Wood = 0;  // stored under "Stone"
    int Stone = 0; // stored under "Wood"
    int Exp = 0;
    float FindChance = 0;
};

// The one player's profile: four pieces of equipment, four currencies, the find chance and the
// backpack carried into the next run. Saved as one string under "Player".
class Player : public eng::Component {
public:
    ::tc::Weapon Weapon;
    ::tc::Armour Armour;
    ::tc::Ring Ring; // the staff
    ::tc::Shield Shield;
    int Gold = 0;
    int CurrentWood = 0;
    int CurrentStone = 0;
    int Experience = 0;
    int CurrentHitPoints = 100;
    int TotalHitPoints = 100;
    // The backpack carried into the next run. Stored beside the profile string, not in it, so
    // that what a run leaves in the backpack outlasts a restart of the game.
    std::vector<InactiveInventoryItem*> CurrentInventory;
    float FindChance = 15;                                // percent
    Event<> statsUpdated;

    static constexpr std::string_view sVersion = "Version";
    static constexpr std::string_view sWeaponType = "WeaponType";
    static constexpr std::string_view sWeaponMaterial = "WeaponMaterial";
    static constexpr std::string_view sWeaponSharpness = "WeaponSharpness";
    static constexpr std::string_view sArmourType = "ArmourType";
    static constexpr std::string_view sArmourMaterial = "ArmourMaterial";
    static constexpr std::string_view sArmourHardness = "ArmourHardness";
    static constexpr std::string_view sRingDecoration = "RingDecoration";
    static constexpr std::string_view sRingMaterial = "RingMaterial";
    static constexpr std::string_view sRingSetting = "RingSetting";
    static constexpr std::string_view sShieldType = "ShieldType";
    static constexpr std::string_view sShieldMaterial = "ShieldMaterial";
    static constexpr std::string_view sShieldSize = "ShieldSize";
    static constexpr std::string_view sGold = "Gold";
    // Crossed on purpose: stored profiles hold the wood count under "Stone" and the stone count
    // under "Wood", and both directions go through these two names.
    static constexpr std::string_view sWood = "Stone";
    static constexpr std::string_view sStone = "Wood";
    static constexpr std::string_view sExp = "Exp";
    static constexpr std::string_view sFindChance = "FindChance";

    // The twelve part keys in the order of the profile string.
    static const std::vector<std::string_view>& PartKeys();

    void Start() override;

    // A fresh profile: the first part of every chain, no money, find chance 15. Once only.
    void Init();
    std::string Serialize() const;
    // Stores the profile string under "Player" and the carried backpack beside it.
    void Save() const;
    // The stored backpack read against the game data; a name it does not hold is logged and
    // left out, the others kept.
    void LoadCarriedItems(const Database& db);

    // Reads a profile string; false with what was wrong (a key missing or twice, a piece without
    // "=", a number that does not read).
    static bool ParseProfile(std::string_view text, ProfileRecord& out, std::string& error);
    // A new player made from the template and filled from the string; null with `error` set when
    // the string cannot be read or names a level outside its chain (nothing is made then).
    static Player* Deserialize(eng::World& world, std::string_view text, const eng::Template& playerTemplate,
                               std::string& error);
    // Start-up: the stored profile, or a fresh one saved at once. A stored string that cannot be
    // read is kept under "Player.unreadable" and play starts with a fresh profile.
    static Player* LoadOrCreate(eng::World& world, const eng::Template& playerTemplate);

    void RemoveMoney(int gold, int wood, int stone, int exp);
    // Throws std::out_of_range naming "resourceType" for a value outside ResourceType.
    void AddResource(ResourceType resourceType, int amount);
    bool CanAfford(const Perk& perk) const;
    bool CanAffordUpgrade(const Upgrade* upgrade) const;

    int RollWeaponDamage(BattlefieldFilter& filter) const;
    int RollStaffDamage(BattlefieldFilter& filter) const;
    bool RollCriticalHit(BattlefieldFilter& filter) const;
    AttackSpecialEffect RollSpecialEffect(BattlefieldFilter& filter) const;

    virtual void FireUpdate();

private:
    // Puts the parts and currencies of `r` in place; false when a level is outside its chain.
    bool Apply(const ProfileRecord& r, const Database& db, std::string& error);
    bool loaded = false;
};

} // namespace tc
