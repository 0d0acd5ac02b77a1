/*
 * Checks how the physics chooses one collider for a screen point or a ray. A point is tested in x
 * and y and the lowest z wins, with ties going to the collider made later; a ray takes the nearest
 * shape ahead of its origin. Disabled colliders and inactive objects drop out of the choice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

struct Picking : ::testing::Test {
    World world;
    Collider* Box(const char* name, Vec3 pos, Vec2 size = {2, 2}) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->SetPosition(pos);
        auto* c = go->AddComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    Physics& physics() { return Physics::Of(world); }
};

} // namespace

TEST_F(Picking, TheFrontColliderUnderAPointWins) {
    Collider* back = Box("tile", {0, 0, -1});
    Collider* front = Box("button", {0, 0, -5});
    Collider* behind = Box("floor", {0, 0, 3}, {10, 10});
    EXPECT_EQ(physics().ColliderAt({0.5f, 0.5f}), front);
    // Switching off the collider and, below, deactivating its object both uncover the next one
    // behind.
    front->SetEnabled(false);
    EXPECT_EQ(physics().ColliderAt({0.5f, 0.5f}), back);
    back->gameObject()->SetActive(false);
    EXPECT_EQ(physics().ColliderAt({0.5f, 0.5f}), behind);
    EXPECT_EQ(physics().ColliderAt({20, 0}), nullptr);
}

TEST_F(Picking, EqualDepthGoesToTheLaterMadeOne) {
    Box("first", {0, 0, -1});
    Collider* second = Box("second", {0.5f, 0, -1});
    // Made last but covering only x 4 to 6, so creation order decides only among colliders under
    // the point.
    Box("third", {5, 0, -1});
    EXPECT_EQ(physics().ColliderAt({0.2f, 0}), second);
}

TEST_F(Picking, TriggersAndCirclesArePickedByTheirShape) {
    GameObject* go = world.CreateGameObject("knob");
    go->transform()->SetLocalScale({3, 1, 1});
    auto* c = go->AddComponent<CircleCollider>();
    c->radius = 1; // scaled by 3
    c->isTrigger = true;
    EXPECT_EQ(physics().ColliderAt({2.9f, 0}), c);
    // The point is about 3.11 from the centre, just beyond the radius of 3.
    EXPECT_EQ(physics().ColliderAt({2.2f, 2.2f}), nullptr); // inside the box around it, outside the disc
}

TEST_F(Picking, ARayMeetsTheNearestColliderInFrontOfItsOrigin) {
    Collider* far = Box("far", {0, 0, 10});
    Collider* near = Box("near", {0, 0, 0});
    // Lies 10 units behind the ray's origin and must not count as a hit.
    Box("behindTheCamera", {0, 0, -20});
    // A camera at z -10 looking along +z.
    auto hit = physics().Raycast({0.5f, 0.5f, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    EXPECT_FLOAT_EQ(hit->distance, 10);
    near->SetEnabled(false);
    hit = physics().Raycast({0.5f, 0.5f, -10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far);
    // A slanted ray meets the plane of a shape where it crosses it.
    hit = physics().Raycast({-3, 0.5f, 5}, {0.5f, 0, 1});
    // The plane at z 10 is reached after 5 steps of the direction, at x = -3 + 5 * 0.5 = -0.5,
    // inside the box.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, far);
    EXPECT_NEAR(hit->point.x, -0.5f, 1e-5f);
    // Distance is true length, not a multiple of the direction, which is not normalised: 5 * 1.118
    // is about 5.59.
    EXPECT_NEAR(hit->distance, 5 * std::sqrt(1.25f), 1e-4f);
    EXPECT_FALSE(physics().Raycast({0, 0, -10}, {1, 0, 0})); // parallel to every shape
}
