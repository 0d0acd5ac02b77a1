/*
 * Describes equipment parts as a common base with the name, level and four costs, and twelve
 * subclasses that each add the stats of one kind. Every subclass fixes its kind in its
 * constructor, so code that holds an Upgrade can read Kind() and cast to the matching class, or
 * pass the kind to PieceOf to find the shop piece. The base data has getters but no setters. The
 * stats are public fields that start at 0 and are filled by Create.
 */
#pragma once
#include <memory>
#include <string>

namespace tc {

// The twelve equipment part kinds; each has its own chain in the game data.
enum class UpgradeKind {
    // Values run from 0 in blocks of three per piece: weapon from 0, armour from 3, shield from 6,
    // ring from 9.
    WeaponMaterial,
    WeaponSharpness,
    WeaponType,
    ArmourMaterial,
    ArmourHardness,
    ArmourType,
    ShieldMaterial,
    ShieldSize,
    ShieldType,
    RingMaterial,
    RingDecoration,
    RingSetting,
};
// Must be raised by hand with each new kind. It is one more than the last value, RingSetting = 11,
// so an array of this size can be indexed by kind.
inline constexpr int kUpgradeKindCount = 12;

// Which shop's price filter a part passes through.
enum class EquipmentPiece { Weapon, Armour, Shield, Staff };
// Depends on the kind alone. A new kind needs its own case in the switch, or it is treated as a
// weapon part.
EquipmentPiece PieceOf(UpgradeKind kind);

// One step of an equipment chain. The name is also the term under which it is translated.
class Upgrade {
public:
    // Virtual, so a unique_ptr<Upgrade> taken from a Create result destroys the whole subclass
    // object.
    virtual ~Upgrade() = default;
    // Deleting the copy also removes the implicit move, so a part stays where Create put it and
    // containers must hold pointers. It also stops a subclass from being sliced down to its base.
    Upgrade(const Upgrade&) = delete;
    Upgrade& operator=(const Upgrade&) = delete;

