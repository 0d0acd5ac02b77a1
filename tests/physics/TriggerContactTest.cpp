#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

// Writes "<own object>.<call>(<other object>)" for every contact callback.
struct Listener : Component {
    std::vector<std::string>* trace = nullptr;
    void Note(const char* what, Collider* other) {
        trace->push_back(gameObject()->name() + "." + what + "(" + other->name() + ")");
    }
    void OnTriggerEnter(Collider* o) override { Note("Enter", o); }
    void OnTriggerStay(Collider* o) override { Note("Stay", o); }
    void OnTriggerExit(Collider* o) override { Note("Exit", o); }
};

struct Contacts : ::testing::Test {
    World world;
    std::vector<std::string> trace;

    template <class C = BoxCollider>
    C* Make(const std::string& name, Vec3 pos, bool trigger) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->SetPosition(pos);
        auto* c = go->AddComponent<C>();
        c->isTrigger = trigger;
        go->AddComponent<Listener>()->trace = &trace;
        return c;
    }
    std::vector<std::string> Step() {
        trace.clear();
        world.Frame(0.016f);
        return trace;
    }
};

using Trace = std::vector<std::string>;

} // namespace

TEST_F(Contacts, EnterThenStayEachFrameThenExitOnce) {
    auto* door = Make("RoomDoor", {0, 0, 0}, true);
    auto* hero = Make("TightCharacterCollider", {5, 0, 0}, false);

    EXPECT_EQ(Step(), Trace{});
    hero->transform()->SetPosition({0.5f, 0, 0});
    EXPECT_EQ(Step(), (Trace{"RoomDoor.Enter(TightCharacterCollider)", "TightCharacterCollider.Enter(RoomDoor)"}));
    EXPECT_EQ(Step(), (Trace{"RoomDoor.Stay(TightCharacterCollider)", "TightCharacterCollider.Stay(RoomDoor)"}));
    EXPECT_EQ(Step(), (Trace{"RoomDoor.Stay(TightCharacterCollider)", "TightCharacterCollider.Stay(RoomDoor)"}));
    hero->transform()->SetPosition({3, 0, 0});
    EXPECT_EQ(Step(), (Trace{"RoomDoor.Exit(TightCharacterCollider)", "TightCharacterCollider.Exit(RoomDoor)"}));
    EXPECT_EQ(Step(), Trace{});
    // A second visit begins afresh.
    hero->transform()->SetPosition({0, 0, 0});
    EXPECT_EQ(Step()[0], "RoomDoor.Enter(TightCharacterCollider)");
    (void)door;
}

TEST_F(Contacts, TwoSolidCollidersMakeNoContact) {
    Make("a", {0, 0, 0}, false);
    Make("b", {0, 0, 0}, false);
    EXPECT_EQ(Step(), Trace{});
}

TEST_F(Contacts, ShapesOverlapInXyWithScaleAndOffset) {
    struct Case {
        const char* what;
        bool circle;
        Vec3 otherPos;
        bool touches;
    };
    // The trigger: a 2x2 box at the origin scaled by 2 and moved by an offset of (1, 0), so it
    // covers x in [0, 4] and y in [-2, 2]; z never matters for contacts.
    const Case cases[] = {
        {"box inside", false, {3.5f, 0, 0}, true},
        {"box left of the offset shape", false, {-1.2f, 0, 0}, false},
        {"box at another depth", false, {2, 1, -40}, true},
        {"circle near a corner, outside", true, {4.4f, 2.4f, 0}, false},
        {"circle touching an edge", true, {4.4f, 0, 0}, true},
    };
    for (const Case& c : cases) {
        World w;
        GameObject* t = w.CreateGameObject("trigger");
        t->transform()->SetLocalScale({2, 2, 1});
        auto* box = t->AddComponent<BoxCollider>();
        box->size = {2, 2};
        box->offset = {1, 0, 0};
        box->isTrigger = true;
        GameObject* o = w.CreateGameObject("other");
        o->transform()->SetPosition(c.otherPos);
        if (c.circle)
            o->AddComponent<CircleCollider>()->radius = 0.5f;
        else
            o->AddComponent<BoxCollider>()->size = {0.2f, 0.2f};
        w.Frame(0.016f);
        EXPECT_EQ(Physics::Of(w).ContactCount(), c.touches ? 1u : 0u) << c.what;
    }
}

// Several triggers and solid colliders over one another, one of them made first but switched on
// last: every pair with a trigger in it is heard once, in the order the colliders were made, the
// earlier-made one first; solid pairs make none.
TEST_F(Contacts, ACrowdIsHeardPairByPairInTheOrderItWasMade) {
    // Inactive from before its collider is added: it wakes, and so joins the physics, last.
    GameObject* late = world.CreateGameObject("s1");
    late->SetActive(false);
    late->AddComponent<BoxCollider>();
    late->AddComponent<Listener>()->trace = &trace;
    Make("t1", {0.5f, 0, 0}, true);
    auto* t2 = Make("t2", {0, 0.5f, 0}, true);
    Make("s2", {0.2f, 0.2f, 0}, false);
    Make("far", {40, 0, 0}, true);
    EXPECT_EQ(Step(), (Trace{"t1.Enter(t2)", "t2.Enter(t1)", "t1.Enter(s2)", "s2.Enter(t1)", "t2.Enter(s2)",
                             "s2.Enter(t2)"}));
    late->SetActive(true);
    EXPECT_EQ(Step(), (Trace{"s1.Enter(t1)", "t1.Enter(s1)", "s1.Enter(t2)", "t2.Enter(s1)", "t1.Stay(t2)",
                             "t2.Stay(t1)", "t1.Stay(s2)", "s2.Stay(t1)", "t2.Stay(s2)", "s2.Stay(t2)"}));
    t2->transform()->SetPosition({20, 0, 0});
    EXPECT_EQ(Step(), (Trace{"s1.Exit(t2)", "t2.Exit(s1)", "t1.Exit(t2)", "t2.Exit(t1)", "t2.Exit(s2)",
                             "s2.Exit(t2)", "s1.Stay(t1)", "t1.Stay(s1)", "t1.Stay(s2)", "s2.Stay(t1)"}));
}

