/*
 * Maps part kinds to the shop piece they belong to and builds the twelve concrete upgrades. The
 * constructors are protected, so other code gets its parts from the static Create functions. Each
 * of these runs the shared constructor through TC_MAKE, then fills in the stats of its own kind
 * and returns sole ownership. Values are stored as passed, with no range check.
 */
#include "data/Upgrade.h"

namespace tc {

EquipmentPiece PieceOf(UpgradeKind kind) {
    // There is no default case, so a compiler with switch warnings on points here when a kind is
    // added.
    switch (kind) {
    case UpgradeKind::WeaponMaterial:
    case UpgradeKind::WeaponSharpness:
    case UpgradeKind::WeaponType: return EquipmentPiece::Weapon;
    case UpgradeKind::ArmourMaterial:
    case UpgradeKind::ArmourHardness:
    case UpgradeKind::ArmourType: return EquipmentPiece::Armour;
    case UpgradeKind::ShieldMaterial:
    case UpgradeKind::ShieldSize:
    case UpgradeKind::ShieldType: return EquipmentPiece::Shield;
    // The three Ring kinds are parts of the staff; there is no ring piece.
    case UpgradeKind::RingMaterial:
    case UpgradeKind::RingDecoration:
    case UpgradeKind::RingSetting: return EquipmentPiece::Staff;
    }
    return EquipmentPiece::Weapon; // unreachable: the switch names every kind
}

// Declares the local `u` from the names n, l, g, w, s and e, so every Create must keep those
// parameter names. It uses new because make_unique stands outside the class and cannot call a
// protected constructor. The name is moved from and must not be read afterwards.
#define TC_MAKE(Type) std::unique_ptr<Type> u(new Type(std::move(n), l, g, w, s, e))

// The last three arguments are the stats: a call ending in 4, 7, 1 sets minimum 4, maximum 7 and
// range 1.
std::unique_ptr<WeaponTypeUpgrade> WeaponTypeUpgrade::Create(std::string n, int l, int g, int w, int s, int e,
                                                             int minDamage, int maxDamage, int range) {
    TC_MAKE(WeaponTypeUpgrade);
    u->minDamage = minDamage;
    u->maxDamage = maxDamage;
    u->range = range;
    return u;
}
std::unique_ptr<WeaponMaterialUpgrade> WeaponMaterialUpgrade::Create(std::string n, int l, int g, int w, int s,
                                                                     int e, int bonusPercentDamage) {
    TC_MAKE(WeaponMaterialUpgrade);
    u->bonusPercentDamage = bonusPercentDamage;
    return u;
}
std::unique_ptr<WeaponSharpnessUpgrade> WeaponSharpnessUpgrade::Create(std::string n, int l, int g, int w, int s,
                                                                       int e, double criticalChance) {
    TC_MAKE(WeaponSharpnessUpgrade);
    u->criticalChance = criticalChance;
    return u;
}
std::unique_ptr<ArmourTypeUpgrade> ArmourTypeUpgrade::Create(std::string n, int l, int g, int w, int s, int e,
                                                             int percentReduction) {
    TC_MAKE(ArmourTypeUpgrade);
    u->percentReduction = percentReduction;
    return u;
}
std::unique_ptr<ArmourMaterialUpgrade> ArmourMaterialUpgrade::Create(std::string n, int l, int g, int w, int s,
                                                                     int e, int countdownIncrease) {
    TC_MAKE(ArmourMaterialUpgrade);
    u->countdownIncrease = countdownIncrease;
    return u;
}
std::unique_ptr<ArmourHardnessUpgrade> ArmourHardnessUpgrade::Create(std::string n, int l, int g, int w, int s,
                                                                     int e, int bonusPercent) {
    TC_MAKE(ArmourHardnessUpgrade);
    u->bonusPercent = bonusPercent;
    return u;
}
std::unique_ptr<ShieldSizeUpgrade> ShieldSizeUpgrade::Create(std::string n, int l, int g, int w, int s, int e,
                                                             int maxShields) {
    TC_MAKE(ShieldSizeUpgrade);
    u->maxShields = maxShields;
    return u;
}
// Shares its signature with ShieldSizeUpgrade::Create, so only the class tells a per-match count
// from a maximum.
std::unique_ptr<ShieldTypeUpgrade> ShieldTypeUpgrade::Create(std::string n, int l, int g, int w, int s, int e,
                                                             int shieldsPerMatch) {
    TC_MAKE(ShieldTypeUpgrade);
    u->shieldsPerMatch = shieldsPerMatch;
    return u;
}
std::unique_ptr<ShieldMaterialUpgrade> ShieldMaterialUpgrade::Create(std::string n, int l, int g, int w, int s,
                                                                     int e, int bonusPercent) {
    TC_MAKE(ShieldMaterialUpgrade);
    u->bonusPercent = bonusPercent;
    return u;
}
std::unique_ptr<RingDecorationUpgrade> RingDecorationUpgrade::Create(std::string n, int l, int g, int w, int s,
                                                                     int e, int minDamage, int maxDamage) {
    TC_MAKE(RingDecorationUpgrade);
    u->minDamage = minDamage;
    u->maxDamage = maxDamage;
    return u;
}
std::unique_ptr<RingSettingUpgrade> RingSettingUpgrade::Create(std::string n, int l, int g, int w, int s, int e,
                                                               int bonusPercent) {
    TC_MAKE(RingSettingUpgrade);
    u->bonusPercent = bonusPercent;
    return u;
}
// A double argument is narrowed to float at the call, before it is stored, so 0.1 arrives as the
// nearest float.
std::unique_ptr<RingMaterialUpgrade> RingMaterialUpgrade::Create(std::string n, int l, int g, int w, int s, int e,
                                                                 float chanceToSpecial) {
    TC_MAKE(RingMaterialUpgrade);
    u->chanceToSpecial = chanceToSpecial;
    return u;
}

#undef TC_MAKE

} // namespace tc
