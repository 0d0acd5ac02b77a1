/*
 * Kills mobs in a simulated fight and checks which events are raised, in what order, and what is
 * paid out. Where one hit is enough, Kill runs a frame, empties the event log, deals a lethal blow
 * and returns the log, so a test sees only what the death itself caused. The fixture's resources
 * are not emptied there, so a test that kills more than once must clear them itself. Experience
 * and score are paid at once, while drops need more game time to be run.
 */
#include <gtest/gtest.h>

#include "tests/mobs/FightFixture.h"
#include "tests/support/CaseName.h"

using namespace tc;
using tc::testing::NameByWhat;
using tc::testing::mobs::FightFixture;

namespace {

struct MobDeath : FightFixture {
    // Twice the current health makes the hit lethal in one go, 80 points against 40 for the
    // Archer. The result is a copy; events itself keeps growing, so a later Count can still find a
    // drop that arrives after the kill.
    std::vector<std::string> Kill(RoomMob* mob, AttackSource source = AttackSource::Sword, bool orb = false) {
        mob->ComponentFinished.Add([this](eng::Object*) { events.push_back("ComponentFinished"); });
        Step();
        events.clear();
        mob->TakeDamage({.damage = mob->currentHealth * 2,
                         .source = source,
                         .mSource = MatchSource::BoardMovement,
                         .orbSource = orb,
                         .skipSound = true});
        return events;
    }
};

TEST_F(MobDeath, AKillRaisesItsEventsInOrderThenPaysThenFinishes) {
    director->progress = 10; // just in time
    RoomMob* mob = AddMob(Definition("Archer", 40, 1000, true, true, 0.5f, 1, 10));
    const std::vector<std::string> order = {"AttackResult",
                                            "MobKilled",
                                            "BossMobKilled",
                                            "MobKilledJustInTime",
                                            "MobKilledInOneHit",
                                            "RangedMobKilledUsingOnlySwordsAndAxes",
                                            "ResourceCollected",
                                            "ResourceCollected",
                                            "ComponentFinished"};
    // The whole list is compared, so one extra event or one swapped pair fails.
    EXPECT_EQ(Kill(mob), order);
    // A boss scores twice its experience.
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].amount, 10);
    EXPECT_EQ(resources[0].resourceType, ResourceType::Experience);
    EXPECT_EQ(resources[0].source, RewardSource::Mob);
    EXPECT_EQ(resources[1].amount, 20);
    EXPECT_EQ(resources[1].resourceType, ResourceType::Score);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].exp, 10);
    EXPECT_EQ(notices[0].score, 20);
    EXPECT_FLOAT_EQ(notices[0].at.x, -10);
    EXPECT_FLOAT_EQ(notices[0].at.y, 20);
    EXPECT_FLOAT_EQ(notices[0].at.z, -12);
    EXPECT_EQ(mob->mobSprite->spriteName(), "RoomMob_Goblin_Dead");
    EXPECT_TRUE(mob->healthBar->IsHidden());
}

struct KillCase {
    const char* what;
    bool ranged;
    // The table pins the limit for the armoured event: with a staff, 0.98 raises it and 0.99 does
    // not.
    float physical;
    AttackSource source;
    bool orb;
    std::vector<std::string> kills;
};
// No row touches the director's progress, so MobKilledJustInTime is expected nowhere. The ranged
// row uses a staff because a sword would add the ranged event seen in the test above.
const KillCase kKillCases[] = {
    {"plain sword kill", false, 1, AttackSource::Sword, false, {"MobKilled", "MobKilledInOneHit"}},
    {"armoured mob, staff", false, 0.98f, AttackSource::Staff, false,
     {"MobKilled", "MobKilledInOneHit", "ArmouredMobKilledWithOnlyOrbsAndStaves"}},
    {"0.99 is not armoured", false, 0.99f, AttackSource::Staff, false, {"MobKilled", "MobKilledInOneHit"}},
    {"ranged mob, staff", true, 1, AttackSource::Staff, false, {"MobKilled", "MobKilledInOneHit"}},
    {"orb item", false, 1, AttackSource::Staff, true, {"MobKilled", "MobKilledInOneHit", "MobKilledUsingOnlyOrbs"}},
};
// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// shown as the raw bytes of the struct.
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.what; }