    UpgradeKind Kind() const { return kind_; }
    // The reference is valid only while the upgrade lives.
    const std::string& UpgradeName() const { return upgradeName_; }
    int UpgradeLevel() const { return upgradeLevel_; }
    int GoldCost() const { return goldCost_; }
    int NuggetCost() const { return nuggetCost_; }  // paid in wood
    int ShardCost() const { return shardCost_; }    // paid in stone
    int CrystalCost() const { return crystalCost_; } // paid in experience

protected:
    // The costs arrive in the order gold, nugget, shard, crystal, which the macro feeds from g, w,
    // s and e. Costs of 10, 5, 3, 2 therefore mean 10 gold, 5 wood, 3 stone and 2 experience.
    Upgrade(UpgradeKind kind, std::string upgradeName, int upgradeLevel, int goldCost, int nuggetCost,
            int shardCost, int crystalCost)
        : kind_(kind), upgradeName_(std::move(upgradeName)), upgradeLevel_(upgradeLevel), goldCost_(goldCost),
          nuggetCost_(nuggetCost), shardCost_(shardCost), crystalCost_(crystalCost) {}

private:
    // Declared in the order of the initialiser list, which is the order in which members are
    // really initialised.
    UpgradeKind kind_;
    std::string upgradeName_;
    int upgradeLevel_;
    int goldCost_;
    int nuggetCost_;
    int shardCost_;
    int crystalCost_;
};

// The common Create signature: name, level, gold, wood, stone, experience, then the kind's stats.
#define TC_UPGRADE_CTOR(Type, KindValue)                                                                     \
protected:                                                                                                   \
    Type(std::string n, int l, int g, int w, int s, int e) : Upgrade(KindValue, std::move(n), l, g, w, s, e) {} \
                                                                                                             \
public:

class WeaponTypeUpgrade : public Upgrade {
    // The macro declares the protected constructor and ends in `public:`, so everything below it
    // is public although a class starts out private. The other subclasses rely on this too.
    TC_UPGRADE_CTOR(WeaponTypeUpgrade, UpgradeKind::WeaponType)
    int minDamage = 0;
    int maxDamage = 0;
    int range = 0; // not read by any rule
    // Only this kind wraps its stats in getters; the stats of the others are read straight from
    // the fields.
    int MinDamage() const { return minDamage; }
    int MaxDamage() const { return maxDamage; }
    int Range() const { return range; }
    static std::unique_ptr<WeaponTypeUpgrade> Create(std::string upgradeName, int upgradeLevel, int goldCost,
                                                     int nuggetCost, int shardCost, int crystalCost, int minDamage,
                                                     int maxDamage, int range);
};

// The weapon's damage bounds are not here but in WeaponTypeUpgrade; this part holds only a
// whole-number bonus.
class WeaponMaterialUpgrade : public Upgrade {
    TC_UPGRADE_CTOR(WeaponMaterialUpgrade, UpgradeKind::WeaponMaterial)
    int bonusPercentDamage = 0;
    static std::unique_ptr<WeaponMaterialUpgrade> Create(std::string upgradeName, int upgradeLevel, int goldCost,
                                                         int nuggetCost, int shardCost, int crystalCost,
                                                         int bonusPercentDamage);
};

class WeaponSharpnessUpgrade : public Upgrade {
    TC_UPGRADE_CTOR(WeaponSharpnessUpgrade, UpgradeKind::WeaponSharpness)
    double criticalChance = 0; // double on purpose: the equipment maths widens and narrows it
    static std::unique_ptr<WeaponSharpnessUpgrade> Create(std::string upgradeName, int upgradeLevel, int goldCost,
                                                          int nuggetCost, int shardCost, int crystalCost,
                                                          double criticalChance);
};

class ArmourTypeUpgrade : public Upgrade {
    TC_UPGRADE_CTOR(ArmourTypeUpgrade, UpgradeKind::ArmourType)
    int percentReduction = 0;
    static std::unique_ptr<ArmourTypeUpgrade> Create(std::string upgradeName, int upgradeLevel, int goldCost,
                                                     int nuggetCost, int shardCost, int crystalCost,
                                                     int percentReduction);
};

// Its stat is a countdown increase, while the other two armour kinds hold percentages.
class ArmourMaterialUpgrade : public Upgrade {
    TC_UPGRADE_CTOR(ArmourMaterialUpgrade, UpgradeKind::ArmourMaterial)
    int countdownIncrease = 0;
    static std::unique_ptr<ArmourMaterialUpgrade> Create(std::string upgradeName, int upgradeLevel, int goldCost,
                                                         int nuggetCost, int shardCost, int crystalCost,
                                                         int countdownIncrease);
};

class ArmourHardnessUpgrade : public Upgrade {
    TC_UPGRADE_CTOR(ArmourHardnessUpgrade, UpgradeKind::ArmourHardness)
    int bonusPercent = 0;
    static std::unique_ptr<ArmourHardnessUpgrade> Create(std::string upgradeName, int upgradeLevel, int goldCost,
                                                         int nuggetCost, int shardCost, int crystalCost,
                                                         int bonusPercent);
};

// Holds a maximum, while the number gained per match sits in ShieldTypeUpgrade, so the two kinds
// have to be read together.
class ShieldSizeUpgrade : public Upgrade {
    TC_UPGRADE_CTOR(ShieldSizeUpgrade, UpgradeKind::ShieldSize)
    int maxShields = 0;
    static std::unique_ptr<ShieldSizeUpgrade> Create(std::string upgradeName, int upgradeLevel, int goldCost,
                                                     int nuggetCost, int shardCost, int crystalCost,
                                                     int maxShields);
};

class ShieldTypeUpgrade : public Upgrade {
    TC_UPGRADE_CTOR(ShieldTypeUpgrade, UpgradeKind::ShieldType)
    int shieldsPerMatch = 0;
    static std::unique_ptr<ShieldTypeUpgrade> Create(std::string upgradeName, int upgradeLevel, int goldCost,
                                                     int nuggetCost, int shardCost, int crystalCost,
                                                     int shieldsPerMatch);
};

// ArmourHardnessUpgrade and RingSettingUpgrade have a bonusPercent as well, but the base does not
// declare it, so code must cast by kind before reading it.
class ShieldMaterialUpgrade : public Upgrade {
    TC_UPGRADE_CTOR(ShieldMaterialUpgrade, UpgradeKind::ShieldMaterial)
    int bonusPercent = 0;
    static std::unique_ptr<ShieldMaterialUpgrade> Create(std::string upgradeName, int upgradeLevel, int goldCost,
                                                         int nuggetCost, int shardCost, int crystalCost,
                                                         int bonusPercent);
};

// Staff quality.
class RingDecorationUpgrade : public Upgrade {
    // The staff's damage bounds sit in this kind, where the weapon's sit in its type.
    TC_UPGRADE_CTOR(RingDecorationUpgrade, UpgradeKind::RingDecoration)
    int minDamage = 0;
    int maxDamage = 0;
    static std::unique_ptr<RingDecorationUpgrade> Create(std::string upgradeName, int upgradeLevel, int goldCost,
                                                         int nuggetCost, int shardCost, int crystalCost,
                                                         int minDamage, int maxDamage);
};

// Staff gem.
class RingSettingUpgrade : public Upgrade {
    TC_UPGRADE_CTOR(RingSettingUpgrade, UpgradeKind::RingSetting)
    int bonusPercent = 0;
    static std::unique_ptr<RingSettingUpgrade> Create(std::string upgradeName, int upgradeLevel, int goldCost,
                                                      int nuggetCost, int shardCost, int crystalCost,
                                                      int bonusPercent);
};

// Staff material.
class RingMaterialUpgrade : public Upgrade {
    // Widening this float to double does not restore the decimal: 0.1f becomes about 0.1000000015,
    // so it does not equal a criticalChance of 0.1.
    TC_UPGRADE_CTOR(RingMaterialUpgrade, UpgradeKind::RingMaterial)
    float chanceToSpecial = 0; // float on purpose, see criticalChance
    static std::unique_ptr<RingMaterialUpgrade> Create(std::string upgradeName, int upgradeLevel, int goldCost,
                                                       int nuggetCost, int shardCost, int crystalCost,
                                                       float chanceToSpecial);
};

#undef TC_UPGRADE_CTOR

} // namespace tc
