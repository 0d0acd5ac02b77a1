/*
 * Checks how often a service request has to search the world, using the difference in
 * world.findCount around the requests. The fixture registers four small scenes; a test loads one,
 * gets its locator through ObjectBroker::Get and then asks that locator, or the static Find, for a
 * component by type. A found service is kept and answered without another search while it lives,
 * whereas a miss is not remembered. The counter has to be read after the scene is loaded, and
 * after Get where the locator's own search should stay out of the count.
 */
#include <gtest/gtest.h>

#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "engine/core/World.h"
#include "profile/Database.h"

using namespace tc;

namespace {

// A start-up scene with the persistent database, a town without a bus, and a run with one.
struct BrokerFixture : ::testing::Test {
    eng::World world;
    // Null until InitialScene has been loaded, because the scene's builder assigns it.
    Database* database = nullptr;
    BrokerFixture() {
        world.RegisterScene("InitialScene", [this](eng::World& w) {
            w.CreateGameObject("broker")->AddComponent<ObjectBroker>();
            auto* db = w.CreateGameObject("db");
            database = db->AddComponent<Database>();
            // Keeps the database alive when a later scene replaces this one. Without it the
            // pointer in the fixture would dangle after the town loads.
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
    auto broker = ObjectBroker::Get(world);
    ASSERT_TRUE(broker);
    // Read after Get, so the one search counted below is the search for the database. The static
    // Find then goes through the same locator and gets the kept result.
    long before = world.findCount;
    EXPECT_EQ(broker->Service<Database>().get(), database);
    EXPECT_EQ(ObjectBroker::Find<Database>(world).get(), database);
    EXPECT_EQ(world.findCount - before, 1);

    world.LoadSceneNow("town");
    EXPECT_FALSE(eng::alive(broker)); // the old scene's locator died with it
    auto townBroker = ObjectBroker::Get(world);
    ASSERT_TRUE(townBroker);
    // The town builds no database of its own, so a match can only be the object carried over from
    // InitialScene.
    EXPECT_EQ(townBroker->Service<Database>().get(), database);
}

TEST_F(BrokerFixture, AMissingServiceIsSearchedForOnEveryRequest) {
    world.LoadSceneNow("town");
    auto broker = ObjectBroker::Get(world);
    long before = world.findCount;
    EXPECT_FALSE(broker->Service<EventPublisher>());
    EXPECT_FALSE(broker->Service<EventPublisher>());
    // The town has no bus. If the empty result were kept, the second request would cost nothing
    // and the difference would be 1.
    EXPECT_EQ(world.findCount - before, 2);
}

TEST_F(BrokerFixture, ADestroyedServiceIsFoundAgain) {
    world.LoadSceneNow("run");
    auto broker = ObjectBroker::Get(world);
    auto first = broker->Service<EventPublisher>();
    ASSERT_TRUE(first);
    world.Destroy(first->gameObject());
    auto* replacement = world.CreateGameObject("bus2")->AddComponent<EventPublisher>();
    world.Frame(0.016f);
    EXPECT_FALSE(eng::alive(first)) << "a kept reference reads as gone, never dangles";
    long before = world.findCount;
    EXPECT_EQ(broker->Service<EventPublisher>().get(), replacement);
    EXPECT_EQ(broker->Service<EventPublisher>().get(), replacement);
    // The first request sees that its kept bus is gone and searches once; the second is answered
    // with the replacement.
    EXPECT_EQ(world.findCount - before, 1);
}

TEST_F(BrokerFixture, GetWithoutALocatorIsEmptyAndLooksAgain) {
    world.LoadSceneNow("empty");
    long before = world.findCount;
    EXPECT_FALSE(ObjectBroker::Get(world));
    EXPECT_FALSE(ObjectBroker::Get(world));
    EXPECT_EQ(world.findCount - before, 2);
    world.LoadSceneNow("run");
    EXPECT_TRUE(ObjectBroker::Get(world));
}

TEST_F(BrokerFixture, WithoutALocatorAServiceIsFoundByTypeAndNotKept) {
    world.LoadSceneNow("empty");
    auto* bus = world.CreateGameObject("bus")->AddComponent<EventPublisher>();
    // This first lookup stays outside the count. If it left anything behind, the repeat below
    // would need fewer than two searches.
    EXPECT_EQ(ObjectBroker::Find<EventPublisher>(world).get(), bus);
    long before = world.findCount;
    EXPECT_EQ(ObjectBroker::Find<EventPublisher>(world).get(), bus);
    EXPECT_EQ(world.findCount - before, 2) << "a search for the locator, then one for the bus";
}

TEST_F(BrokerFixture, AReferenceSetInTheSceneIsHandedOutWithoutASearch) {
    world.LoadSceneNow("run");
    auto broker = ObjectBroker::Get(world);
    auto* second = world.CreateGameObject("bus2")->AddComponent<EventPublisher>();
    broker->Set(second); // the first bus would be found by type
    // The scene's own bus still exists, so getting the second one with no search shows that the
    // set reference was used.
    long before = world.findCount;
    EXPECT_EQ(broker->Service<EventPublisher>().get(), second);
    EXPECT_EQ(world.findCount - before, 0);
}

TEST(ObjectBroker, EachWorldFindsItsOwnLocator) {
    eng::World a, b;
    auto* inA = a.CreateGameObject("broker")->AddComponent<ObjectBroker>();
    auto* inB = b.CreateGameObject("broker")->AddComponent<ObjectBroker>();
    EXPECT_EQ(ObjectBroker::Get(a).get(), inA);
    EXPECT_EQ(ObjectBroker::Get(b).get(), inB);
    // Asking the first world again after the second would expose a locator remembered globally
    // instead of per world.
    EXPECT_EQ(ObjectBroker::Get(a).get(), inA);
}