struct MobKills : MobDeath, ::testing::WithParamInterface<KillCase> {};

// Each kill in a fight of its own.
TEST_P(MobKills, OnlyTheKillEventsWhoseConditionsHoldAreRaised) {
    const KillCase& c = GetParam();
    RoomMob* mob = AddMob(Definition("M", 30, 1000, c.ranged, false, c.physical));
    std::vector<std::string> kills;
    // The three names filtered out accompany a kill whatever its conditions. The rest keep their
    // order, so the table checks order too.
    for (auto& e : Kill(mob, c.source, c.orb))
        if (e != "AttackResult" && e != "ResourceCollected" && e != "ComponentFinished") kills.push_back(e);
    EXPECT_EQ(kills, c.kills);
}

INSTANTIATE_TEST_SUITE_P(Cases, MobKills, ::testing::ValuesIn(kKillCases), NameByWhat());

TEST_F(MobDeath, TwoHitsAreNotOneAndAnOrdinaryMobScoresByTheOtherFactor) {
    RoomMob* mob = AddMob(Definition("M", 30, 1000, false, false, 1, 1, 10));
    Step();
    mob->TakeDamage({.damage = 10,
                     .source = AttackSource::Sword,
                     .mSource = MatchSource::BoardMovement,
                     .skipSound = true});
    // 10 + 20 is exactly the 30 hit points, so this hit kills although it is smaller than the full
    // health.
    mob->TakeDamage({.damage = 20,
                     .source = AttackSource::Sword,
                     .mSource = MatchSource::BoardMovement,
                     .skipSound = true});
    EXPECT_EQ(Count("MobKilledInOneHit"), 0);
    // Two payments prove that the mob died, so the zero above is not just a mob still standing.
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[1].amount, 16); // round(16.3)
}

TEST_F(MobDeath, DropsComeAfterTheirPauseFromTheRollerOrTheMobsOwnItem) {
    auto purse = RoomChestLoot::Create(1, "Purse", 40, 0, 6, 100, "");
    // The roller gets a raw pointer, so purse has to stay in scope until the drop has been paid.
    roller->drop = purse.get();
    RoomMob* rolled = AddMob(Definition("M", 30, 1000));
    Kill(rolled);
    EXPECT_EQ(roller->rolls, 1);
    // Removes the experience and score of the kill itself, leaving the list to the drop.
    resources.clear();
    // The two runs bracket the pause: nothing after 0.55 s, everything by 0.65 s.
    Run(0.55f);
    EXPECT_TRUE(resources.empty());
    Run(0.1f);
    // Gold and stone (wood is 0 and raises nothing) and the score, all from no particular source.
    ASSERT_EQ(resources.size(), 3u);
    EXPECT_EQ(resources[0].resourceType, ResourceType::Gold);
    EXPECT_EQ(resources[0].amount, 40);
    EXPECT_EQ(resources[1].resourceType, ResourceType::Stone);
    EXPECT_EQ(resources[2].resourceType, ResourceType::Score);
    for (auto& r : resources) EXPECT_EQ(r.source, RewardSource::Unspecified);

    auto axe = InactiveInventoryItem::Create(1, "Axe", "Item_Axe", {});
    // Taken before the move below, which leaves axe empty while the item stays at the same
    // address.
    InactiveInventoryItem* axeRecord = axe.get();
    pw.data().AllInventoryItems.push_back(std::move(axe));
    RoomMob* carrier = AddMob(Definition("M", 30, 1000));
    carrier->preDefinedRewardName = "Axe";
    Kill(carrier);
    EXPECT_EQ(carrier->predefinedReward, axeRecord);
    EXPECT_EQ(roller->rolls, 1); // the roller is not asked
    Run(0.65f);
    EXPECT_EQ(Count("ItemFound"), 1);

    RoomMob* lost = AddMob(Definition("M", 30, 1000));
    lost->preDefinedRewardName = "No such item";
    Kill(lost);
    // Well past the 0.65 s that was enough above, so a missing item is not merely a late one. The
    // count can be 0 again because Kill emptied the log.
    Run(1);
    EXPECT_EQ(Count("ItemFound"), 0);
    EXPECT_EQ(roller->rolls, 1);
}

} // namespace
