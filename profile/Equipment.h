#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace eng {
class Localization;
}

namespace tc {

class BattlefieldFilter;
class WeaponMaterialUpgrade;
class WeaponTypeUpgrade;
class WeaponSharpnessUpgrade;
class ArmourMaterialUpgrade;
class ArmourTypeUpgrade;
class ArmourHardnessUpgrade;
class RingMaterialUpgrade;
class RingSettingUpgrade;
class RingDecorationUpgrade;
class ShieldMaterialUpgrade;
class ShieldTypeUpgrade;
class ShieldSizeUpgrade;

// round(f(b) x value): f(b) = (b + 100) / 100 in single precision, the single-precision product
// rounded to the nearest whole number, halves to even.
int BonusRound(int bonusPercent, int value);
float BonusFactor(int bonusPercent);

// The four pieces the hero carries. Each holds three parts, which are the Database's own
// upgrade records (never copies); a shop replaces a part in place.
class Weapon {
public:
    WeaponMaterialUpgrade* Material = nullptr;
    WeaponTypeUpgrade* WeaponType = nullptr;
    WeaponSharpnessUpgrade* Sharpness = nullptr;

    static Weapon Create(WeaponMaterialUpgrade* material, WeaponTypeUpgrade* weaponType,
                         WeaponSharpnessUpgrade* weaponSharpness);
    int GetMinDamage() const;
    int GetMaxDamage() const;
    float GetCritChance() const; // percent
    std::string GetName(const eng::Localization& loc) const;
    // The term of the sharpness; in German it agrees with the weapon's gender.
    std::string GetMassagedSharpnessName(const eng::Localization& loc) const;
};

class Armour {
public:
    ArmourMaterialUpgrade* ArmourMaterial = nullptr;
    ArmourTypeUpgrade* ArmourType = nullptr;
    ArmourHardnessUpgrade* ArmourHardness = nullptr;

    static Armour Create(ArmourMaterialUpgrade* material, ArmourTypeUpgrade* type, ArmourHardnessUpgrade* hardness);
    int GetDamageReduction() const; // percent
    float GetDamageModifier() const; // the factor on damage the hero takes
    int GetCountdownDelay() const;   // percent
    float GetCountdownModifier() const; // the share added to a mob's time between attacks
    std::string GetName(const eng::Localization& loc) const;
    std::string GetMassagedHardnessName(const eng::Localization& loc) const;
};

// The hero's staff.
class Ring {
public:
    RingMaterialUpgrade* RingMaterial = nullptr;
    RingSettingUpgrade* RingSetting = nullptr;
    RingDecorationUpgrade* RingDecoration = nullptr;

    static Ring Create(RingMaterialUpgrade* material, RingSettingUpgrade* type, RingDecorationUpgrade* decoration);
    int GetMinDamage() const;
    int GetMaxDamage() const;
    float GetSkillEffectBonus() const; // percent
    std::string GetName(const eng::Localization& loc) const;
};

class Shield {
public:
    ShieldMaterialUpgrade* ShieldMaterial = nullptr;
    ShieldTypeUpgrade* ShieldType = nullptr;
    ShieldSizeUpgrade* ShieldSize = nullptr;

    static Shield Create(ShieldMaterialUpgrade* material, ShieldTypeUpgrade* type, ShieldSizeUpgrade* hardness);
    // Through the filter when one is given and still alive.
    int GetMaxShields(const eng::Ref<BattlefieldFilter>& filter) const;
    int GetShieldsPerMatch(const eng::Ref<BattlefieldFilter>& filter) const;
    std::string GetName(const eng::Localization& loc) const;
};

} // namespace tc