// Colliders hanging from two parents, made alternately: each box is placed and scaled by its own
// parent.
TEST_F(Contacts, ChildrenOfDifferentParentsArePlacedByTheirOwn) {
    GameObject* near = world.CreateGameObject("near");
    near->transform()->SetLocalScale({2, 2, 1});
    near->transform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* far = world.CreateGameObject("far");
    far->transform()->SetPosition({100, 0, 0});
    auto child = [&](const char* name, GameObject* parent, Vec3 local, bool trigger) {
        GameObject* go = world.CreateGameObject(name, parent->transform());
        go->transform()->SetLocalPosition(local);
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = trigger;
        go->AddComponent<Listener>()->trace = &trace;
    };
    child("t", near, {0, 0, 0}, true);          // covers [-1, 1] both ways
    child("a", far, {-99.5f, 0, 0}, false);     // at x 0.5
    child("b", near, {0, -0.7f, 0}, false);     // turned with its parent: at x 1.4, scaled to 2 wide
    child("c", far, {0, 0, 0}, false);          // at x 100
    child("d", near, {0, -1.2f, 0}, false);     // at x 2.4, from 1.4: just clear of t
    EXPECT_EQ(Step(), (Trace{"t.Enter(a)", "a.Enter(t)", "t.Enter(b)", "b.Enter(t)"}));
}

TEST_F(Contacts, SwitchedOffColliderEndsItsContactsAndStartsNone) {
    auto* trigger = Make("trigger", {0, 0, 0}, true);
    auto* a = Make("a", {0, 0, 0}, false);
    Step();
    a->SetEnabled(false);
    // The trigger hears the exit; a's own listener is still enabled and hears it too.
    EXPECT_EQ(Step(), (Trace{"trigger.Exit(a)", "a.Exit(trigger)"}));
    EXPECT_EQ(Step(), Trace{});

    auto* b = Make("b", {0, 0, 0}, false);
    b->gameObject()->SetActive(false);
    trigger->SetEnabled(false);
    EXPECT_EQ(Step(), Trace{});
    trigger->SetEnabled(true);
    EXPECT_EQ(Step(), Trace{});
    b->gameObject()->SetActive(true);
    EXPECT_EQ(Step(), (Trace{"trigger.Enter(b)", "b.Enter(trigger)"}));
}

TEST_F(Contacts, EveryEnabledComponentOnBothObjectsHears) {
    auto* trigger = Make("trigger", {0, 0, 0}, true);
    auto* second = trigger->gameObject()->AddComponent<Listener>();
    second->trace = &trace;
    auto* off = trigger->gameObject()->AddComponent<Listener>();
    off->trace = &trace;
    off->SetEnabled(false);
    Make<CircleCollider>("ball", {0.9f, 0, 0}, false);
    EXPECT_EQ(Step(), (Trace{"trigger.Enter(ball)", "trigger.Enter(ball)", "ball.Enter(trigger)"}));
}

TEST_F(Contacts, DestroyedColliderLeavesWithoutAWord) {
    Make("trigger", {0, 0, 0}, true);
    auto* doomed = Make("doomed", {0, 0, 0}, false);
    Step();
    // Destroyed between frames: it already reads as gone in the next check.
    world.Destroy(doomed->gameObject());
    EXPECT_EQ(Step(), Trace{});
    EXPECT_EQ(Step(), Trace{});
    EXPECT_EQ(Physics::Of(world).ContactCount(), 0u);
}

TEST_F(Contacts, DestroyingTheOtherInsideEnterIsSafe) {
    struct Killer : Component {
        void OnTriggerEnter(Collider* o) override { world().Destroy(o->gameObject()); }
    };
    auto* trigger = Make("trigger", {0, 0, 0}, true);
    trigger->gameObject()->AddComponent<Killer>();
    Make("projectile", {0, 0, 0}, false);
    // The projectile's listener is being destroyed and hears nothing; next frame it is gone.
    EXPECT_EQ(Step(), (Trace{"trigger.Enter(projectile)"}));
    EXPECT_EQ(Step(), Trace{});
    EXPECT_EQ(world.Find("projectile"), nullptr);
}

TEST_F(Contacts, AnExceptionInOneCallbackIsLoggedAndTheOthersStillRun) {
    struct Thrower : Component {
        void OnTriggerEnter(Collider*) override { throw std::runtime_error("boom"); }
    };
    auto* trigger = Make("trigger", {0, 0, 0}, true);
    trigger->gameObject()->AddComponent<Thrower>();
    Make("other", {0, 0, 0}, false);
    LogCapture log;
    EXPECT_EQ(Step(), (Trace{"trigger.Enter(other)", "other.Enter(trigger)"}));
    EXPECT_TRUE(log.Contains("boom"));
}
