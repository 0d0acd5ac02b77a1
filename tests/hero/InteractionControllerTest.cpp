/*
 * Checks how the interaction controller leads a hero from one room component to the next. It walks
 * until he touches one, stops and engages it, passes matches on to it, and once it is finished
 * boosts the progress and walks on after a pause. The fixture's constructor adds the hero, so a
 * test starts in his run-in and has to let that pass before the walking begins. Components are
 * created near him or moved onto him, a Step finds the contact, and the outcome is read from the
 * counters and event lists that the fight setup keeps.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/mobs/FightFixture.h"
#include "tests/support/CaseName.h"

using namespace tc;
using tc::testing::mobs::FakeUnlockable;
using tc::testing::NameByWhat;
using tc::testing::mobs::FightFixture;

namespace {

struct Controller : FightFixture {
    Controller() { AddHero({0, 0, 0}); }

    // Only places the component; it is engaged at the next Step if it touches the hero. With a box
    // 12 units wide, x 50 is out of his reach, while 8, 4 and -4 all touch him at 0.
    FakeUnlockable* AddUnlockable(eng::Vec3 at, RoomComponentKind kind = RoomComponentKind::Chest) {
        world.BeginBuild();
        eng::GameObject* go = world.CreateGameObject("Unlockable");
        go->transform()->SetPosition(at);
        auto* u = go->AddComponent<FakeUnlockable>();
        u->kind = kind;
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {12, 12};
        world.EndBuild();
        return u;
    }
    // One step more than the run-in takes, so the hero is already walking when this returns.
    void FinishRunIn() { Run(InGameCharacterBase::RunInTime + dt); }
};

TEST_F(Controller, TheRunInEndsInAWalkAndAContactStopsIt) {
    EXPECT_FALSE(hero->HasOfficiallyStarted);
    // Together with the 0.1 s below this brackets the end of the run-in: not over at 2.2 s, over
    // at 2.3 s. The walk must begin then and no sooner.
    Run(2.2f);
    EXPECT_FALSE(hero->HasOfficiallyStarted);
    EXPECT_EQ(corridor->moveUps, 0);
    Run(0.1f);
    EXPECT_TRUE(hero->HasOfficiallyStarted);
    EXPECT_EQ(corridor->moveUps, 1);
    EXPECT_TRUE(controller->moving);

    FakeUnlockable* chest = AddUnlockable({50, 0, 0});
    Step();
    EXPECT_EQ(chest->activations, 0); // not touching yet
    // The test brings the chest to the hero to make the contact; he stays where he is.
    chest->transform()->SetPosition({8, 0, 0});
    Step();
    EXPECT_EQ(chest->activations, 1);
    EXPECT_EQ(controller->EngagedComponent(), chest);
    EXPECT_EQ(controller->GetEngagedUnlockable(), chest);
    EXPECT_EQ(controller->GetEngagedMob(), nullptr);
    EXPECT_EQ(corridor->stops, 1);
    EXPECT_FALSE(controller->moving);
    // Staying in contact engages nothing again.
    Step(5);
    EXPECT_EQ(chest->activations, 1);
}

TEST_F(Controller, AComponentArrivingWhileAnotherIsEngagedIsSkippedForGood) {
    FinishRunIn();
    FakeUnlockable* first = AddUnlockable({4, 0, 0});
    Step();
    ASSERT_EQ(controller->EngagedComponent(), first);
    eng::LogCapture log;
    FakeUnlockable* second = AddUnlockable({-4, 0, 0}, RoomComponentKind::Door);
    Step();
    // Reported once, when the overlap begins, and the component engaged first stays engaged.
    EXPECT_EQ(log.Count("Collided with a component while already engaged"), 1);
    EXPECT_EQ(second->activations, 0);
    first->Finish();
    // Longer than the pause of about 1.2 s after a finished component, so the walk has had time to
    // resume.
    Run(2);
    // The hero walks on while still touching the second one: it never begins to overlap again.
    EXPECT_TRUE(controller->moving);
    EXPECT_EQ(controller->EngagedComponent(), nullptr);
    EXPECT_EQ(second->activations, 0);

    // Handled components and objects that are not components are passed silently.
    log.Clear();
    FakeUnlockable* done = AddUnlockable({50, 0, 0});
    done->Handled = true;
    world.BeginBuild();
    eng::GameObject* junk = world.CreateGameObject("Junk");
    junk->transform()->SetPosition({50, 0, 0});
    junk->AddComponent<eng::BoxCollider>()->isTrigger = true;
    world.EndBuild();
    // One step out of reach, with both fully set up, so that the move onto the hero makes a new
    // overlap. The component already counts as handled when that contact comes.
    Step();
    done->transform()->SetPosition({0, 0, 0});
    junk->transform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(done->activations, 0);
    EXPECT_EQ(controller->EngagedComponent(), nullptr);
    EXPECT_FALSE(log.Contains("already engaged"));
}

TEST_F(Controller, MatchesReachTheEngagedComponentAndOnlyTheRightOnesMakeLunges) {
    FinishRunIn();
    // Nothing engaged: nothing happens.
    controller->NotifyMatch(BlockType::Sword, 3, MatchSource::BoardMovement);
    EXPECT_TRUE(commands.empty());

    FakeUnlockable* chest = AddUnlockable({4, 0, 0});
    Step();
    controller->NotifyMatch(BlockType::Sword, 3, MatchSource::BoardMovement);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(hero->queuedAttacks.Count(), 0);
    controller->NotifyMatch(BlockType::Key, 4, MatchSource::BoardMovement);
    ASSERT_EQ(hero->queuedAttacks.Count(), 1);
    EXPECT_TRUE(hero->queuedAttacks.backingList[0].isChestOpen);
    // The sword match is in the list too: the chest hears of both matches, though only the key one
    // made a lunge.
    ASSERT_EQ(chest->matches.size(), 2u);
    EXPECT_EQ(chest->matches[1], std::make_pair(BlockType::Key, 4));
    controller->UnlockEngaged(2);
    EXPECT_EQ(chest->keys, std::vector<int>{2});
    chest->Finish();
    // Outlasts both the lunge at the chest and the pause after it, so the mob meets a hero who is
    // walking and has nothing queued.
    Run(1.3f);

    RoomMob* mob = AddMob(Definition("Goblin", 100, 1000), {60, 0, 0});
    Step();
    mob->transform()->SetPosition({4, 0, 0});
    Step();
    ASSERT_EQ(controller->GetEngagedMob(), mob);
    EXPECT_TRUE(mob->leactive);
    // The reverse of the chest: against a mob a key match gives neither an attack command nor a
    // lunge.
    controller->NotifyMatch(BlockType::Key, 3, MatchSource::BoardMovement);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(hero->queuedAttacks.Count(), 0);
    controller->UnlockEngaged(3); // a mob has no locks
    // A ring match turns into a staff attack, and a match of 4 arrives with a modifier of 2.
    controller->NotifyMatch(BlockType::Ring, 4, MatchSource::BoardMovement);
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_EQ(hero->queuedAttacks.Count(), 1);
    // Refers into the queue's own storage, so it should be read before a step lets the hero take
    // the lunge out.
    const AttackData& lunge = hero->queuedAttacks.backingList[0];
    EXPECT_FALSE(lunge.isChestOpen);
    EXPECT_EQ(lunge.CurrentMob, mob);
    EXPECT_EQ(lunge.Source, AttackSource::Staff);
    EXPECT_EQ(lunge.WithModifier, 2);
}

// The boost is the progress expected for the finished component: 25, or 25 * 1.3 = 32.5 brought
// down to 32 if the perk fits its kind. Triumphant counts for mobs and Loot Lust for the door, so
// a chest under Triumphant stays at 25.
struct FinishCase {
    const char* what;
    std::string_view perk;
    RoomComponentKind kind;
    int boost;
};
const FinishCase kFinishCases[] = {
    {"mob", "", RoomComponentKind::Mob, 25},
    {"mob, Triumphant: 32.5 goes to 32", BattlefieldFilter::pTriumphant, RoomComponentKind::Mob, 32},
    {"chest, Triumphant does not count", BattlefieldFilter::pTriumphant, RoomComponentKind::Chest, 25},
    {"door, Loot Lust", BattlefieldFilter::pLootLust, RoomComponentKind::Door, 32}};
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.what; }

struct FinishedComponent : Controller, ::testing::WithParamInterface<FinishCase> {};

// Each component met by a hero of its own.
TEST_P(FinishedComponent, BoostsTheProgressAndTheHeroWalksOnAfterAPause) {
    const FinishCase& c = GetParam();
    FinishRunIn();
    // Set when the hero has already run in, so the boost has to go by the perks owned later on,
    // not by those he started with.
    for (auto& perk : pw.data().AllPerks) perk->Aquired = perk->PerkName == c.perk;
    // The end of the run-in has already counted one move, so later checks compare with this value
    // and not with zero.
    const int moveUps = corridor->moveUps;
    RoomComponent* component = nullptr;
    if (c.kind == RoomComponentKind::Mob) {
        RoomMob* mob = AddMob(Definition("Goblin", 10, 1000), {4, 0, 0});
        Step();
        Run(0.5f);
        mob->TakeDamage({.damage = 10, .mSource = MatchSource::BoardMovement, .skipSound = true});
        component = mob;
    } else {
        FakeUnlockable* u = AddUnlockable({4, 0, 0}, c.kind);
        Step();
        Run(0.5f);
        u->Finish();
        component = u;
    }
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(completes[0].ComponentCompleted, component);
    // Counted from the moment of engagement, not from the start of the game: the 0.5 s of waiting
    // and about one step. The run-in before it must not be included.
    EXPECT_NEAR(completes[0].CompleteTime, 0.5f + dt, 0.01f);
    EXPECT_EQ(director->boosts, (std::vector<std::pair<int, bool>>{{c.boost, true}}));
    EXPECT_EQ(controller->EngagedComponent(), nullptr);
    EXPECT_FALSE(controller->moving);
    // Brackets the pause: still standing 1.15 s after the finish, walking again at 1.25 s.
    Run(1.15f);
    EXPECT_EQ(corridor->moveUps, moveUps);
    Run(0.1f);
    EXPECT_EQ(corridor->moveUps, moveUps + 1);
    EXPECT_TRUE(controller->moving);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinishedComponent, ::testing::ValuesIn(kFinishCases), NameByWhat());

TEST_F(Controller, AMobKilledByPoisonWhileEngagedFinishesLikeAnyKill) {
    FinishRunIn();
    RoomMob* mob = AddMob(Definition("Goblin", 120, 1000), {4, 0, 0});
    Step();
    // A single point of health is left, so the poison can finish the mob within the half second
    // that follows.
    mob->currentHealth = 1;
    // The hit itself deals 0 damage, so the death has to come from the poison effect and not from
    // a direct blow. It must still raise one completion and one boost, as a normal kill does.
    mob->TakeDamage({.damage = 0,
                     .source = AttackSource::Staff,
                     .effect = AttackSpecialEffect::Poison,
                     .mSource = MatchSource::BoardMovement,
                     .skipSound = true});
    Run(0.5f);
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(director->boosts.size(), 1u);
    // The mob died at some point in the half second before, so 1.3 s more is sure to outlast the
    // pause.
    Run(1.3f);
    EXPECT_TRUE(controller->moving);
}

} // namespace
