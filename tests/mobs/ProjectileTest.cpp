/*
 * Follows a mob's projectile from launch to its end: on the hero's tight collider, on a door, or
 * when its flight time is over. Shots are found by name among the root objects of the world, and
 * hits are read from the fixture's lists. The hero has to be added before the tight collider,
 * which keeps a pointer to it. Some tests wait for a mob to fire, others instantiate the template
 * and start the flight by hand.
 */
#include <gtest/gtest.h>

#include "run/ParabolicMovement.h"
#include "run/Projectile.h"
#include "run/TightCharacterColliderHack.h"
#include "tests/mobs/FightFixture.h"

using namespace tc;
using tc::testing::mobs::FightFixture;

namespace {

struct Shots : FightFixture {
    eng::GameObject* tight = nullptr;

    void AddTightCollider() {
        world.BeginBuild();
        tight = world.CreateGameObject(TightCharacterColliderHack::ObjectName);
        tight->AddComponent<eng::BoxCollider>()->size = {6, 12};
        // Copies the current hero pointer, so a hero added later would not be linked.
        tight->AddComponent<TightCharacterColliderHack>()->theCharacter = hero;
        world.EndBuild();
    }
    int ShotsInFlight() {
        int n = 0;
        for (auto* go : world.RootObjects()) n += go->name() == "RoomMob_Projectile" ? 1 : 0;
        return n;
    }
    // Gives the first shot found, or null when there is none; callers assert that one is in flight
    // before they use it.
    ParabolicMovement* Shot() {
        for (auto* go : world.RootObjects())
            if (go->name() == "RoomMob_Projectile") return go->GetComponent<ParabolicMovement>();
        return nullptr;
    }
};

TEST_F(Shots, AShotReachesTheHerosTightColliderOnce) {
    AddHero({0, 0, 0});
    AddTightCollider();
    RoomMob* archer = AddMob(Definition("Ninja", 100, 1, true), {60, 0, 0});
    Run(1.2f + dt); // the first shot leaves
    ASSERT_EQ(ShotsInFlight(), 1);
    EXPECT_EQ(Shot()->_target, eng::Vec3(0, 5, 0));
    EXPECT_TRUE(Shot()->fullRotate);
    // Ends at about 2.2 s, before the second shot is due at 2.4 s, so exactly one hit can be
    // expected.
    Run(1.0f);
    ASSERT_EQ(projectileHits.size(), 1u);
    EXPECT_EQ(projectileHits[0], archer->_baseMob);
    EXPECT_EQ(ShotsInFlight(), 0);
    EXPECT_TRUE(meleeHits.empty()); // the hero's wide contact box is not what shots hit
}

TEST_F(Shots, ADoorInTheWayStopsTheShot) {
    AddHero({0, 0, 0});
    AddTightCollider();
    world.BeginBuild();
    eng::GameObject* door = world.CreateGameObject("RoomDoor4711");
    door->transform()->SetPosition({30, 10, 0});
    auto* box = door->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    // Spans x 25 to 35 and y -20 to 40, across the whole path: the arc over this distance tops out
    // near 30.
    box->size = {10, 60};
    world.EndBuild();
    AddMob(Definition("Ninja", 100, 1, true), {60, 0, 0});
    Run(1.2f + dt);
    ASSERT_EQ(ShotsInFlight(), 1);
    Run(1.0f);
    EXPECT_EQ(ShotsInFlight(), 0);
    EXPECT_TRUE(projectileHits.empty());
}

TEST_F(Shots, AShotFollowsTheScrollingCorridorAndEndsWithItsFlight) {
    AddHero({-200, 0, 0}); // in reach of nothing: the shot is made by hand
    eng::GameObject* roomParent = world.Find("RoomParent");
    RoomMob* archer = AddMob(Definition("Water Elemental", 100, 1000, true), {60, 0, 0});
    Step();
    eng::GameObject* go = world.Instantiate(archer->projectileTemplate, {60, 0, -2});
    auto* flight = go->GetComponent<ParabolicMovement>();
    // The target has to be in place before DoAnimation starts the flight.
    flight->_target = {0, 5, 0};
    flight->DoAnimation(archer->_baseMob);
    EXPECT_EQ(flight->_sprite->spriteName(), "RoomMob_WaterElemental_Projectile");
    Run(0.5f);
    const float halfway = go->transform()->position().x;
    EXPECT_NEAR(halfway, 30, 1);
    EXPECT_NEAR(go->transform()->position().y, 30, 0.5f); // the top of the arc
    // Stands in for the corridor scrolling under a shot already in the air.
    roomParent->transform()->Translate({-20, 0, 0});
    Step();
    // The shot keeps its own speed on top of the shift: 60 units in one second, so 1.5 in this
    // frame, and x goes from about 30 to 8.5.
    EXPECT_NEAR(go->transform()->position().x, halfway - 20 - 60 * dt, 0.01f);
    EXPECT_FLOAT_EQ(go->transform()->position().z, -2);
    // Brings the total past the one second of flight. There is no tight collider here, so the shot
    // ends by time alone.
    Run(0.6f);
    EXPECT_EQ(ShotsInFlight(), 0);
}

TEST_F(Shots, OnlyTheThreeShootersOfTheirOwnChangeAndSpinTheShot) {
    struct C {
        const char* mob;
        const char* sprite;
        bool spins;
    };
    const C cases[] = {{"Water Elemental", "RoomMob_WaterElemental_Projectile", true},
                       {"Ninja", "RoomMob_Ninja_Projectile", true},
                       {"Goblin Cannon Crew", "RoomMob_GoblinCannonCrew_Projectile", true},
                       {"Skeleton", "RoomMob_Projectile", false}};
    for (const C& c : cases) {
        SCOPED_TRACE(c.mob);
        // A fresh instance for each mob, so no picture or spin is left over from the case before.
        eng::GameObject* go = world.Instantiate(MobTemplates::Projectile(FightFixture::Options()), {0, 0, 0});
        auto* flight = go->GetComponent<ParabolicMovement>();
        flight->SetForMob(Definition(c.mob, 1, 1, true));
        EXPECT_EQ(flight->_sprite->spriteName(), c.sprite);
        EXPECT_EQ(flight->fullRotate, c.spins);
    }
}

} // namespace
