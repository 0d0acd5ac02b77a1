/*
 * Runs two one-shot scene components and checks their lasting result: one sets its object's
 * position while the scene loads, the other logs a line and pushes a rigid body.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "presentation/AwakeMovey.h"
#include "presentation/Explode.h"

using namespace eng;

TEST(SceneEffects, AwakeMoveyPlacesItsObjectWhenTheSceneIsBuilt) {
    World world;
    world.RegisterScene("s", [](World& w) {
        GameObject* parent = w.CreateGameObject("parent");
        parent->transform()->SetPosition({10, 0, 0});
        GameObject* go = w.CreateGameObject("sign", parent->transform());
        // toPos is relative to the parent: 10 + 1 gives the x of 11 expected below, with no frame
        // run.
        go->AddComponent<tc::AwakeMovey>()->toPos = {1, 2, 3}; // set by the builder, read at Awake
    });
    world.LoadSceneNow("s");
    EXPECT_EQ(world.Find("sign")->transform()->position(), (Vec3{11, 2, 3}));
}

TEST(SceneEffects, ExplodeSaysBangAndPushesItsBodyOnce) {
    World world;
    LogCapture log;
    GameObject* go = world.CreateGameObject("debris");
    go->transform()->SetPosition({4, 4, 0});
    auto* body = go->AddComponent<Rigidbody>();
    body->useGravity = false;
    // The offset supplies the distance of 2, and so the falloff: 50 * (1 - 2/10) = 40, and 40 *
    // 0.02 s = 0.8.
    go->AddComponent<BoxCollider>()->offset = {2, 0, 0};
    go->AddComponent<tc::Explode>();
    world.time.fixedDeltaTime = 0.02f;
    world.Frame(0.01f);
    // Force 50 at distance 2 of radius 10, for one 0.02 s step: 0.8 units per second.
    EXPECT_NEAR(body->velocity.x, 0.8f, 1e-5f);
    EXPECT_EQ(log.Count("Bang!"), 1);
    // A repeated push or log line would show up after this second frame.
    world.Frame(0.01f);
    EXPECT_NEAR(body->velocity.x, 0.8f, 1e-5f);
    EXPECT_EQ(log.Count("Bang!"), 1);
}
