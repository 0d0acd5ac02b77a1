/*
 * Computes the fighting values and display names of the hero's weapon, armour, staff and shield.
 * In each piece one part's bonus percentage scales a base value of another part through
 * BonusFactor, mostly rounded by BonusRound. Nothing is cached, so replacing a part shows in the
 * next call. The getters follow the part pointers without a check, so all three must be set before
 * a piece is asked for values or its name. Names come from FillName, which puts translated terms
 * into a translated pattern.
 */
#include "profile/Equipment.h"

#include <initializer_list>

#include "core/Helpers.h"
#include "data/Upgrade.h"
#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "profile/BattlefieldFilter.h"

namespace tc {
namespace {

std::string ReplaceWord(std::string text, std::string_view word, const std::string& with) {
    // Only the first occurrence is replaced, and a pattern that lacks the word is left as it is.
    size_t at = text.find(word);
    if (at != std::string::npos) text.replace(at, word.size(), with);
    return text;
}

struct NamePart {
    std::string_view word;
    std::string term;
};

// The translated pattern, each placeholder word in turn replaced by its part's translated term.
std::string FillName(const eng::Localization& t, std::string_view pattern, std::initializer_list<NamePart> parts) {
    // The pattern itself is translated first, so a language can put the placeholders in its own
    // order. Each replacement searches the text filled so far, so a translated term must not
    // contain a placeholder that comes later in the list.
    std::string s = t.Translate(pattern);
    for (const NamePart& p : parts) s = ReplaceWord(s, p.word, t.Translate(p.term));
    return s;
}

} // namespace

float BonusFactor(int bonusPercent) { return static_cast<float>(bonusPercent + 100) / 100.0f; }
// A bonus of 25 on a value of 10 gives 1.25 x 10 = 12.5, which rounds to 12; on 14 it gives 17.5,
// which rounds to 18.
int BonusRound(int bonusPercent, int value) { return Helpers::RoundToInt(BonusFactor(bonusPercent) * static_cast<float>(value)); }

// ---- Weapon

Weapon Weapon::Create(WeaponMaterialUpgrade* material, WeaponTypeUpgrade* weaponType,
                      WeaponSharpnessUpgrade* weaponSharpness) {
    // Aggregate initialisation fills the fields in declaration order, so reordering them in the
    // class would change which argument lands where.
    return Weapon{material, weaponType, weaponSharpness};
}
int Weapon::GetMinDamage() const { return BonusRound(Material->bonusPercentDamage, WeaponType->minDamage); }
int Weapon::GetMaxDamage() const { return BonusRound(Material->bonusPercentDamage, WeaponType->maxDamage); }
float Weapon::GetCritChance() const {
    // The product is taken in double and narrowed to float at the end. Unlike damage it is not
    // rounded: a chance of 10 with a bonus of 50 gives 15.
    return static_cast<float>(Sharpness->criticalChance * static_cast<double>(BonusFactor(Material->bonusPercentDamage)));
}
std::string Weapon::GetMassagedSharpnessName(const eng::Localization& t) const {
    if (t.CurrentLanguage() != "German") return Sharpness->UpgradeName();
    // The suffix is added to the term before translation, so that FillName looks up a separate
    // entry for the gendered adjective. A Sabre takes the male form, other weapon types the
    // neutral one.
    return Sharpness->UpgradeName() + (WeaponType->UpgradeName() == "Sabre" ? "MaleNoun" : "NeutralNoun");
}
std::string Weapon::GetName(const eng::Localization& t) const {
    return FillName(t, "WEAPON_SHARPNESS WEAPON_MATERIAL WEAPON_TYPE",
                    {{"WEAPON_SHARPNESS", GetMassagedSharpnessName(t)},
                     {"WEAPON_MATERIAL", Material->UpgradeName()},
                     {"WEAPON_TYPE", WeaponType->UpgradeName()}});
}

// ---- Armour

Armour Armour::Create(ArmourMaterialUpgrade* material, ArmourTypeUpgrade* type, ArmourHardnessUpgrade* hardness) {
    return Armour{material, type, hardness};
}
int Armour::GetDamageReduction() const { return BonusRound(ArmourHardness->bonusPercent, ArmourType->percentReduction); }
// A reduction of 30 gives 1 + 30 / -100 = 0.7, so 70 percent of the damage gets through; 100 gives
// 0.
float Armour::GetDamageModifier() const { return 1.0f + static_cast<float>(GetDamageReduction()) / -100.0f; }
int Armour::GetCountdownDelay() const {
    // The hardness bonus scales the delay as well as the reduction, so changing the hardness moves
    // both values.
    return BonusRound(ArmourHardness->bonusPercent, ArmourMaterial->countdownIncrease);
}
float Armour::GetCountdownModifier() const { return static_cast<float>(GetCountdownDelay()) / 100.0f; }
std::string Armour::GetMassagedHardnessName(const eng::Localization& t) const {
    if (t.CurrentLanguage() != "German") return ArmourHardness->UpgradeName();
    const std::string& type = ArmourType->UpgradeName();
    // Shirt is neutral, Ring Mail male, and the remaining armour types are female; a new type gets
    // the female form unless it is added here.
    const char* gender = type == "Shirt" ? "NeutralNoun" : type == "Ring Mail" ? "MaleNoun" : "FemaleNoun";
    return ArmourHardness->UpgradeName() + gender;
}
std::string Armour::GetName(const eng::Localization& t) const {
    return FillName(t, "ARMOUR_HARDNESS ARMOUR_MATERIAL ARMOUR_TYPE",
                    {{"ARMOUR_HARDNESS", GetMassagedHardnessName(t)},
                     {"ARMOUR_MATERIAL", ArmourMaterial->UpgradeName()},
                     {"ARMOUR_TYPE", ArmourType->UpgradeName()}});
}

// ---- Ring (the staff)

Ring Ring::Create(RingMaterialUpgrade* material, RingSettingUpgrade* type, RingDecorationUpgrade* decoration) {
    return Ring{material, type, decoration};
}
int Ring::GetMinDamage() const { return BonusRound(RingSetting->bonusPercent, RingDecoration->minDamage); }
int Ring::GetMaxDamage() const { return BonusRound(RingSetting->bonusPercent, RingDecoration->maxDamage); }
// Stays a fraction: a chance of 5 with a setting bonus of 10 gives about 5.5, where BonusRound
// would give a whole number.
float Ring::GetSkillEffectBonus() const { return RingMaterial->chanceToSpecial * BonusFactor(RingSetting->bonusPercent); }
std::string Ring::GetName(const eng::Localization& t) const {
    // The ampersand and the word Staff are not placeholders; they stay as the translated pattern
    // has them.
    return FillName(t, "STAFF_QUALITY STAFF_GEM & STAFF_MATERIAL Staff",
                    {{"STAFF_QUALITY", RingDecoration->UpgradeName()},
                     {"STAFF_GEM", RingSetting->UpgradeName()},
                     {"STAFF_MATERIAL", RingMaterial->UpgradeName()}});
}

// ---- Shield

Shield Shield::Create(ShieldMaterialUpgrade* material, ShieldTypeUpgrade* type, ShieldSizeUpgrade* hardness) {
    return Shield{material, type, hardness};
}
int Shield::GetMaxShields(const eng::Ref<BattlefieldFilter>& filter) const {
    int x = BonusRound(ShieldMaterial->bonusPercent, ShieldSize->maxShields);
    // The filter receives the value after the bonus and rounding, and its answer is returned as it
    // is. The alive check covers both an absent filter and one already destroyed.
    return eng::alive(filter) ? filter->MaxShields(x) : x;
}
int Shield::GetShieldsPerMatch(const eng::Ref<BattlefieldFilter>& filter) const {
    int y = BonusRound(ShieldMaterial->bonusPercent, ShieldType->shieldsPerMatch);
    return eng::alive(filter) ? filter->ShieldsPerMatch(y) : y;
}
std::string Shield::GetName(const eng::Localization& t) const {
    return FillName(t, "SHIELD_SIZE SHIELD_MATERIAL SHIELD_TYPE",
                    {{"SHIELD_SIZE", ShieldSize->UpgradeName()},
                     {"SHIELD_MATERIAL", ShieldMaterial->UpgradeName()},
                     {"SHIELD_TYPE", ShieldType->UpgradeName()}});
}

} // namespace tc
