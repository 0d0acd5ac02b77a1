/*
 * Runs the fight frame by frame to check the clocks a mob carries: the time between attacks,
 * freeze and poison. Effects are applied by hits of zero damage, so a change in health or colour
 * comes from the effect alone. A freeze suspends the attack timer without resetting it, and poison
 * gathers fractions of a point until a whole one can be dealt. The expected numbers depend on the
 * fixture's frame length dt, which is 0.025 s here.
 */
#include <gtest/gtest.h>

#include "tests/mobs/FightFixture.h"
#include "tests/support/CaseName.h"

using namespace tc;
using tc::testing::NameByWhat;
using tc::testing::mobs::FightFixture;

namespace {

struct MobTimer : FightFixture {
    // Puts the hero on the mob: the controller engages it in the next frame's contact check.
    void Engage(RoomMob* mob) {
        // The mob takes the hero's position, so AddHero must have been called first.
        mob->transform()->SetPosition(hero->transform()->position());
        Step();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(controller->EngagedComponent(), mob);
    }
};

TEST_F(MobTimer, PeriodGrowsWithTheArmourAndAnEngagedMobStrikesOnIt) {
    AddHero();
    RoomMob* mob = AddMob(Definition("Goblin", 100, 3));
    Step();
    // The fresh profile's armour adds a fifth to the time between attacks.
    EXPECT_FLOAT_EQ(mob->timeBeforeNextAttack, 3.6f);
    Engage(mob);
    EXPECT_TRUE(mob->leactive);
    const float engagedAt = static_cast<float>(world.time.time);
    while (meleeHits.empty() && world.time.time < 10) Step();
    // The loop stops at 10 s of game time, so a mob that never strikes fails here instead of
    // hanging the test.
    ASSERT_EQ(meleeHits.size(), 1u);
    EXPECT_EQ(meleeHits[0], 4);
    // The timer ran from the mob's creation, not from the engagement; the hit lands when the
    // lunge's forward move ends.
    EXPECT_LT(engagedAt, 3.6f);
    // One frame to start the mob, 3 * 1.2 = 3.6 s of period, then the lunge, with two frames of
    // tolerance.
    EXPECT_NEAR(world.time.time, dt + 3.6 + mob->attackTime, 2 * dt);
}

TEST_F(MobTimer, AFreezeHoldsTheTimerAndAThawedMobResumesWhereItStopped) {
    AddHero();
    RoomMob* mob = AddMob(Definition("Goblin", 100, 3));
    Engage(mob);
    Run(1);
    const float before = mob->timeSinceLastAttack;
    mob->TakeDamage({.damage = 0,
                     .source = AttackSource::Staff,
                     .effect = AttackSpecialEffect::Freeze,
                     .mSource = MatchSource::BoardMovement,
                     .skipSound = true});
    EXPECT_FLOAT_EQ(mob->freezeTime, 10);
    // Far longer than the 3.6 s period, so a timer that kept running would have brought a strike
    // by now.
    Run(9.9f);
    EXPECT_TRUE(meleeHits.empty());
    EXPECT_FLOAT_EQ(mob->timeSinceLastAttack, before);
    EXPECT_EQ(mob->mobSprite->color, eng::Color(0, 0, 1, 1));
    Run(0.2f); // the freeze is over
    EXPECT_EQ(mob->freezeTime, 0);
    EXPECT_EQ(mob->mobSprite->color, eng::Color(1, 1, 1, 1));
    // The rest of the period, then the lunge.
    Run(3.6f - before - 0.3f);
    // The run before had already passed the end of the freeze by about 0.1 s, so the timer now
    // stands near 3.4, still 0.2 s short of the period.
    EXPECT_TRUE(meleeHits.empty());
    Run(0.3f + mob->attackTime + 0.1f);
    EXPECT_EQ(meleeHits.size(), 1u);
}

TEST_F(MobTimer, PoisonDealsAtLeastOnePointAtATimeAndEndsClean) {
    // 120 hit points: 6 per second, 0.15 a frame; a point is dealt once more than one gathered.
    RoomMob* mob = AddMob(Definition("Goblin", 120, 1000));
    Step();
    mob->TakeDamage({.damage = 0,
                     .source = AttackSource::Staff,
                     .effect = AttackSpecialEffect::Poison,
                     .mSource = MatchSource::BoardMovement,
                     .skipSound = true});
    EXPECT_EQ(mob->mobSprite->color, eng::Color(0, 1, 0, 1));
    // Six frames gather 6 * 0.15 = 0.9, not yet enough for a point.
    Step(6);
    EXPECT_EQ(mob->currentHealth, 120);
    Step();
    EXPECT_EQ(mob->currentHealth, 119); // 1.05 rounds to 1
    // The 0.05 beyond the dealt point is dropped, not carried over. That is why the whole
    // poisoning costs 57 points, 400 / 7 rounded down, and not 400 * 0.15 = 60.
    EXPECT_FLOAT_EQ(mob->poisonDamageToTake, 0);
    Run(10);
    // 400 frames of poison, a point every seventh.
    EXPECT_EQ(mob->currentHealth, 120 - 57);
    EXPECT_EQ(mob->poisonTime, 0);
    EXPECT_EQ(mob->poisonDamageToTake, 0);
    EXPECT_EQ(mob->mobSprite->color, eng::Color(1, 1, 1, 1));
    EXPECT_EQ(Count("MobKilled"), 0);
}

TEST_F(MobTimer, APoisonKillIsNamedAtOnceAndTheMobDiesOnceInTheNextFrame) {
    RoomMob* mob = AddMob(Definition("Goblin", 120, 1000));
    int finished = 0;
    mob->ComponentFinished.Add([&](eng::Object*) { ++finished; });
    Step();
    // The poison rate follows the full 120 hit points, not the 2 left, so each point still takes
    // seven frames.
    mob->currentHealth = 2;
    mob->TakeDamage({.damage = 0,
                     .source = AttackSource::Staff,
                     .effect = AttackSpecialEffect::Poison,
                     .mSource = MatchSource::BoardMovement,
                     .skipSound = true});
    Step(14); // two points
    EXPECT_EQ(Count("MobKilledWithPoision"), 1);
    EXPECT_EQ(Count("MobKilled"), 0);
    // Between the last point of poison and the next frame the mob has no health left but is not
    // yet handled.
    EXPECT_FALSE(mob->Handled);
    Step();
    EXPECT_EQ(Count("MobKilled"), 1);
    EXPECT_TRUE(mob->Handled);
    // The poison had time left when the mob died; further frames must neither kill nor finish it
    // again.
    Step(10);
    EXPECT_EQ(Count("MobKilled"), 1);
    EXPECT_EQ(finished, 1);
}

struct EffectCase {
    const char* what;
    bool enchanter;
    AttackSpecialEffect effect;
    // The time left and the new time are added first, then scaled: (4 + 10) * 0.6 = 8.4. With the
    // perk the new time is 15, giving (4 + 15) * 0.6 = 11.4. Scaling only the new part would give
    // 10 and 13.
    float expected;
};
const EffectCase kEffectCases[] = {{"poison", false, AttackSpecialEffect::Poison, 8.4f},
                                   {"freeze", false, AttackSpecialEffect::Freeze, 8.4f},
                                   {"poison with Enchanter", true, AttackSpecialEffect::Poison, 11.4f},
                                   {"freeze with Enchanter", true, AttackSpecialEffect::Freeze, 11.4f}};
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.what; }

