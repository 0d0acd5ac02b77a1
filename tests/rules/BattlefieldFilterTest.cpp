/*
 * Checks the numeric rules of BattlefieldFilter against a table of hand-worked values, then its
 * failures, its debug logging and its reaction to a purchase. The parameterised test builds a
 * fresh profile from a row, makes the filter, runs the row's operation on it and compares the one
 * number that comes out. Set-up follows a fixed order: layout, profile, filter, rank. The same
 * table also feeds a count of distinct perk and potion names, so losing the last row of a name is
 * noticed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "tests/profile/ProfileWorld.h"
#include "tests/support/CaseName.h"
#include "tests/support/KeepPortrait.h"

using namespace tc;
using tc::testing::KeepPortrait;
using tc::testing::NameByWhat;
using tc::testing::ProfileWorld;
using BF = BattlefieldFilter;

namespace {

// One rule case: the perks owned, the potions active, the run's rank (1: score x1, rate 1;
// 2: x2, rate 2; 3: x3, rate 5), the difficulty level and the layout, the operation and the value
// worked out by hand (single-precision products, halves to even).
struct Case {
    const char* what;
    // The views do not own their text, so the name constants they point at must outlive the table,
    // which lives until the program ends.
    std::vector<std::string_view> perks;
    std::vector<std::string_view> potions;
    // Whatever the filter returns is converted to double, so one table holds costs, chances and
    // yes/no answers, the last written as 1 or 0. An operation may nest calls: at level 3,
    // MobDamage(10) gives 14.4 -> 14, and ProjectileDamage(14) then gives 20.16 -> 20, which shows
    // the multiplier applied twice.
    std::function<double(BF&)> op;
    // The precision matters at the halves. In float, 15 x 1.1f lands exactly on 16.5 and goes to
    // the even 16; carried in double, 1.1f is slightly above 1.1 and the same product would round
    // to 17.
    double expected;
    // Rows are filled by position, so a row that changes the level has to spell out the rank
    // before it, as in "10, 1, 0", and a portrait row has to spell out both.
    int rank = 1;
    // The rows expect a multiplier of 1 at level 1, 1.2 at level 2 and 1.44 at level 3, with level
    // 0 held at 1. It comes after a potion's own rounding: Holdfast takes 10 to 13, then 13 x 1.44
    // = 18.72 gives 19.
    int level = 1;
    // Landscape multiplies the find chance by 0.6 after Lucky's 10 is added: 9 + 10 = 19 in
    // portrait and 19 x 0.6 = 11.4 in landscape. Multiplying first would give 15.4.
    bool portrait = false;
};

// Several rows pin the order of the steps and the rounding between them. At rank x2 a score of 100
// becomes 200, 230, 287.5 -> 288, 360 and 396; rounding once at the end would give 395. Wood 7
// with Keen Eyed, rate 2 and the Tonic goes 7.7 -> 8, 16, 24, where a single rounding would give
// 23.
const std::vector<Case>& Cases() {
    // Built on the first call and kept, so the suite and the coverage count read the same rows. In
    // the Score rows the literal's type matters: 100 takes the rounded path where Hero's Elixir is
    // worth x1.25, while 200.0f takes the walking path, where it is worth x1.15, High Roller has
    // no effect and, without a potion, 200.5 x 3 stays 601.5.
    static const std::vector<Case> cases = {
        // ---- the 28 perks, each with and (where it matters) without
        {"Learned: exp x1.1", {BF::pLearned}, {}, [](BF& f) { return f.Exp(10); }, 11},
        {"Learned: 16.5 goes to the even 16", {BF::pLearned}, {}, [](BF& f) { return f.Exp(15); }, 16},
        {"no Learned", {}, {}, [](BF& f) { return f.Exp(15); }, 15},
        {"Lucky in portrait: +10", {BF::pLucky}, {}, [](BF& f) { return f.FindChance(9); }, 19, 1, 1, true},
        {"Lucky in landscape: +10 then x0.6", {BF::pLucky}, {}, [](BF& f) { return f.FindChance(9); }, 11.4},
        {"landscape without Lucky", {}, {}, [](BF& f) { return f.FindChance(9); }, 5.4},
        {"Triumphant: kill boost x1.3", {BF::pTriumphant}, {}, [](BF& f) { return f.KillEnergyBonus(10); }, 13},
        {"Treasurer: chest gold x1.1", {BF::pTreasurer}, {}, [](BF& f) { return f.Gold(10, ResourceSource::Chest); }, 11},
        {"Treasurer: mob gold unchanged", {BF::pTreasurer}, {}, [](BF& f) { return f.Gold(10, ResourceSource::Mob); }, 10},
        {"Turtle: block a quarter", {BF::pTurtle}, {}, [](BF& f) { return f.RangedBlockChance(); }, 0.25},
        {"no Turtle", {}, {}, [](BF& f) { return f.RangedBlockChance(); }, 0},
        {"Spiky Armor: 2.5 -> 2", {BF::pSpikyArmour}, {}, [](BF& f) { return f.ThornsDamage(25); }, 2},
        {"Spiky Armor: 3.5 -> 4", {BF::pSpikyArmour}, {}, [](BF& f) { return f.ThornsDamage(35); }, 4},
        {"no Spiky Armor: no thorns", {}, {}, [](BF& f) { return f.ThornsDamage(35); }, 0},
        {"Keen Eyed, board, rate 2: 7.7 -> 8, x2", {BF::pKeenEyed}, {}, [](BF& f) { return f.Wood(7, ResourceSource::Board); }, 16, 2},
        {"Keen Eyed, chest: no rate", {BF::pKeenEyed}, {}, [](BF& f) { return f.Stone(7, ResourceSource::Chest); }, 8, 2},
        {"board stone at rate 5", {}, {}, [](BF& f) { return f.Stone(7, ResourceSource::Board); }, 35, 3},
        {"Ninja: crit +5", {BF::pNinja}, {}, [](BF& f) { return f.CriticalStrikeChance(3); }, 8},
        {"Master Builder: x0.9", {BF::pMasterBuilder}, {}, [](BF& f) { return f.BuildingUpgradeCost(1000); }, 900},
        {"Master Builder: 13.5 -> 14", {BF::pMasterBuilder}, {}, [](BF& f) { return f.BuildingUpgradeCost(15); }, 14},
        {"restoring is never cut", {BF::pMasterBuilder}, {}, [](BF& f) { return f.BuildingCost(15); }, 15},
        {"Thriller: five-tile +20", {BF::pThriller}, {}, [](BF& f) { return f.FiveTileEnergyBonus(); }, 20},
        {"no Thriller", {}, {}, [](BF& f) { return f.FiveTileEnergyBonus(); }, 0},
        {"Loot Lust: unlock boost x1.3", {BF::pLootLust}, {}, [](BF& f) { return f.UnlockEnergyBonus(10); }, 13},
        {"Mage: staff effect +10", {BF::pMage}, {}, [](BF& f) { return f.StaffEffectChance(2.5f); }, 12.5},
        {"Epicure: 7.5 -> 8", {BF::pEpicure}, {}, [](BF& f) { return f.FoodBonus(5); }, 8},
        {"Epicure: 4.5 -> 4", {BF::pEpicure}, {}, [](BF& f) { return f.FoodBonus(3); }, 4},
        {"Merciless: crits x3", {BF::pMerciless}, {}, [](BF& f) { return f.CriticalDamageModifier(); }, 3},
        {"no Merciless: crits x2", {}, {}, [](BF& f) { return f.CriticalDamageModifier(); }, 2},
        {"Staffmaker: 47.5 -> 48", {BF::pMasterStaffmaker}, {}, [](BF& f) { return f.StaffUpgradeCost(50); }, 48},
        {"Blacksmith: x0.95", {BF::pBlacksmith}, {}, [](BF& f) { return f.WeaponUpgradeCost(200); }, 190},
        {"Blacksmith does not cut staff parts", {BF::pBlacksmith}, {}, [](BF& f) { return f.StaffUpgradeCost(200); }, 200},
        {"Fancy Footwork: dodge 5 %", {BF::pFancyFootwork}, {}, [](BF& f) { return f.DodgeChance(); }, 0.05},
        {"no Fancy Footwork", {}, {}, [](BF& f) { return f.DodgeChance(); }, 0},
        {"Big Pockets: 3 slots", {BF::pBigPockets}, {}, [](BF& f) { return f.ItemSlots(); }, 3},
        {"no Big Pockets: 2 slots", {}, {}, [](BF& f) { return f.ItemSlots(); }, 2},
        {"Lockpicker: 3 locks -> 2", {BF::pLockpicker}, {}, [](BF& f) { return f.ComponentLocks(3); }, 2},
        {"Lockpicker: never below 1", {BF::pLockpicker}, {}, [](BF& f) { return f.ComponentLocks(1); }, 1},
        {"Enchanter: effects x1.5", {BF::pEnchanter}, {}, [](BF& f) { return f.StaffEffectLength(2); }, 3},
        {"Armourer: x0.95", {BF::pMasterArmourer}, {}, [](BF& f) { return f.ArmourUpgradeCost(300); }, 285},
        {"Tinker: 12.5 -> 12", {BF::pTinker}, {}, [](BF& f) { return f.ItemDamage(10); }, 12},
        {"Tinker: x1.25", {BF::pTinker}, {}, [](BF& f) { return f.ItemDamage(20); }, 25},
        {"Tank: 2.5 -> 2", {BF::pTank}, {}, [](BF& f) { return f.StartShieldModifier(5); }, 2},
        {"Tank: 3.5 -> 4", {BF::pTank}, {}, [](BF& f) { return f.StartShieldModifier(7); }, 4},
        {"no Tank: no start shields", {}, {}, [](BF& f) { return f.StartShieldModifier(7); }, 0},
        {"Shieldsmith: x0.95", {BF::pShieldsmith}, {}, [](BF& f) { return f.ShieldUpgradeCost(1000); }, 950},
        {"Dragonslayer: bosses x1.2", {BF::pDragonslayer}, {}, [](BF& f) { return f.BossDamageModifier(); }, 1.2},
        {"no Dragonslayer", {}, {}, [](BF& f) { return f.BossDamageModifier(); }, 1},
        {"High Roller: x1.1", {BF::pHighRoller}, {}, [](BF& f) { return f.Score(100); }, 110},
        {"High Roller after the rank's x3", {BF::pHighRoller}, {}, [](BF& f) { return f.Score(100); }, 330, 3},
        {"High Roller leaves the walking score", {BF::pHighRoller}, {}, [](BF& f) { return f.Score(200.0f); }, 200},
        {"Resourceful", {BF::pResourceful}, {}, [](BF& f) { return f.ResourcefulUnlocked(); }, 1},
        {"no Resourceful", {}, {}, [](BF& f) { return f.ResourcefulUnlocked(); }, 0},
        {"Chainmaker: +6 s", {BF::pChainmaker}, {}, [](BF& f) { return f.ChainBoostTime(); }, 6},
        {"no Chainmaker", {}, {}, [](BF& f) { return f.ChainBoostTime(); }, 0},
        // ---- the 9 potions
        {"Peasant's Tonic, board, rate 2: 14 -> 21", {}, {BF::poLabourers}, [](BF& f) { return f.Wood(7, ResourceSource::Board); }, 21, 2},
        {"Keen Eyed then rate then Tonic: 8, 16, 24", {BF::pKeenEyed}, {BF::poLabourers}, [](BF& f) { return f.Wood(7, ResourceSource::Board); }, 24, 2},
        {"Peasant's Tonic: no experience", {BF::pLearned}, {BF::poLabourers}, [](BF& f) { return f.Exp(10); }, 0},
        {"Gambler's Brew: crit +25", {}, {BF::poGamblers}, [](BF& f) { return f.CriticalStrikeChance(3); }, 28},
        {"Gambler's Brew and Ninja", {BF::pNinja}, {BF::poGamblers}, [](BF& f) { return f.CriticalStrikeChance(3); }, 33},
        {"Gambler's Brew: staff effect +25", {}, {BF::poGamblers}, [](BF& f) { return f.StaffEffectChance(2.5f); }, 27.5},
        {"Gambler's Brew: damage 7.5 -> 8", {}, {BF::poGamblers}, [](BF& f) { return f.WeaponDamage(10); }, 8},
        {"Gambler's Brew: damage 4.5 -> 4", {}, {BF::poGamblers}, [](BF& f) { return f.WeaponDamage(6); }, 4},
        {"Flask of Security: score x1.15", {}, {BF::poSecurity}, [](BF& f) { return f.Score(100); }, 115},
        {"Flask of Security: a lock more", {}, {BF::poSecurity}, [](BF& f) { return f.ComponentLocks(3); }, 4},
        {"Flask and Lockpicker cancel", {BF::pLockpicker}, {BF::poSecurity}, [](BF& f) { return f.ComponentLocks(1); }, 1},
        {"Flask of Security: walking x1.15", {}, {BF::poSecurity}, [](BF& f) { return f.Score(200.0f); }, 230},
        {"Potion of Midas", {}, {BF::poMidas}, [](BF& f) { return f.HadMidas(); }, 1},
        {"no Midas", {}, {}, [](BF& f) { return f.HadMidas(); }, 0},
        {"Bottled Wind: no projectile damage", {}, {BF::poBottledWind}, [](BF& f) { return f.ProjectileDamage(10); }, 0},
        {"Bottled Wind: melee x1.3", {}, {BF::poBottledWind}, [](BF& f) { return f.NonProjectileDamage(10); }, 13},
        {"Bottled Wind: melee 6.5 -> 6", {}, {BF::poBottledWind}, [](BF& f) { return f.NonProjectileDamage(5); }, 6},
        {"no Bottled Wind: melee unchanged", {}, {}, [](BF& f) { return f.NonProjectileDamage(5); }, 5},
        {"Hero's Elixir: score x1.25", {}, {BF::poHeros}, [](BF& f) { return f.Score(100); }, 125},
        {"Hero's Elixir: walking 200 -> 230, not 250", {}, {BF::poHeros}, [](BF& f) { return f.Score(200.0f); }, 230},
        {"Hero's Elixir: mob health 7.5 -> 8", {}, {BF::poHeros}, [](BF& f) { return f.MobHealth(5); }, 8},
        {"Philanthropic Brew", {}, {BF::poPhilanthropic}, [](BF& f) { return f.HadPhilanthropic(); }, 1},
        {"Invulnerability: no chest gold", {BF::pTreasurer}, {BF::poInvulnerability}, [](BF& f) { return f.Gold(10, ResourceSource::Chest); }, 0},
        {"Invulnerability: no wood", {}, {BF::poInvulnerability}, [](BF& f) { return f.Wood(10, ResourceSource::Board); }, 0},
        {"Invulnerability: no stone", {}, {BF::poInvulnerability}, [](BF& f) { return f.Stone(10, ResourceSource::Mob); }, 0},
        {"Invulnerability: no experience", {}, {BF::poInvulnerability}, [](BF& f) { return f.Exp(10); }, 0},
        {"Invulnerability: shields per unit x2", {}, {BF::poInvulnerability}, [](BF& f) { return f.ShieldsPerMatch(3); }, 6},
        {"Invulnerability: maximum x2", {}, {BF::poInvulnerability}, [](BF& f) { return f.MaxShields(5); }, 10},
        {"Holdfast: score x1.25", {}, {BF::poHoldfast}, [](BF& f) { return f.Score(100); }, 125},
        {"Holdfast: mob damage x1.3", {}, {BF::poHoldfast}, [](BF& f) { return f.MobDamage(10); }, 13},
        {"Holdfast: walking x1.15", {}, {BF::poHoldfast}, [](BF& f) { return f.Score(200.0f); }, 230},
        {"three potions and High Roller, rank x2: 230, 288, 360, 396", {BF::pHighRoller},
         {BF::poSecurity, BF::poHeros, BF::poHoldfast}, [](BF& f) { return f.Score(100); }, 396, 2},
        {"walking score without a potion is not rounded", {}, {}, [](BF& f) { return f.Score(200.5f); }, 601.5, 3},
        // ---- difficulty
        {"level 1 leaves mob health alone", {}, {}, [](BF& f) { return f.MobHealth(7); }, 7},
        {"level 0 keeps the multiplier at 1", {}, {}, [](BF& f) { return f.MobHealth(10); }, 10, 1, 0},
        {"level 2: x1.2", {}, {}, [](BF& f) { return f.MobDamage(5); }, 6, 1, 2},
        {"level 3: 14.4 -> 14", {}, {}, [](BF& f) { return f.MobHealth(10); }, 14, 1, 3},
        {"level 3, Hero's Elixir: 15 then x1.44 = 21.6 -> 22", {}, {BF::poHeros}, [](BF& f) { return f.MobHealth(10); }, 22, 1, 3},
        {"level 3 projectile: the multiplier twice", {}, {}, [](BF& f) { return f.ProjectileDamage(f.MobDamage(10)); }, 20, 1, 3},
        {"level 3 melee: the multiplier once", {}, {}, [](BF& f) { return f.NonProjectileDamage(f.MobDamage(10)); }, 14, 1, 3},
        {"level 3, Holdfast: 13 then 18.72 -> 19", {}, {BF::poHoldfast}, [](BF& f) { return f.MobDamage(10); }, 19, 1, 3},
    };
    return cases;
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as Case. Without it a failing row would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// The fixture holds no state; what a case needs is local to the test body and goes away with it.
struct FilterRules : ::testing::TestWithParam<Case> {};

} // namespace

// Each case its own profile, in its own layout.
TEST_P(FilterRules, PerPerkPotionRankAndDifficultyMatchHandWorkedValues) {
    const Case& c = GetParam();
    // Declared before the world, so the layout is in place while the world is built and is
    // released after the world is destroyed.
    KeepPortrait layout(c.portrait);
    ProfileWorld w;
    // Ownership is written straight onto the profile's perk, which skips whatever a purchase
    // involves. The purchase path has its own test below.
    for (std::string_view p : c.perks) w.perk(p)->Aquired = true;
    for (std::string_view p : c.potions) SerialisationHelper::SetPotionActive(w.world, p, true);
    // The level goes in before MakeFilter because the filter keeps its multiplier in paradigmMod,
    // which is already worked out when MakeFilter returns.
    SerialisationHelper::SetParadigmLevel(w.world, c.level);
    BF* f = w.MakeFilter();
    // A newly made filter has no rank, and Score throws without one, so this has to come before
    // the operation.
    f->battlefieldRank = w.rank(c.rank);
    // Both sides are narrowed to float, so an expected 11.4 is compared with the float nearest to
    // it. The tolerance is four float steps, far too small to hide a result rounded to the wrong
    // whole number.
    EXPECT_FLOAT_EQ(static_cast<float>(c.op(*f)), static_cast<float>(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterRules, ::testing::ValuesIn(Cases()), NameByWhat());

// Names repeat across rows, and the sets keep one of each by content. A row for a further perk or
// potion therefore means raising the matching count below, and the count drops if a name loses its
// last row.
TEST(BattlefieldFilter, EveryPerkAndPotionNameIsCovered) {
    std::set<std::string_view> perks, potions;
    for (const Case& c : Cases()) {
        perks.insert(c.perks.begin(), c.perks.end());
        potions.insert(c.potions.begin(), c.potions.end());
    }
    EXPECT_EQ(perks.size(), 28u);
    EXPECT_EQ(potions.size(), 9u);
}

TEST(BattlefieldFilter, DifficultyMultiplierIsSinglePrecisionAndInitRepeats) {
    ProfileWorld w;
    SerialisationHelper::SetParadigmLevel(w.world, 3);
    BF* f = w.MakeFilter();
    // This comparison is exact. 1.44000006f is the float nearest to 1.44, so a multiplier kept in
    // double as 1.44 would not equal it.
    EXPECT_EQ(f->paradigmMod, 1.44000006f);
    // Init may run again on a live filter, so it must work the multiplier out afresh. Applying it
    // on top of the old value would give about 2.07.
    f->Init();
    EXPECT_EQ(f->paradigmMod, 1.44000006f);
}

// The same filter is asked before and after the purchase, with no Init between. It has to look the
// perk up when asked; an answer remembered from MakeFilter would still be 200.
TEST(BattlefieldFilter, APurchaseInTownCountsAtOnce) {
    ProfileWorld w;
    BF* f = w.MakeFilter();
    EXPECT_EQ(f->WeaponUpgradeCost(200), 200);
    // Goes through the profile database, unlike the table test, which sets the flag directly.
    // Blacksmith then takes 200 x 0.95 = 190.
    w.db->SetPerkOwned(*w.perk(BF::pBlacksmith));
    EXPECT_EQ(f->WeaponUpgradeCost(200), 190);
}

TEST(BattlefieldFilter, FailuresAreReportedNotGuessed) {
    ProfileWorld w;
    BF* f = w.MakeFilter();
    // The capture has to exist before the failing calls, since the message is written while the
    // lookup is under way.
    eng::LogCapture log;
    // The perk list is still intact here, so the missing rank is what makes this throw. It runs
    // before the list is cleared to keep the two failures apart.
    EXPECT_THROW(f->Score(10), std::logic_error) << "the town sets no rank";
    w.data().AllPerks.clear();
    // The item slots depend on Big Pockets, and with the list empty the lookup fails. It throws
    // instead of falling back to the 2 slots of a profile that does not own the perk. The type
    // differs from the missing rank's, and neither standard exception derives from the other.
    EXPECT_THROW(f->ItemSlots(), std::runtime_error);
    EXPECT_TRUE(log.Contains("Being asked to find perk Big Pockets but there is no such thing"));
}

TEST(BattlefieldFilter, ArmourPricesWriteTheirDebugLine) {
    ProfileWorld w;
    BF* f = w.MakeFilter();
    w.perk(BF::pMasterArmourer)->Aquired = true;
    // The line checked below is a debug one, so the threshold is lowered before the price is asked
    // for.
    eng::Log::SetMinLevel(eng::LogLevel::Debug);
    eng::LogCapture log;
    // 300 x 0.95 = 285, and the log line must carry the same converted figure. These are EXPECTs,
    // so a failure still runs on to the reset at the end; an ASSERT would return before it.
    EXPECT_EQ(f->ArmourUpgradeCost(300), 285);
    EXPECT_TRUE(log.Contains("ConvertedAmount is 285"));
    // The threshold belongs to the logger and not to this test's world, so it would otherwise stay
    // at Debug for the tests that run afterwards.
    eng::Log::SetMinLevel(eng::LogLevel::Info);
}
