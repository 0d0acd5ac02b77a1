/*
 * Checks how rigid bodies turn forces, gravity, drag and spin into motion. Forces change the
 * velocity at the moment of the call, and the position follows only when the world runs a frame.
 * An impulse is divided by the mass alone, while an ordinary force is also multiplied by
 * fixedDeltaTime, so that value must be set before the call. The last test compares a world's own
 * update with stepping the same bodies one at a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace eng;

namespace {

struct Bodies : ::testing::Test {
    World world;
    Rigidbody* Body(Vec3 pos, float mass = 1) {
        GameObject* go = world.CreateGameObject("debris");
        go->transform()->SetPosition(pos);
        auto* b = go->AddComponent<Rigidbody>();
        b->mass = mass;
        // Gravity is off by default here so that a test sees only the push it makes; tests about
        // gravity turn it on again.
        b->useGravity = false;
        return b;
    }
    void Vec3Near(Vec3 got, Vec3 want, float eps = 1e-4f) {
        EXPECT_NEAR(got.x, want.x, eps);
        EXPECT_NEAR(got.y, want.y, eps);
        EXPECT_NEAR(got.z, want.z, eps);
    }
};

} // namespace

TEST_F(Bodies, ImpulseChangesVelocityByItsSizeOverMassAndAForceActsForOneStep) {
    Rigidbody* b = Body({0, 0, 0}, 2);
    b->AddForce({4, 0, 0}, ForceMode::Impulse);
    Vec3Near(b->velocity, {2, 0, 0});
    world.time.fixedDeltaTime = 0.02f;
    b->AddForce({0, 100, 0});
    // 100 * 0.02 / 2 adds 1 to y, and the earlier x velocity is kept.
    Vec3Near(b->velocity, {2, 1, 0});
    // Bodies move by the length of the frame, not by fixedDeltaTime: 2 * 0.25 = 0.5 in x.
    world.Frame(0.25f);
    Vec3Near(b->transform()->position(), {0.5f, 0.25f, 0});
}

TEST_F(Bodies, GravityAndDragAreIntegratedInGameTime) {
    Rigidbody* falling = Body({0, 0, 0});
    falling->useGravity = true;
    Rigidbody* slowed = Body({0, 0, 0});
    slowed->velocity = {10, 0, 0};
    slowed->drag = 1;
    world.Frame(0.1f);
    EXPECT_NEAR(falling->velocity.y, -0.981f, 1e-5f);
    // The velocity is updated before the position; in the other order the body would not have
    // moved in its first frame.
    EXPECT_NEAR(falling->transform()->position().y, -0.0981f, 1e-5f);
    // Drag divides the velocity by 1 + drag * time, so it slows a body without ever reversing it.
    EXPECT_NEAR(slowed->velocity.x, 10 / 1.1f, 1e-4f);
    // A stopped clock stops the bodies.
    world.time.timeScale = 0;
    Vec3 before = falling->transform()->position();
    world.Frame(0.1f);
    Vec3Near(falling->transform()->position(), before);
}

TEST_F(Bodies, ExplosionPushesAwayWithLinearFalloffInsideItsRadius) {
    struct Case {
        Vec3 body;
        float wantSpeed; // force 100, radius 10, impulse, mass 1
    };
    // The expected speed is 100 * (1 - distance / 10), for example 80 at distance 2, and nothing
    // beyond the radius.
    const Case cases[] = {
        {{5, 0, 0}, 50},      // halfway: half the force
        {{0, 2, 0}, 80},
        {{0, 0, -7.5f}, 25},  // in depth as well
        {{10.5f, 0, 0}, 0},   // outside the radius
        {{0, 0, 0}, 0},       // on the centre: no direction, no push
    };
    for (const Case& c : cases) {
        Rigidbody* b = Body(c.body);
        b->AddExplosionForce(100, {0, 0, 0}, 10, ForceMode::Impulse);
        EXPECT_NEAR(b->velocity.Length(), c.wantSpeed, 1e-3f);
        // In the centre case the direction has no length, and normalising it carelessly would give
        // NaN.
        EXPECT_FALSE(std::isnan(b->velocity.x));
        // Without a push there is no direction to compare, and the division below would be by
        // zero.
        if (c.wantSpeed > 0) {
            Vec3 dir = b->velocity / b->velocity.Length();
            Vec3Near(dir, c.body / c.body.Length());
        }
    }
}

TEST_F(Bodies, ExplosionOnItsOwnPositionPushesAlongTheColliderOffset) {
    Rigidbody* b = Body({3, 3, 0});
    b->gameObject()->AddComponent<BoxCollider>()->offset = {0, 1, 0};
    world.time.fixedDeltaTime = 0.02f;
    b->AddExplosionForce(50, b->transform()->position(), 10);
    // The distance is measured to the collider's centre, 1 unit up, so the falloff is 1 - 1 / 10 =
    // 0.9. The default mode then applies the time step: 50 * 0.9 * 0.02 = 0.9.
    Vec3Near(b->velocity, {0, 50 * 0.9f * 0.02f, 0});
}

TEST_F(Bodies, KinematicBodiesIgnoreForcesAndGravity) {
    Rigidbody* b = Body({1, 1, 0});
    b->isKinematic = true;
    // Body switched gravity off, so without this line the test would say nothing about gravity.
    b->useGravity = true;
    b->AddForce({5, 5, 0}, ForceMode::Impulse);
    b->AddExplosionForce(100, {0, 0, 0}, 0);
    world.Frame(0.1f);
    Vec3Near(b->velocity, {0, 0, 0});
    Vec3Near(b->transform()->position(), {1, 1, 0});
}

// Pictures on a flat screen: a body held in its plane keeps its drawing depth whatever pushes it.
TEST_F(Bodies, ABodyHeldInItsPlaneKeepsItsDepth) {
    Rigidbody* b = Body({0, 0, -13});
    b->freezePositionZ = true;
    b->AddExplosionForce(10, {0, 0, 1}, 0, ForceMode::Impulse); // straight toward the camera
    b->AddForce({2, 0, -4}, ForceMode::Impulse);
    world.Frame(0.25f);
    EXPECT_FLOAT_EQ(b->transform()->position().z, -13);
    // The push in depth is removed from the velocity as well, so none is stored up for later,
    // while the x part of the same impulse still acts.
    EXPECT_FLOAT_EQ(b->velocity.z, 0);
    EXPECT_NEAR(b->transform()->position().x, 0.5f, 1e-4f);
}

TEST_F(Bodies, AngularVelocityTurnsAboutZ) {
    Rigidbody* b = Body({0, 0, 0});
    b->angularVelocity = {0, 0, 3.14159265f};
    world.Frame(0.25f);
    // The velocity is in radians per second and the angle in degrees: a quarter of pi is 45.
    EXPECT_NEAR(b->transform()->localEulerAngles().z, 45, 1e-3f);
}

TEST_F(Bodies, DestroyedBodyIsNoLongerMoved) {
    Rigidbody* b = Body({0, 0, 0});
    b->velocity = {1, 0, 0};
    world.Destroy(b->gameObject());
    world.Frame(0.1f);
    world.Frame(0.1f); // would touch freed memory if the body were still listed
    EXPECT_EQ(world.Find("debris"), nullptr);
}

// Fragments hanging from one parent, the parent itself a moving body listed between them: each
// lands exactly where moving it alone, in the same order, puts it.
TEST(BodiesUnderOneParent, MoveExactlyAsEachMovedAlone) {
    // Builds the same scene each time, so two instances differ only in how they are moved. The
    // world is declared first and so destroyed last, after the pointers into it.
    struct Made {
        World world;
        Rigidbody* parent = nullptr;
        std::vector<Rigidbody*> order; // as the world lists them
        Made() {
            GameObject* piece = world.CreateGameObject("piece");
            piece->transform()->SetPosition({3, -7, 2});
            // A turned and unevenly scaled parent makes the conversion between world and local
            // positions matter for each fragment.
            piece->transform()->SetLocalEulerAngles({0, 0, 33});
            piece->transform()->SetLocalScale({1.7f, 0.6f, 1});
            auto fragment = [&](Vec3 at, Vec3 v) {
                GameObject* f = world.CreateGameObject("fragment", piece->transform());
                f->transform()->SetLocalPosition(at);
                auto* b = f->AddComponent<Rigidbody>();
                b->velocity = v;
                b->angularVelocity = {0, 0, 2};
                order.push_back(b);
            };
            fragment({1, 2, 0}, {4, -1, 0});
            parent = piece->AddComponent<Rigidbody>(); // after the first fragment, before the rest
            parent->velocity = {-3, 5, 0};
            parent->angularVelocity = {0, 0, 1};
            order.push_back(parent);
            fragment({-2, 0.5f, 0}, {1, 1, 0.5f});
            fragment({0.7f, -3, 0}, {-2, 6, 0});
        }
    };
    Made byWorld, alone;
    for (int frame = 0; frame < 12; ++frame) {
        byWorld.world.Frame(1.0f / 60);
        // Steps the bodies in listed order, because moving the parent also carries its fragments
        // along and the order affects the result.
        for (Rigidbody* b : alone.order) b->Step(1.0f / 60, Physics::Of(alone.world).gravity);
    }
    for (size_t i = 0; i < byWorld.order.size(); ++i) {
        Vec3 got = byWorld.order[i]->transform()->position(), want = alone.order[i]->transform()->position();
        // Compared without tolerance: a faster way of moving children must give the very same
        // floats, not just close ones.
        EXPECT_EQ(got.x, want.x) << i;
        EXPECT_EQ(got.y, want.y) << i;
        EXPECT_EQ(got.z, want.z) << i;
    }
    // Guards against an empty success: two worlds in which nothing moved would also agree.
    EXPECT_NE(byWorld.parent->transform()->localPosition().x, 3.0f);
}
