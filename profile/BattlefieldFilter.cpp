/*
 * Turns base numbers from the caller into effective ones by applying perk, potion, rank and
 * difficulty modifiers one after another. Perks are read from Database records, potions through
 * SerialisationHelper, and the rank from a pointer that must be set before scoring or counting
 * Board resources. Fractional factors on integers go through Round, so each such step ends in a
 * whole number before the next begins, and reordering steps can change results. Init supplies the
 * difficulty; until it runs, the multiplier is 1.
 */
#include "profile/BattlefieldFilter.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/Helpers.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "engine/core/Log.h"
#include "profile/Database.h"
#include "profile/SerialisationHelper.h"

namespace tc {
namespace {

// round(x) of the rules: the single-precision product, nearest whole number, halves to even.
int Round(int value, float factor) { return Helpers::RoundToInt(static_cast<float>(value) * factor); }

} // namespace

void BattlefieldFilter::Init() {
    _theDatabase = ObjectBroker::Find<Database>(world());
    const int level = SerialisationHelper::GetParadigmLevel(world());
    // As the engine's single-precision power: the float base raised in double, then narrowed.
    if (level >= 1) paradigmMod = static_cast<float>(std::pow(static_cast<double>(1.2f), level - 1));
}

bool BattlefieldFilter::HasPerk(std::string_view name) {
    // The cached reference may be empty before Init or dead later, so it is looked up once more. A
    // missing Database or perk throws rather than passing for a perk not owned.
    if (!eng::alive(_theDatabase)) _theDatabase = ObjectBroker::Find<Database>(world());
    if (!eng::alive(_theDatabase)) throw std::logic_error("The rules filter has no Database to ask for perks");
    Perk* perk = _theDatabase->GetPerk(name);
    if (!perk) throw std::runtime_error("No perk called " + std::string(name) + " in the game data");
    return perk->Aquired;
}

bool BattlefieldFilter::HasPotion(std::string_view name) {
    return SerialisationHelper::IsPotionActive(world(), name);
}

const Rank& BattlefieldFilter::RunRank() const {
    // Both Score overloads and Board resources reach this check, so they throw wherever the rank
    // is unset.
    if (!battlefieldRank) throw std::logic_error("The rules filter has no rank: the run director sets it");
    return *battlefieldRank;
}

// Skipping the multiplier of 1 also spares large values the conversion to float, which is inexact
// above 16,777,216.
int BattlefieldFilter::D(int value) const { return paradigmMod == 1.0f ? value : Round(value, paradigmMod); }

// ---- resources and score

int BattlefieldFilter::Gold(int amount, ResourceSource source) {
    // The perk is looked up before the source is compared, so a perk missing from the data throws
    // for mob and board gold too.
    if (HasPerk(pTreasurer) && source == ResourceSource::Chest) amount = Round(amount, 1.1f);
    return HasPotion(poInvulnerability) ? 0 : amount;
}

int BattlefieldFilter::CollectedResource(int amount, ResourceSource source) {
    if (HasPerk(pKeenEyed)) amount = Round(amount, 1.1f);
    // The rank's rate multiplies an already rounded amount: 4 with Keen Eyed stays 4, and a rate
    // of 3 makes it 12, where multiplying first would give 13.
    if (source == ResourceSource::Board) amount *= RunRank().CollectionRate;
    if (HasPotion(poLabourers)) amount = Round(amount, 1.5f);
    return HasPotion(poInvulnerability) ? 0 : amount;
}
int BattlefieldFilter::Wood(int amount, ResourceSource source) { return CollectedResource(amount, source); }
int BattlefieldFilter::Stone(int amount, ResourceSource source) { return CollectedResource(amount, source); }

int BattlefieldFilter::Exp(int amount) {
    if (HasPerk(pLearned)) amount = Round(amount, 1.1f);
    // Either potion cancels experience completely, whatever the perk added.
    return HasPotion(poLabourers) || HasPotion(poInvulnerability) ? 0 : amount;
}

int BattlefieldFilter::Score(int amount) {
    amount *= RunRank().ScoreModifier;
    // With a rank modifier of 1 and every bonus held, 100 goes to 115, 144, 180 and then 198.
    if (HasPotion(poSecurity)) amount = Round(amount, 1.15f);
    if (HasPotion(poHeros)) amount = Round(amount, 1.25f);
    if (HasPotion(poHoldfast)) amount = Round(amount, 1.25f);
    if (HasPerk(pHighRoller)) amount = Round(amount, 1.1f);
    return amount;
}

float BattlefieldFilter::Score(float amount) {
    amount *= static_cast<float>(RunRank().ScoreModifier);
    // The walking score takes 1.15 from each of the three potions, and no High Roller.
    for (std::string_view potion : {poSecurity, poHeros, poHoldfast})
        if (HasPotion(potion)) amount = Helpers::RoundHalfToEven(amount * 1.15f);
    // Rounded only if a potion applied; otherwise the product keeps its fraction. All three
    // potions take 100 to 115, 132 and 152.
    return amount;
}

// ---- chances

float BattlefieldFilter::FindChance(float percent) {
    if (HasPerk(pLucky)) percent += 10.0f;
    // Outside portrait the perk's points shrink as well: 20 plus 10 becomes 18, so Lucky is worth
    // 6 there.
    if (!Locator::Portrait) percent *= 0.6f;
    return percent;
}
float BattlefieldFilter::RangedBlockChance() { return HasPerk(pTurtle) ? 0.25f : 0.0f; }
float BattlefieldFilter::DodgeChance() { return HasPerk(pFancyFootwork) ? 0.05f : 0.0f; }
float BattlefieldFilter::CriticalStrikeChance(float percent) {
    if (HasPerk(pNinja)) percent += 5.0f;
    // Bonuses are added as percentage points, not multiplied: 10 becomes 40 with both.
    if (HasPotion(poGamblers)) percent += 25.0f;
    return percent;
}
float BattlefieldFilter::StaffEffectChance(float percent) {
    if (HasPerk(pMage)) percent += 10.0f;
    if (HasPotion(poGamblers)) percent += 25.0f;
    return percent;
}

// ---- progress

float BattlefieldFilter::KillEnergyBonus(float value) { return HasPerk(pTriumphant) ? value * 1.3f : value; }
float BattlefieldFilter::UnlockEnergyBonus(float value) { return HasPerk(pLootLust) ? value * 1.3f : value; }
int BattlefieldFilter::FiveTileEnergyBonus() { return HasPerk(pThriller) ? 20 : 0; }
int BattlefieldFilter::ChainBoostTime() { return HasPerk(pChainmaker) ? 6 : 0; }
int BattlefieldFilter::FoodBonus(int value) { return HasPerk(pEpicure) ? Round(value, 1.5f) : value; }

// ---- combat

int BattlefieldFilter::ThornsDamage(int damage) { return HasPerk(pSpikyArmour) ? Round(damage, 0.1f) : 0; }
int BattlefieldFilter::CriticalDamageModifier() { return HasPerk(pMerciless) ? 3 : 2; }
float BattlefieldFilter::StaffEffectLength(float seconds) { return HasPerk(pEnchanter) ? seconds * 1.5f : seconds; }
float BattlefieldFilter::BossDamageModifier() { return HasPerk(pDragonslayer) ? 1.2f : 1.0f; }
// The potion that adds 25 points to both chances above costs a quarter of the damage here: 20
// becomes 15.
int BattlefieldFilter::WeaponDamage(int damage) { return HasPotion(poGamblers) ? Round(damage, 0.75f) : damage; }
int BattlefieldFilter::ItemDamage(int damage) { return HasPerk(pTinker) ? Round(damage, 1.25f) : damage; }
int BattlefieldFilter::MobHealth(int hitPoints) {
    // The potion comes before the difficulty: 50 becomes 75, then 108 at a multiplier of 1.44.
    if (HasPotion(poHeros)) hitPoints = Round(hitPoints, 1.5f);
    return D(hitPoints);
}
int BattlefieldFilter::MobDamage(int damage) {
    if (HasPotion(poHoldfast)) damage = Round(damage, 1.3f);
    return D(damage);
}
// Applied after MobDamage, so a projectile carries the difficulty twice.
int BattlefieldFilter::ProjectileDamage(int damage) { return HasPotion(poBottledWind) ? 0 : D(damage); }
int BattlefieldFilter::NonProjectileDamage(int damage) {
    // The potion that cancels projectiles raises other hits, 10 to 13. No difficulty step is taken
    // here.
    return HasPotion(poBottledWind) ? Round(damage, 1.3f) : damage;
}

// ---- shields, backpack, locks

int BattlefieldFilter::ShieldsPerMatch(int value) { return HasPotion(poInvulnerability) ? Round(value, 2.0f) : value; }
int BattlefieldFilter::MaxShields(int value) { return HasPotion(poInvulnerability) ? Round(value, 2.0f) : value; }
// Halves go to the even number: a maximum of 5 gives 2, while 7 gives 4.
int BattlefieldFilter::StartShieldModifier(int max) { return HasPerk(pTank) ? Round(max, 0.5f) : 0; }
int BattlefieldFilter::ItemSlots() { return HasPerk(pBigPockets) ? 3 : 2; }
int BattlefieldFilter::ComponentLocks(int locks) {
    if (HasPerk(pLockpicker)) locks -= 1;
    if (HasPotion(poSecurity)) locks += 1;
    // The floor of one lock comes after both changes. One lock with perk and potion goes to 0 and
    // back to 1; a floor applied in between would give 2.
    return locks < 1 ? 1 : locks;
}
bool BattlefieldFilter::ResourcefulUnlocked() { return HasPerk(pResourceful); }
bool BattlefieldFilter::HadMidas() { return HasPotion(poMidas); }
bool BattlefieldFilter::HadPhilanthropic() { return HasPotion(poPhilanthropic); }

// ---- town prices

int BattlefieldFilter::BuildingCost(int cost) { return cost; }
// Discounts round to the nearest whole number, not down: 14 becomes 13 here.
int BattlefieldFilter::BuildingUpgradeCost(int cost) { return HasPerk(pMasterBuilder) ? Round(cost, 0.9f) : cost; }
int BattlefieldFilter::StaffUpgradeCost(int cost) { return HasPerk(pMasterStaffmaker) ? Round(cost, 0.95f) : cost; }
int BattlefieldFilter::WeaponUpgradeCost(int cost) { return HasPerk(pBlacksmith) ? Round(cost, 0.95f) : cost; }
int BattlefieldFilter::ArmourUpgradeCost(int cost) {
    int converted = HasPerk(pMasterArmourer) ? Round(cost, 0.95f) : cost;
    eng::Log::Debug("ConvertedAmount is " + std::to_string(converted));
    return converted;
}
int BattlefieldFilter::ShieldUpgradeCost(int cost) { return HasPerk(pShieldsmith) ? Round(cost, 0.95f) : cost; }

} // namespace tc
