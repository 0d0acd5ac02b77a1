#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tc {

class Database;
class Rank;

// Where a resource payment comes from.
enum class ResourceSource { Chest = 0, Mob = 1, Board = 2 };

// The one place where perks, potions, the run's rank and the difficulty level change the game's
// numbers: every reward, chance, damage, cost and limit passes through one of these operations.
// Perks and potions are asked afresh on every call, so a purchase in town counts at once. A perk
// name the game data lacks is logged by the Database and the operation throws.
class BattlefieldFilter : public eng::Component {
public:
    Rank* battlefieldRank = nullptr; // set by the run director; the town leaves it unset
    eng::Ref<Database> _theDatabase;
    float paradigmMod = 1; // the difficulty multiplier

    static constexpr std::string_view pLearned = "Learned";
    static constexpr std::string_view pLucky = "Lucky";
    static constexpr std::string_view pTriumphant = "Triumphant";
    static constexpr std::string_view pTreasurer = "Treasurer";
    static constexpr std::string_view pTurtle = "Turtle";
    static constexpr std::string_view pSpikyArmour = "Spiky Armor";
    static constexpr std::string_view pKeenEyed = "Keen Eyed";
    static constexpr std::string_view pNinja = "Ninja";
    static constexpr std::string_view pMasterBuilder = "Master Builder";
    static constexpr std::string_view pThriller = "Thriller";
    static constexpr std::string_view pLootLust = "Loot Lust";
    static constexpr std::string_view pMage = "Mage";
    static constexpr std::string_view pEpicure = "Epicure";
    static constexpr std::string_view pMerciless = "Merciless";
    static constexpr std::string_view pMasterStaffmaker = "Staffmaker";
    static constexpr std::string_view pBlacksmith = "Blacksmith";
    static constexpr std::string_view pFancyFootwork = "Fancy Footwork";
    static constexpr std::string_view pBigPockets = "Big Pockets";
    static constexpr std::string_view pLockpicker = "Lockpicker";
    static constexpr std::string_view pEnchanter = "Enchanter";
    static constexpr std::string_view pMasterArmourer = "Armourer";
    static constexpr std::string_view pTinker = "Tinker";
    static constexpr std::string_view pTank = "Tank";
    static constexpr std::string_view pShieldsmith = "Shieldsmith";
    static constexpr std::string_view pDragonslayer = "Dragonslayer";
    static constexpr std::string_view pHighRoller = "High Roller";
    static constexpr std::string_view pResourceful = "Resourceful";
    static constexpr std::string_view pChainmaker = "Chainmaker";
    static constexpr std::string_view poLabourers = "Peasant's Tonic";
    static constexpr std::string_view poGamblers = "Gambler's Brew";
    static constexpr std::string_view poSecurity = "Flask of Security";
    static constexpr std::string_view poMidas = "Potion of Midas";
    static constexpr std::string_view poBottledWind = "Bottled Wind";
    static constexpr std::string_view poHeros = "Hero's Elixir";
    static constexpr std::string_view poPhilanthropic = "Philanthropic Brew";
    static constexpr std::string_view poInvulnerability = "Potion of Invulnerability";
    static constexpr std::string_view poHoldfast = "Potion of Holdfast";

    void Start() override { Init(); }
    // Takes the game data from the scene and the difficulty from the store; may run again.
    void Init();

    // ---- resources and score
    int Gold(int amount, ResourceSource source);
    int Wood(int amount, ResourceSource source);
    int Stone(int amount, ResourceSource source);
    int Exp(int amount);
    int Score(int amount);
    float Score(float amount); // the walking score
    // ---- chances (percent unless said)
    float FindChance(float percent);
    float RangedBlockChance(); // fraction of 1
    float DodgeChance();       // fraction of 1
    float CriticalStrikeChance(float percent);
    float StaffEffectChance(float percent);
    // ---- progress
    float KillEnergyBonus(float value);
    float UnlockEnergyBonus(float value);
    int FiveTileEnergyBonus();
    int ChainBoostTime();
    int FoodBonus(int value);
    // ---- combat
    int ThornsDamage(int damage);
    int CriticalDamageModifier();
    float StaffEffectLength(float seconds);
    float BossDamageModifier();
    int WeaponDamage(int damage);
    int ItemDamage(int damage);
    int MobHealth(int hitPoints);
    int MobDamage(int damage);
    int ProjectileDamage(int damage);
    int NonProjectileDamage(int damage);
    // ---- shields, backpack, locks
    int ShieldsPerMatch(int value);
    int MaxShields(int value);
    int StartShieldModifier(int max);
    int ItemSlots();
    int ComponentLocks(int locks);
    bool ResourcefulUnlocked();
    bool HadMidas();
    bool HadPhilanthropic();
    // ---- town prices
    int BuildingCost(int cost);
    int BuildingUpgradeCost(int cost);
    int StaffUpgradeCost(int cost);
    int WeaponUpgradeCost(int cost);
    int ArmourUpgradeCost(int cost);
    int ShieldUpgradeCost(int cost);

private:
    bool HasPerk(std::string_view name);
    bool HasPotion(std::string_view name);
    int CollectedResource(int amount, ResourceSource source);
    // The difficulty step: x paradigmMod and rounded, unless the multiplier is exactly 1.
    int D(int value) const;
    const Rank& RunRank() const;
};

} // namespace tc
