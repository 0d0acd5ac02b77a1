/*
 * Sends mob attacks and projectile hits over the run's event bus and checks what the hero's
 * defences leave: the events raised, the shields, the progress and the mob's health. A random roll
 * decides a dodge or block, so the tests search for a seed that forces the wanted outcome and
 * reseed just before firing. Further tests cover the hero's own attacks, shield boosts and the
 * starting shields.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "run/RoomMob.h"
#include "tests/run/RunWorld.h"
#include "tests/support/CaseName.h"

using namespace tc;
using tc::testing::FakeMob;
using tc::testing::NameByWhat;
using tc::testing::RunWorld;

namespace {

// A seed whose first uniform draw is below the chance (the dodge or block roll comes first).
uint64_t SeedBelow(float chance) {
    // Tries seeds in turn until one fits, so the chance must be above 0 or the search would not
    // end. The test draw has been used up on return, so the caller has to seed again with the
    // result.
    for (uint64_t s = 1;; ++s) {
        eng::Random::Seed(s);
        if (eng::Random::Value() < chance) return s;
    }
}
uint64_t SeedAbove(float chance) {
    for (uint64_t s = 1;; ++s) {
        eng::Random::Seed(s);
        if (eng::Random::Value() >= chance) return s;
    }
}

// The starting profile's armour takes a tenth (x0.9); the scene's damage multiplier is 2.
struct HitCase {
    const char* what;
    bool projectile;
    int damage;
    int shields;
    std::vector<std::string_view> perks;
    // True appears only in rows whose perk gives a chance above 0. Elsewhere the chance may be 0,
    // and the first seed tried by SeedAbove already fits.
    bool roll; // the dodge or block roll succeeds
    float start;
    int rank;
    const char* events;
    int shieldsAfter;
    // Without shields the loss is unrounded: 5 x 0.9 = 4.5, doubled to 9, leaves 41 of 50, though
    // the report says 4. With shields the rounded damage counts: 7.2 -> 7, less 3, doubled to 8,
    // leaves 42.
    float progressAfter;
    // A tenth of the damage before armour: 35 gives 3.5 -> 4. The armoured 31.5 would give 3.
    int thorns; // the engaged mob's health lost to thorns
};

const std::vector<HitCase>& HitCases() {
    static const std::vector<HitCase> cases = {
        {"no shields: the unrounded loss, the rounded report", false, 5, 0, {}, false, 50, 2,
         "Result 4 absorbed 0, Flash red", 0, 41, 0},
        {"7 against 3 shields", false, 8, 3, {}, false, 50, 2, "Result 4 absorbed 3, Flash red", 0, 42, 0},
        {"fully absorbed: no loss, no flash", false, 3, 3, {}, false, 50, 2, "Result 0 absorbed 3", 0, 50, 0},
        {"part of the shields", false, 1, 2, {}, false, 50, 2, "Result 0 absorbed 1", 1, 50, 0},
        {"thorns strike back and the hit lands", false, 35, 0, {BattlefieldFilter::pSpikyArmour}, false, 90, 2,
         "Result 32 absorbed 0, Flash red", 0, 27, 4},
        {"dodged", false, 5, 0, {BattlefieldFilter::pFancyFootwork}, true, 50, 2, "", 0, 50, 0},
        {"not dodged", false, 5, 0, {BattlefieldFilter::pFancyFootwork}, false, 50, 2,
         "Result 4 absorbed 0, Flash red", 0, 41, 0},
        {"tutorial at the floor: ignored", false, 5, 0, {}, false, 5, 1, "", 0, 5, 0},
        {"projectile: no shields", true, 5, 0, {}, false, 50, 2, "Result 4 absorbed 0, Flash red", 0, 41, 0},
        {"projectile: shields, no thorns", true, 5, 2, {BattlefieldFilter::pSpikyArmour}, false, 50, 2,
         "Result 2 absorbed 2, Flash red", 0, 46, 0},
        {"projectile blocked", true, 5, 0, {BattlefieldFilter::pTurtle}, true, 50, 2, "", 0, 50, 0},
        {"projectile not blocked", true, 5, 0, {BattlefieldFilter::pTurtle}, false, 50, 2,
         "Result 4 absorbed 0, Flash red", 0, 41, 0},
    };
    return cases;
}

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.what; }

struct HeroHitCases : ::testing::TestWithParam<HitCase> {};

} // namespace

// Each case its own run, so the mob's changed damage and the perks go with it.
TEST_P(HeroHitCases, EveryDefenceInItsOrder) {
    const HitCase& c = GetParam();
    RunWorld w(c.rank, c.perks);
    InactiveRoomMob* def = w.data().AllRoomMobs[0].get();
    // A projectile passes the definition and no amount, so equal ends fix its damage.
    def->MinDamage = def->MaxDamage = c.damage;
    def->PhysicalModifier = 1;
    FakeMob* mob = w.world.CreateGameObject("Mob")->AddComponent<FakeMob>();
    mob->definition = def;
    w.interaction->engaged = mob;
    RoomMob* real = w.world.CreateGameObject("EngagedMob")->AddComponent<RoomMob>();
    real->_baseMob = def;
    real->currentHealth = real->maxHealth = 100;
    // Thorns need a mob with health to lose, while the fake one stands in as the engaged mob.
    w.interaction->mob = real;
    w.director->currentShieldValue = c.shields;
    w.director->SetCurrentProgress(c.start);
    const float chance = c.projectile ? w.filter->RangedBlockChance() : w.filter->DodgeChance();
    // Seeding comes last, after the set-up and the search, so the next draw is the dodge or block
    // roll.
    eng::Random::Seed(c.roll ? SeedBelow(chance) : SeedAbove(chance));
    if (c.projectile)
        w.bus->FireProjectileHit(def);
    else
        w.bus->FireMobAttack(c.damage);
    EXPECT_EQ(w.Events(), c.events);
    EXPECT_EQ(w.director->currentShieldValue, c.shieldsAfter);
    EXPECT_NEAR(w.director->CurrentProgress(), c.progressAfter, 1e-4);
    // Thorns strike the mob itself, not through the hero's attack path.
    EXPECT_EQ(100 - real->currentHealth, c.thorns);
    EXPECT_TRUE(w.interaction->log.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroHitCases, ::testing::ValuesIn(HitCases()), NameByWhat());

TEST(HeroHits, TheHerosLandedAttackRollsFromTheProfileAndReachesTheEngagedMob) {
    RunWorld w(2);
    w.bus->FirePlayerAttack(AttackSource::Sword, 2, MatchSource::BoardMovement);
    ASSERT_EQ(w.interaction->log.size(), 1u);
    // Tests for a prefix; the amount after it is rolled and left unchecked.
    EXPECT_EQ(w.interaction->log[0].rfind("Damage Sword ", 0), 0u);
    w.bus->FirePlayerAttack(AttackSource::Staff, 1, MatchSource::BoardMovement);
    EXPECT_EQ(w.interaction->log[1].rfind("Damage Staff ", 0), 0u);
}

TEST(HeroHits, ShieldBoostsAddPerMatchUpToTheMaximum) {
    RunWorld w(2);
    EXPECT_EQ(w.director->currentShieldValue, 0); // no Tank: no start shields
    const int max = w.player->Shield.GetMaxShields(w.filter);
    // Ten boosts ask for more than the maximum, so ending exactly on it shows the cap.
    for (int i = 0; i < 10; ++i) w.bus->FireShieldBoost(3);
    EXPECT_EQ(w.director->currentShieldValue, max);
}

TEST(HeroHits, TankStartsAtHalfTheShieldsOwnMaximum) {
    RunWorld w(2, {BattlefieldFilter::pTank});
    // The expectation below depends on this 3, hence the ASSERT.
    ASSERT_EQ(w.player->Shield.GetMaxShields({}), 3);
    EXPECT_EQ(w.director->currentShieldValue, 2); // 1.5 to the even 2
}
