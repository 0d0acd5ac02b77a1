/*
 * Steps a hero through simulated fights and checks the timing and positions of his lunges, his
 * run-in, his jump and his animations. The fixture builds on the shared fight setup: SetUpHero
 * adds the hero, records when each attack lands and lets the run-in pass, after which an Engage
 * call puts a mob or a chest in contact with him. Matches go in through the controller's
 * NotifyMatch and queue lunges on the hero, and the test then steps the world's clock and reads
 * his position. SetUpHero must come before an Engage call, because there is no contact without a
 * hero.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/mobs/FightFixture.h"
#include "tests/support/CaseName.h"

using namespace tc;
using tc::testing::mobs::FakeUnlockable;
using tc::testing::NameByWhat;
using tc::testing::mobs::FightFixture;

namespace {

// The hero at 0 with an 8-unit lunge to the right: forward 0.1 s, hold 0.1 s, back 0.2 s.
struct Hero : FightFixture {
    std::vector<double> landed; // game time of every PlayerAttack

    void SetUpHero() {
        AddHero({0, 0, 0});
        bus->PlayerAttack.Add([this](eng::Object*, const AttackCommandEventArgs&) { landed.push_back(world.time.time); });
        // One step more than the run-in takes, so the hero has started and stands at home before a
        // test begins to measure.
        Run(InGameCharacterBase::RunInTime + dt);
    }
    RoomMob* EngageMob(int hp) {
        RoomMob* mob = AddMob(Definition("Goblin", hp, 1000), {4, 0, 0});
        // The contact is found while the world steps, so the engaged mob can be asked for only
        // after this.
        Step();
        EXPECT_EQ(controller->GetEngagedMob(), mob);
        return mob;
    }
    FakeUnlockable* EngageChest() {
        world.BeginBuild();
        eng::GameObject* go = world.CreateGameObject("Chest");
        go->transform()->SetPosition({4, 0, 0});
        auto* chest = go->AddComponent<FakeUnlockable>();
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        // Twelve units wide around x 4, the box reaches from -2 to 10 and so covers the hero at 0.
        box->size = {12, 12};
        world.EndBuild();
        Step();
        EXPECT_EQ(controller->EngagedComponent(), chest);
        return chest;
    }
    float X() const { return hero->transform()->position().x; }
};

TEST_F(Hero, QueuedLungesRunOneAtATimeAndAKillDropsTheRest) {
    SetUpHero();
    director->damagePerHit = 10;
    // At 10 damage a hit, 15 health lasts for two lunges: the first leaves 5, the second kills,
    // and the third is left without a target.
    RoomMob* mob = EngageMob(15);
    for (int i = 0; i < 3; ++i) controller->NotifyMatch(BlockType::Sword, 3, MatchSource::BoardMovement);
    EXPECT_EQ(hero->queuedAttacks.Count(), 3);
    float furthest = 0;
    while (landed.empty()) {
        Step();
        furthest = std::max(furthest, X());
        EXPECT_TRUE(hero->attacking);
    }
    EXPECT_NEAR(furthest, 8, 0.1f);
    EXPECT_EQ(mob->currentHealth, 5);
    EXPECT_EQ(hero->queuedAttacks.Count(), 2);
    const double first = landed[0];
    while (landed.size() < 2 && world.time.time < first + 2) Step();
    ASSERT_EQ(landed.size(), 2u);
    // The second lunge starts only when the first is home again.
    EXPECT_GE(landed[1] - first, 0.1 + 0.1 + 0.2);
    // From one hit to the next lies a full cycle: forward, hold and back make 0.4 s. The upper
    // bound grants another 0.1 s and three steps, as phases can end only on a step.
    EXPECT_LE(landed[1] - first, 0.1 + 0.1 + 0.2 + 0.1 + 3 * dt);
    // It killed the mob: its return is cut short and the third lunge is dropped.
    EXPECT_TRUE(mob->Handled);
    EXPECT_FALSE(hero->attacking);
    Step();
    EXPECT_EQ(hero->queuedAttacks.Count(), 0);
    // Long enough for a third lunge to land if it were still waiting.
    Run(1);
    EXPECT_EQ(landed.size(), 2u);
    EXPECT_NEAR(X(), 8, 0.1f); // left at the forward point until the director moves his home
    // With no lunge running, a new home moves the hero there at once. During a lunge it is only
    // stored, as ANewHomeDuringALungeIsStoredAndTheLungeFollowsIt shows.
    hero->SetHomePosition({2, 0, 0});
    EXPECT_EQ(X(), 2);
}

TEST_F(Hero, AnUnlockLungeHoldsLongerAndReleasesLateWhenTheChestOpened) {
    SetUpHero();
    FakeUnlockable* chest = EngageChest();
    controller->NotifyMatch(BlockType::Key, 3, MatchSource::BoardMovement);
    const double start = world.time.time;
    // Forward 0.1, held until 0.1 + 0.2 + 0.1 + 0.3 = 0.7, back over 0.2.
    Run(0.15f);
    EXPECT_NEAR(X(), 8, 0.1f);
    // 0.65 s in all, just short of the release at 0.7.
    Run(0.5f);
    EXPECT_NEAR(X(), 8, 0.01f);
    EXPECT_TRUE(hero->attacking);
    while (hero->attacking && world.time.time < start + 2) Step();
    // Release at 0.7 plus 0.2 for the way back, with three steps of slack because each phase ends
    // on a step.
    EXPECT_NEAR(world.time.time - start, 0.9, 3 * dt);
    EXPECT_EQ(X(), 0);
    EXPECT_TRUE(attacks.empty()); // an unlock lunge raises no attack

    // This time the key match opens the chest during the lunge.
    controller->NotifyMatch(BlockType::Key, 3, MatchSource::BoardMovement);
    Step(2);
    chest->Finish();
    const double opened = world.time.time;
    // With the chest open the hero does not go back before he is released, so a return movement
    // would break the bound on X in this loop. The time limit keeps a lunge that never ends from
    // hanging the test.
    while (hero->attacking && world.time.time < opened + 2) {
        Step();
        if (hero->attacking) {
            EXPECT_NEAR(X(), 8, 0.2f);
        }
    }
    // Released 0.1 s after the forward move, plus 0.4 s, still at the forward point.
    EXPECT_NEAR(world.time.time - opened, 0.1 + 0.4, 3 * dt);
    EXPECT_NEAR(X(), 8, 0.01f);
}

TEST_F(Hero, ANewHomeDuringALungeIsStoredAndTheLungeFollowsIt) {
    SetUpHero();
    // Enough health to survive the hit: a kill would cut the return short and leave the hero
    // forward of his home, where the last check could not hold.
    EngageMob(1000);
    controller->NotifyMatch(BlockType::Sword, 3, MatchSource::BoardMovement);
    Step(2);
    ASSERT_TRUE(hero->attacking);
    const float before = X();
    hero->SetHomePosition({-10, 0, 0});
    EXPECT_EQ(X(), before);
    EXPECT_EQ(hero->homePosition, eng::Vec3(-10, 0, 0));
    // The lunge keeps its length of 8 but is now measured from the stored home: -10 + 8 = -2. The
    // return then ends at -10, not at the old home.
    Run(0.15f);
    EXPECT_NEAR(X(), -2, 0.01f); // held forward of the new home
    while (hero->attacking) Step();
    EXPECT_EQ(X(), -10);
}

// The two numbers are the x offsets expected once perks are counted in. The plain offset is -8,
// and a perk adds 30% to the lunge it applies to: -8 * 1.3 = -10.4. The sign is opposite to the
// movement, as the lunge that reaches +8 from home belongs to an offset of -8.
struct LungeCase {
    const char* what;
    std::string_view perk;
    float attack, unlock;
};
const LungeCase kLungeCases[] = {{"Triumphant", BattlefieldFilter::pTriumphant, -10.4f, -8},
                                 {"Loot Lust", BattlefieldFilter::pLootLust, -8, -10.4f},
                                 {"no perk", "", -8, -8}};
// GoogleTest finds this overload through the argument's type and prints the description in a
// failure message instead of the raw bytes of the struct.
void PrintTo(const LungeCase& c, std::ostream* os) { *os << c.what; }

struct HeroLunges : Hero, ::testing::WithParamInterface<LungeCase> {};

// Each perk on a hero of its own.
TEST_P(HeroLunges, PerksLengthenOnlyTheirOwnLunge) {
    const LungeCase& c = GetParam();
    // Writes the flag of every perk, so none but the one in the case is owned. It comes before the
    // hero is added so that the perk is already in place when his offsets are worked out.
    for (auto& perk : pw.data().AllPerks) perk->Aquired = perk->PerkName == c.perk;
    AddHero({0, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(hero->moddedAttackOffset.x, c.attack);
    EXPECT_FLOAT_EQ(hero->moddedUnlockOffset.x, c.unlock);
    // A perk stretches the lunge along x and leaves its height alone.
    EXPECT_EQ(hero->moddedAttackOffset.y, hero->attackOffset.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroLunges, ::testing::ValuesIn(kLungeCases), NameByWhat());

TEST_F(Hero, AnimationsPlayTheirClipsAndFaceEitherWay) {
    AddHero();
    world.BeginBuild();
    eng::GameObject* figure = world.CreateGameObject("Figure", hero->transform());
    figure->AddComponent<eng::SpriteRenderer>();
    // The animator sits on a child, while facing is checked on the hero's own transform, whose
    // turn carries the figure along.
    hero->animationComponent = figure->AddComponent<eng::SpriteAnimator>();
    world.EndBuild();
    for (const char* clip : {"Run", "Climb", "Stand", "Jump"})
        hero->animationComponent->AddClip({clip, {"Hero_Stand"}, 4, true});
    struct C {
        AnimationToPoint anim;
        const char* clip;
    };
    for (C c : {C{AnimationToPoint::Walk, "Run"}, C{AnimationToPoint::Climb, "Climb"}, C{AnimationToPoint::Idle, "Stand"},
                C{AnimationToPoint::Jump, "Jump"}}) {
        // Turned to 180 first and then back to 0, so the second call has to undo the turn and not
        // merely leave a fresh hero as he was.
        hero->SetAnimation(c.anim, true);
        EXPECT_EQ(hero->animationComponent->currentClip(), c.clip);
        EXPECT_EQ(hero->transform()->localEulerAngles().y, 180);
        hero->SetAnimation(c.anim, false);
        EXPECT_EQ(hero->transform()->localEulerAngles().y, 0);
    }
    try {
        // A value outside the four animations used above. FAIL records the failure and returns
        // instead of throwing an out_of_range, so the catch below can only be reached by the
        // hero's own refusal.
        hero->SetAnimation(static_cast<AnimationToPoint>(7), false);
        FAIL() << "an unknown animation must be refused";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "anim");
    }
}

TEST_F(Hero, TheRunInTakesItsTimeAndTheJumpArcLandsALengthOn) {
    AddHero({-80, 0, 0});
    // Written straight into the field, so the hero stays at -80 and has the whole 60 units to run.
    hero->homePosition = {-20, 0, 0};
    // The middle between -80 and -20 is -50, so 1.125 s is half the run-in. The 1.2 s after it
    // make 2.325 s in all, past its end.
    Run(1.125f);
    EXPECT_NEAR(X(), -50, 1);
    EXPECT_FALSE(hero->HasOfficiallyStarted);
    Run(1.2f);
    EXPECT_TRUE(hero->HasOfficiallyStarted);
    EXPECT_EQ(X(), -20);

    int landedJumps = 0;
    hero->DoJump([&] { ++landedJumps; }, 0.6f, 20);
    // Half of the 0.6 s jump: the hero is near the top of the arc and has covered 10 of the 20
    // units, from -20 to -10.
    Run(0.3f + dt);
    EXPECT_NEAR(hero->transform()->position().y, 14, 0.3f);
    EXPECT_NEAR(X(), -10, 0.3f);
    // Past the end of the jump. He stands 20 units on, at -20 + 20 = 0 and back on the ground, and
    // the callback has run once, not in each frame after the landing.
    Run(0.4f);
    EXPECT_EQ(landedJumps, 1);
    EXPECT_NEAR(X(), 0, 0.01f);
    EXPECT_NEAR(hero->transform()->position().y, 0, 0.01f);
}

} // namespace