struct SecondEffect : MobTimer, ::testing::WithParamInterface<EffectCase> {};

// Each effect on a boss of its own, in a fight of its own.
TEST_P(SecondEffect, OnABossScalesTheWholeNewTime) {
    const EffectCase& c = GetParam();
    if (c.enchanter) pw.db->SetPerkOwned(*pw.perk(BattlefieldFilter::pEnchanter));
    RoomMob* boss = AddMob(Definition("Troll", 1000, 1000, false, true));
    Step();
    // A reference, so the lines below set and check the very field the effect writes to.
    float& time = c.effect == AttackSpecialEffect::Poison ? boss->poisonTime : boss->freezeTime;
    // Set after the frame and followed by the hit without another one, so none of the 4 seconds
    // runs off before the sum is made.
    time = 4;
    boss->TakeDamage({.damage = 0,
                      .source = AttackSource::Staff,
                      .effect = c.effect,
                      .mSource = MatchSource::BoardMovement,
                      .skipSound = true});
    EXPECT_NEAR(time, c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondEffect, ::testing::ValuesIn(kEffectCases), NameByWhat());

TEST_F(MobTimer, RangedMobsShootWithinReachEngagedOrNotAndMeleeNeedsEngagement) {
    AddHero({0, 0, 0});
    RoomMob* far = AddMob(Definition("Far", 100, 1, true), {150, 0, 0});
    RoomMob* near = AddMob(Definition("Near", 100, 1, true), {80, 0, 0});
    RoomMob* melee = AddMob(Definition("Melee", 100, 1), {50, 0, 0});
    // A period of 1 grows to 1.2 s with the armour, so 1.3 s holds one attack for each mob but not
    // two.
    Run(1.3f);
    int shots = 0;
    for (auto* go : world.RootObjects()) shots += go->name() == "RoomMob_Projectile" ? 1 : 0;
    EXPECT_EQ(shots, 1); // only the near one
    EXPECT_FALSE(far->leactive);
    EXPECT_FALSE(melee->leactive);
    EXPECT_TRUE(meleeHits.empty());
    // No tween on the melee mob means that it did not even begin a lunge, though it stands closer
    // than the mob that shot.
    EXPECT_EQ(eng::Tween::Count(melee->gameObject()), 0);
    (void)near;
}

} // namespace
