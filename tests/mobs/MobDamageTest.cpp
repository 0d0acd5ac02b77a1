/*
 * Checks what a mob does with a hit and with a match on the board. No hero is added: the tests
 * call TakeDamage or NotifyMatch on the mob itself, so the figures are the mob's own and not those
 * of the fake director. A table covers single hits with their modifiers, and separate tests cover
 * raised health, hits after a kill and the commands that matches turn into. Each test steps the
 * world once after adding its mob and before using it.
 */
#include <gtest/gtest.h>

#include "tests/mobs/FightFixture.h"
#include "tests/support/CaseName.h"

using namespace tc;
using tc::testing::NameByWhat;
using tc::testing::mobs::FightFixture;

namespace {

using MobDamage = FightFixture;

// One hit on a fresh mob of 1000 hit points: what it deals after the modifiers (single-precision
// products rounded half to even), and whether it counts for the big-hit event and shows a number.
struct HitCase {
    const char* what;
    // The damage before any modifier. The big-hit event goes by this figure, while dealt is what
    // the mob loses.
    int incoming;
    AttackSource source;
    AttackSpecialEffect effect;
    // Factors for the two kinds of attack: the physical one applies to swords, the magical one to
    // staves, and neither touches the other kind.
    float physical, magical;
    bool boss;
    std::vector<std::string_view> perks;
    int dealt;
    bool twoHundred;
};

using S = AttackSource;
using FX = AttackSpecialEffect;
// The dragonslayer case traced: 100 x 0.5 for armour is 50, x 2 for the critical is 100, x 1.2 for
// the boss is 120. The ties show the rounding: 2.5 goes to 2 and 3.5 to 4, where rounding half up
// would give 3 and 4. A hit of 1 x 0.3 rounds to 0.
const HitCase kHitCases[] = {
    {"sword at full", 10, S::Sword, FX::None, 1, 1, false, {}, 10, false},
    {"armour halves a sword: 2.5 goes to 2", 5, S::Sword, FX::None, 0.5f, 1, false, {}, 2, false},
    {"3.5 goes to 4", 7, S::Sword, FX::None, 0.5f, 1, false, {}, 4, false},
    {"a staff ignores armour", 7, S::Staff, FX::None, 0.5f, 1, false, {}, 7, false},
    {"a staff meets magic resistance: 1.5 goes to 2", 3, S::Staff, FX::None, 1, 0.5f, false, {}, 2, false},
    {"critical after armour: round(50) x 2", 100, S::Sword, FX::CriticalHit, 0.5f, 1, false, {}, 100, false},
    {"critical with Merciless x 3", 10, S::Sword, FX::CriticalHit, 1, 1, false, {BattlefieldFilter::pMerciless}, 30, false},
    {"boss without Dragonslayer", 100, S::Sword, FX::CriticalHit, 0.5f, 1, true, {}, 100, false},
    {"boss with Dragonslayer: 100 x 1.2", 100, S::Sword, FX::CriticalHit, 0.5f, 1, true, {BattlefieldFilter::pDragonslayer}, 120, false},
    {"the big-hit test comes before the armour", 200, S::Sword, FX::None, 0.5f, 1, false, {}, 100, true},
    {"199 is not big", 199, S::Sword, FX::None, 1, 1, false, {}, 199, false},
    {"a hit that armour takes to nothing", 1, S::Sword, FX::None, 0.3f, 1, false, {}, 0, false},
    {"poison deals the hit too", 9, S::Staff, FX::Poison, 1, 1, false, {}, 9, false},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of HitCase.
// Without it a failure would print the raw bytes of the case.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.what; }

// Takes the parameter interface alone, because FightFixture is already a Test and TestWithParam
// would bring in a second Test base.
struct MobDamageCases : FightFixture, ::testing::WithParamInterface<HitCase> {};

} // namespace

// Each hit on a mob of its own, in a fight of its own.
TEST_P(MobDamageCases, HitsPassResistancesCriticalsAndBossFactorsInOrder) {
    const HitCase& c = GetParam();
    for (auto p : c.perks) pw.db->SetPerkOwned(*pw.perk(p));
    // The largest hit in the table deals 199, so 1000 hit points rule out a kill and the events
    // that come with one. The time between attacks, also 1000, is far longer than the single step
    // run here.
    RoomMob* mob = AddMob(Definition("Target", 1000, 1000, false, c.boss, c.physical, c.magical));
    Step();
    // What the mob's arrival raised is not the hit's.
    results.clear();
    damageNumbers.clear();
    events.clear();
    mob->TakeDamage({.damage = c.incoming,
                     .source = c.source,
                     .effect = c.effect,
                     .mSource = MatchSource::BoardMovement,
                     .skipSound = true});
    // Stops the test unless there is exactly one result, as the next lines read the first entry.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].DamageAmount, c.dealt);
    EXPECT_TRUE(results[0].PlayerAttack);
    EXPECT_EQ(results[0].mobReference, mob->_baseMob);
    EXPECT_EQ(mob->currentHealth, 1000 - c.dealt);
    EXPECT_EQ(mob->_hitsTaken, 1);
    EXPECT_EQ(Count("TwoHundredDamageWithOneAttack"), c.twoHundred ? 1 : 0);
    // A hit of nothing counts as a hit but shows no number.
    ASSERT_EQ(damageNumbers.size(), c.dealt != 0 ? 1u : 0u);
    if (c.dealt != 0) {
        EXPECT_EQ(damageNumbers[0].first, c.dealt);
        // The height is relative to the mob, 15 below it, while the depth is a fixed value.
        EXPECT_FLOAT_EQ(damageNumbers[0].second.y, mob->transform()->position().y - 15);
        EXPECT_FLOAT_EQ(damageNumbers[0].second.z, -11.8f);
    }
    // Holds in every case, even for a hit that deals 0.
    EXPECT_FALSE(mob->healthBar->IsHidden());
}

INSTANTIATE_TEST_SUITE_P(Cases, MobDamageCases, ::testing::ValuesIn(kHitCases), NameByWhat());

namespace {

TEST_F(MobDamage, TheDifficultyRaisesTheMobsHealth) {
    Step(); // the filter's own set-up first
    // 25 x 1.44 = 36. It has to be set before the mob is added, as the mob's health is worked out
    // from it on arrival.
    filter->paradigmMod = 1.44f;
    RoomMob* mob = AddMob(Definition("Target", 25, 1000));
    Step();
    EXPECT_EQ(mob->maxHealth, 36);
    EXPECT_EQ(mob->currentHealth, 36);
}

TEST_F(MobDamage, AScrollKillIsNamedAndAKilledMobTakesNoMoreHits) {
    // Exactly as many hit points as the hit deals: reaching 0 is enough to kill.
    RoomMob* mob = AddMob(Definition("Target", 10, 1000));
    Step();
    // The source is a sword, yet the kill counts as a scroll's: that name comes from the match
    // source.
    mob->TakeDamage({.damage = 10,
                     .source = AttackSource::Sword,
                     .mSource = MatchSource::ScrollTransform,
                     .skipSound = true});
    EXPECT_EQ(Count("MobKilledWithScroll"), 1);
    EXPECT_EQ(Count("MobKilled"), 1);
    EXPECT_TRUE(mob->Handled);
    // Thorns or an item landing after the kill must not pay the mob out twice.
    mob->TakeDamage({.damage = 10,
                     .source = AttackSource::Sword,
                     .mSource = MatchSource::BoardMovement,
                     .skipSound = true});
    EXPECT_EQ(Count("MobKilled"), 1);
    // The second hit is dropped whole: it raises no result at all, not just no second kill.
    EXPECT_EQ(Count("AttackResult"), 1);
}

TEST_F(MobDamage, SwordAndStaffMatchesBecomeAttackCommandsByLength) {
    RoomMob* mob = AddMob(Definition("Target", 100, 1000));
    Step();
    struct M {
        BlockType type;
        int count;
    };
    // Seven matches give four commands, as keys, stone and wild blocks give none. A length of 3
    // gives multiplier 1, 4 gives 2, and 5 gives 3; 7 also gives 3, so the multiplier stops there.
    // Ring blocks become staff attacks.
    for (M m : {M{BlockType::Sword, 3}, M{BlockType::Sword, 4}, M{BlockType::Ring, 5}, M{BlockType::Ring, 7},
                M{BlockType::Key, 3}, M{BlockType::Stone, 5}, M{BlockType::Wild, 3}})
        mob->NotifyMatch(m.type, m.count, MatchSource::ScrollTransform);
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].Source, AttackSource::Sword);
    EXPECT_EQ(commands[0].Multiplier, 1);
    EXPECT_EQ(commands[1].Multiplier, 2);
    EXPECT_EQ(commands[2].Source, AttackSource::Staff);
    EXPECT_EQ(commands[2].Multiplier, 3);
    EXPECT_EQ(commands[3].Multiplier, 3);
    // The match source passes through to the command unchanged; a kill by scroll is later
    // recognised by it.
    EXPECT_EQ(commands[3].matchSource, MatchSource::ScrollTransform);
}

} // namespace
