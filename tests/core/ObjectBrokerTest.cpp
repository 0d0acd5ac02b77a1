#include <gtest/gtest.h>

#include "data/EventPublisher.h"
#include "core/ObjectBroker.h"
#include "profile/Database.h"
#include "engine/core/World.h"

using namespace tc;

namespace {

// A start-up scene with the persistent database, a town without a bus, and a run with one.
struct BrokerFixture : ::testing::Test {
    eng::World world;
    Database* database = nullptr;
    BrokerFixture() {
        world.RegisterScene("InitialScene", [this](eng::World& w) {
            w.CreateGameObject("broker")->AddComponent<ObjectBroker>();
            auto* db = w.CreateGameObject("db");
            database = db->AddComponent<Database>();
            w.DontDestroyOnLoad(db);
        });
        world.RegisterScene("town", [](eng::World& w) { w.CreateGameObject("broker")->AddComponent<ObjectBroker>(); });
        world.RegisterScene("run", [](eng::World& w) {
            w.CreateGameObject("broker")->AddComponent<ObjectBroker>();
            w.CreateGameObject("bus")->AddComponent<EventPublisher>();
        });
        world.RegisterScene("empty", [](eng::World& w) { w.CreateGameObject("nothing"); });
    }
};

} // namespace

TEST_F(BrokerFixture, TwoRequestsSearchOnceAndAnotherSceneFindsTheSamePersistentObject) {
    world.LoadSceneNow("InitialScene");
    auto broker = ObjectBroker::Get();
    ASSERT_TRUE(broker);
    long before = world.findCount;
    EXPECT_EQ(broker->Database().get(), database);
    EXPECT_EQ(broker->Database().get(), database);
    EXPECT_EQ(world.findCount - before, 1);

    world.LoadSceneNow("town");
    EXPECT_FALSE(eng::alive(broker)); // the old scene's locator died with it
    auto townBroker = ObjectBroker::Get();
    ASSERT_TRUE(townBroker);
    EXPECT_EQ(townBroker->Database().get(), database);
}

TEST_F(BrokerFixture, AMissingServiceIsSearchedForOnEveryRequest) {
    world.LoadSceneNow("town");
    auto broker = ObjectBroker::Get();
    long before = world.findCount;
    EXPECT_FALSE(broker->EventPublisher());
    EXPECT_FALSE(broker->EventPublisher());
    EXPECT_EQ(world.findCount - before, 2);
}

TEST_F(BrokerFixture, ADestroyedServiceIsFoundAgain) {
    world.LoadSceneNow("run");
    auto broker = ObjectBroker::Get();
    auto first = broker->EventPublisher();
    ASSERT_TRUE(first);
    world.Destroy(first->gameObject());
    auto* replacement = world.CreateGameObject("bus2")->AddComponent<EventPublisher>();
    world.Frame(0.016f);
    long before = world.findCount;
    EXPECT_EQ(broker->EventPublisher().get(), replacement);
    EXPECT_EQ(broker->EventPublisher().get(), replacement);
    EXPECT_EQ(world.findCount - before, 1);
}

TEST_F(BrokerFixture, GetWithoutALocatorIsEmptyAndLooksAgain) {
    world.LoadSceneNow("empty");
    long before = world.findCount;
    EXPECT_FALSE(ObjectBroker::Get());
    EXPECT_FALSE(ObjectBroker::Get());
    EXPECT_EQ(world.findCount - before, 2);
    world.LoadSceneNow("run");
    EXPECT_TRUE(ObjectBroker::Get());
}
