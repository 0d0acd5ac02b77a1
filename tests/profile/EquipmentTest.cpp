/*
 * Checks the numbers and names that weapons, armour, rings and shields derive from their three
 * upgrade parts. The parts come from the chains of a ProfileWorld, where position n-1 holds level
 * n, so the expected values can be worked out from FillChains. Rounding is tested alone first,
 * then the stats built on it, then names, which are put together from a translated pattern at each
 * call and follow the current language.
 */
#include <gtest/gtest.h>

#include "engine/loc/Localization.h"
#include "profile/Equipment.h"
#include "tests/profile/ProfileWorld.h"

using namespace tc;
using tc::testing::ProfileWorld;

// BonusRound takes the percentage first and the value second: 50 on 5 is 1.5 x 5 = 7.5. Ties go to
// the even neighbour, so 7.5 goes up to 8 while 4.5 and 10.5 go down to 4 and 10.
TEST(Equipment, BonusRoundingIsSinglePrecisionHalfToEven) {
    struct Case {
        int bonus, value, expected;
    };
    const Case cases[] = {
        {50, 5, 8},   // 7.5 -> 8
        {50, 3, 4},   // 4.5 -> 4
        {50, 7, 10},  // 10.5 -> 10
        {0, 17, 17},  // no bonus: unchanged
        // 1.1f x 15 is 16.50000036 in double but exactly 16.5 as a float: the even 16, where a
        // double product would give 17.
        {10, 15, 16},
        {-100, 9, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(BonusRound(c.bonus, c.value), c.expected) << c.bonus << "% of " << c.value;
}

TEST(Equipment, StatsFollowTheirParts) {
    ProfileWorld w;
    GameData& d = w.data();
    // Level n parts: see ProfileWorld::FillChains.
    Weapon weapon = Weapon::Create(d.WeaponMaterialUpgrades[2].get(), d.WeaponTypeUpgrades[0].get(),
                                   d.WeaponSharpnessUpgrades[1].get());
    // Material level 3 brings a bonus of 25 x 2 = 50 %, type level 1 the damage 5 to 8, and
    // sharpness level 2 the critical chance 1.5 x 2 = 3.
    EXPECT_EQ(weapon.GetMinDamage(), 8);  // 1.5 x 5 = 7.5 -> 8
    EXPECT_EQ(weapon.GetMaxDamage(), 12); // 1.5 x 8
    EXPECT_FLOAT_EQ(weapon.GetCritChance(), 4.5f); // 3 x 1.5, not rounded

    Armour armour = Armour::Create(d.ArmourMaterialUpgrades[1].get(), d.ArmourTypeUpgrades[0].get(),
                                   d.ArmourHardnessUpgrades[1].get());
    EXPECT_EQ(armour.GetDamageReduction(), 15); // 1.5 x 10
    EXPECT_FLOAT_EQ(armour.GetDamageModifier(), 0.85f);
    EXPECT_EQ(armour.GetCountdownDelay(), 60); // 1.5 x 40
    // The two modifiers run in opposite directions: a reduction of 15 leaves 1 - 0.15 = 0.85 of
    // the damage, while a delay of 60 gives 0.60 directly.
    EXPECT_FLOAT_EQ(armour.GetCountdownModifier(), 0.6f);

    Ring ring = Ring::Create(d.RingMaterialUpgrades[0].get(), d.RingSettingUpgrades[1].get(),
                             d.RingDecorationUpgrades[0].get());
    EXPECT_EQ(ring.GetMinDamage(), 3); // 1.5 x 2
    EXPECT_EQ(ring.GetMaxDamage(), 6); // 1.5 x 4
    EXPECT_FLOAT_EQ(ring.GetSkillEffectBonus(), 3.75f); // 2.5 x 1.5

    Shield shield = Shield::Create(d.ShieldMaterialUpgrades[1].get(), d.ShieldTypeUpgrades[0].get(),
                                   d.ShieldSizeUpgrades[0].get());
    EXPECT_EQ(shield.GetMaxShields(nullptr), 4);      // 1.5 x 3 = 4.5 -> 4
    EXPECT_EQ(shield.GetShieldsPerMatch(nullptr), 2); // 1.5 x 1 = 1.5 -> 2
    BattlefieldFilter* filter = w.MakeFilter();
    // The potion is switched on after the filter's Init and still counts, so its state must not be
    // frozen at Init.
    SerialisationHelper::SetPotionActive(w.world, BattlefieldFilter::poInvulnerability, true);
    // The potion doubles the rounded value: 4 x 2 = 8, where doubling 4.5 would give 9. In the
    // same way the next line expects 2 x 2 = 4 and not 3.
    EXPECT_EQ(shield.GetMaxShields(filter), 8);
    EXPECT_EQ(shield.GetShieldsPerMatch(filter), 4);
    // The reference is taken while the filter lives, so that it can be passed on after the object
    // is gone.
    eng::Ref<BattlefieldFilter> gone = filter;
    w.world.Destroy(filter->gameObject());
    w.world.Frame(0.01f);
    EXPECT_EQ(shield.GetMaxShields(gone), 4) << "a destroyed filter counts as none";
}

TEST(Equipment, NamesFillThePatternAndAgreeInGerman) {
    ProfileWorld w;
    GameData& d = w.data();
    eng::Localization loc;
    loc.AddLanguage("en", "English");
    loc.AddLanguage("de", "German");
    loc.AddTerm("en", "WEAPON_SHARPNESS WEAPON_MATERIAL WEAPON_TYPE", "WEAPON_SHARPNESS WEAPON_MATERIAL WEAPON_TYPE");
    loc.AddTerm("de", "WEAPON_SHARPNESS WEAPON_MATERIAL WEAPON_TYPE", "WEAPON_SHARPNESS WEAPON_TYPE aus WEAPON_MATERIAL");
    loc.AddTerm("en", "Edge1", "Keen");
    // German adjectives agree with the noun, so the sharpness has one term for each gender instead
    // of a plain Edge1. Metal1 and the type names have no term and appear as they are.
    loc.AddTerm("de", "Edge1MaleNoun", "Scharfer");
    loc.AddTerm("de", "Edge1NeutralNoun", "Scharfes");
    loc.AddTerm("en", "STAFF_QUALITY STAFF_GEM & STAFF_MATERIAL Staff", "STAFF_QUALITY STAFF_GEM & STAFF_MATERIAL Staff");
    ASSERT_TRUE(loc.SetCurrentLanguage("English"));

    Weapon sabre = Weapon::Create(d.WeaponMaterialUpgrades[0].get(), d.WeaponTypeUpgrades[1].get(),
                                  d.WeaponSharpnessUpgrades[0].get());
    Weapon sword = Weapon::Create(d.WeaponMaterialUpgrades[0].get(), d.WeaponTypeUpgrades[0].get(),
                                  d.WeaponSharpnessUpgrades[0].get());
    EXPECT_EQ(sabre.GetName(loc), "Keen Metal1 Sabre");
    Ring ring = Ring::Create(d.RingMaterialUpgrades[0].get(), d.RingSettingUpgrades[1].get(),
                             d.RingDecorationUpgrades[2].get());
    EXPECT_EQ(ring.GetName(loc), "Quality3 Gem2 & Ash1 Staff");

    ASSERT_TRUE(loc.SetCurrentLanguage("German"));
    // The massaged name is the key of the term, not its translation: Scharfer appears only in the
    // full name.
    EXPECT_EQ(sabre.GetMassagedSharpnessName(loc), "Edge1MaleNoun");
    EXPECT_EQ(sabre.GetName(loc), "Scharfer Sabre aus Metal1");
    EXPECT_EQ(sword.GetName(loc), "Scharfes Sword1 aus Metal1");

    // Only the type varies here, so a change of ending can come from nothing but the noun.
    auto hardness = [&](int type) {
        return Armour::Create(d.ArmourMaterialUpgrades[0].get(), d.ArmourTypeUpgrades[type].get(),
                              d.ArmourHardnessUpgrades[0].get())
            .GetMassagedHardnessName(loc);
    };
    EXPECT_EQ(hardness(0), "Hard1NeutralNoun"); // Shirt
    EXPECT_EQ(hardness(1), "Hard1MaleNoun");    // Ring Mail
    EXPECT_EQ(hardness(2), "Hard1FemaleNoun");  // Plate
    ASSERT_TRUE(loc.SetCurrentLanguage("English"));
    EXPECT_EQ(hardness(1), "Hard1");
}
