#include "profile/Equipment.h"

#include "core/Helpers.h"
#include "data/Upgrade.h"
#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "profile/BattlefieldFilter.h"

namespace tc {
namespace {

std::string ReplaceWord(std::string text, std::string_view word, const std::string& with) {
    size_t at = text.find(word);
    if (at != std::string::npos) text.replace(at, word.size(), with);
    return text;
}

} // namespace

const eng::Localization& CurrentLocalization() {
    static const eng::Localization none;
    eng::World* w = eng::World::Current();
    const eng::Localization* loc = w ? w->Service<eng::Localization>() : nullptr;
    return loc ? *loc : none;
}

float BonusFactor(int bonusPercent) { return static_cast<float>(bonusPercent + 100) / 100.0f; }
int BonusRound(int bonusPercent, int value) { return Helpers::RoundToInt(BonusFactor(bonusPercent) * static_cast<float>(value)); }

// ---- Weapon

Weapon Weapon::Create(WeaponMaterialUpgrade* material, WeaponTypeUpgrade* weaponType,
                      WeaponSharpnessUpgrade* weaponSharpness) {
    Weapon w;
    w.Material = material;
    w.WeaponType = weaponType;
    w.Sharpness = weaponSharpness;
    return w;
}
int Weapon::GetMinDamage() const { return BonusRound(Material->bonusPercentDamage, WeaponType->minDamage); }
int Weapon::GetMaxDamage() const { return BonusRound(Material->bonusPercentDamage, WeaponType->maxDamage); }
float Weapon::GetCritChance() const {
    return static_cast<float>(Sharpness->criticalChance * static_cast<double>(BonusFactor(Material->bonusPercentDamage)));
}
std::string Weapon::GetMassagedSharpnessName(const eng::Localization& t) const {
    if (t.CurrentLanguage() != "German") return Sharpness->UpgradeName();
    return Sharpness->UpgradeName() + (WeaponType->UpgradeName() == "Sabre" ? "MaleNoun" : "NeutralNoun");
}
std::string Weapon::GetName(const eng::Localization& t) const {
    std::string s = t.Translate("WEAPON_SHARPNESS WEAPON_MATERIAL WEAPON_TYPE");
    s = ReplaceWord(s, "WEAPON_SHARPNESS", t.Translate(GetMassagedSharpnessName(t)));
    s = ReplaceWord(s, "WEAPON_MATERIAL", t.Translate(Material->UpgradeName()));
    return ReplaceWord(s, "WEAPON_TYPE", t.Translate(WeaponType->UpgradeName()));
}

// ---- Armour

Armour Armour::Create(ArmourMaterialUpgrade* material, ArmourTypeUpgrade* type, ArmourHardnessUpgrade* hardness) {
    Armour a;
    a.ArmourMaterial = material;
    a.ArmourType = type;
    a.ArmourHardness = hardness;
    return a;
}
int Armour::GetDamageReduction() const { return BonusRound(ArmourHardness->bonusPercent, ArmourType->percentReduction); }
float Armour::GetDamageModifier() const { return 1.0f + static_cast<float>(GetDamageReduction()) / -100.0f; }
int Armour::GetCountdownDelay() const {
    return BonusRound(ArmourHardness->bonusPercent, ArmourMaterial->countdownIncrease);
}
float Armour::GetCountdownModifier() const { return static_cast<float>(GetCountdownDelay()) / 100.0f; }
std::string Armour::GetMassagedHardnessName(const eng::Localization& t) const {
    if (t.CurrentLanguage() != "German") return ArmourHardness->UpgradeName();
    const std::string& type = ArmourType->UpgradeName();
    const char* gender = type == "Shirt" ? "NeutralNoun" : type == "Ring Mail" ? "MaleNoun" : "FemaleNoun";
    return ArmourHardness->UpgradeName() + gender;
}
std::string Armour::GetName(const eng::Localization& t) const {
    std::string s = t.Translate("ARMOUR_HARDNESS ARMOUR_MATERIAL ARMOUR_TYPE");
    s = ReplaceWord(s, "ARMOUR_HARDNESS", t.Translate(GetMassagedHardnessName(t)));
    s = ReplaceWord(s, "ARMOUR_MATERIAL", t.Translate(ArmourMaterial->UpgradeName()));
    return ReplaceWord(s, "ARMOUR_TYPE", t.Translate(ArmourType->UpgradeName()));
}

// ---- Ring (the staff)

Ring Ring::Create(RingMaterialUpgrade* material, RingSettingUpgrade* type, RingDecorationUpgrade* decoration) {
    Ring r;
    r.RingMaterial = material;
    r.RingSetting = type;
    r.RingDecoration = decoration;
    return r;
}
int Ring::GetMinDamage() const { return BonusRound(RingSetting->bonusPercent, RingDecoration->minDamage); }
int Ring::GetMaxDamage() const { return BonusRound(RingSetting->bonusPercent, RingDecoration->maxDamage); }
float Ring::GetSkillEffectBonus() const { return RingMaterial->chanceToSpecial * BonusFactor(RingSetting->bonusPercent); }
std::string Ring::GetName(const eng::Localization& t) const {
    std::string s = t.Translate("STAFF_QUALITY STAFF_GEM & STAFF_MATERIAL Staff");
    s = ReplaceWord(s, "STAFF_QUALITY", t.Translate(RingDecoration->UpgradeName()));
    s = ReplaceWord(s, "STAFF_GEM", t.Translate(RingSetting->UpgradeName()));
    return ReplaceWord(s, "STAFF_MATERIAL", t.Translate(RingMaterial->UpgradeName()));
}

// ---- Shield

Shield Shield::Create(ShieldMaterialUpgrade* material, ShieldTypeUpgrade* type, ShieldSizeUpgrade* hardness) {
    Shield s;
    s.ShieldMaterial = material;
    s.ShieldType = type;
    s.ShieldSize = hardness;
    return s;
}
int Shield::GetMaxShields(const eng::Ref<BattlefieldFilter>& filter) const {
    int x = BonusRound(ShieldMaterial->bonusPercent, ShieldSize->maxShields);
    return eng::alive(filter) ? filter->MaxShields(x) : x;
}
int Shield::GetShieldsPerMatch(const eng::Ref<BattlefieldFilter>& filter) const {
    int y = BonusRound(ShieldMaterial->bonusPercent, ShieldType->shieldsPerMatch);
    return eng::alive(filter) ? filter->ShieldsPerMatch(y) : y;
}
std::string Shield::GetName(const eng::Localization& t) const {
    std::string s = t.Translate("SHIELD_SIZE SHIELD_MATERIAL SHIELD_TYPE");
    s = ReplaceWord(s, "SHIELD_SIZE", t.Translate(ShieldSize->UpgradeName()));
    s = ReplaceWord(s, "SHIELD_MATERIAL", t.Translate(ShieldMaterial->UpgradeName()));
    return ReplaceWord(s, "SHIELD_TYPE", t.Translate(ShieldType->UpgradeName()));
}

} // namespace tc
