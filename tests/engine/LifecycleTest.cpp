/*
 * Pins the order in which World calls component hooks, by having small components append lines to
 * one trace that the tests compare or count. Tracer finds that trace through g_trace, which
 * Fixture::SetUp points at the fixture's own vector before the test body runs. Objects made
 * directly get their tag after AddComponent has returned, whereas a scene's objects are awakened
 * once the builder is done, and the expected Awake lines show the difference. The last two tests
 * cover destruction inside a frame and an Update that throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace eng;

namespace {

// A global because Awake may run inside AddComponent, before a caller could hand the component a
// pointer. It is valid just while the fixture that set it lives.
std::vector<std::string>* g_trace = nullptr;

struct Tracer : Component {
    std::string tag;
    int order = 0;
    int ExecutionOrder() const override { return order; }
    void Awake() override { g_trace->push_back(tag + ".Awake"); }
    void Start() override { g_trace->push_back(tag + ".Start"); }
    void Update() override { g_trace->push_back(tag + ".Update"); }
    void OnDestroy() override { g_trace->push_back(tag + ".OnDestroy"); }
};

struct Fixture : ::testing::Test {
    // Declared before world and so destroyed after it: a hook that logs during the world's
    // teardown still writes to a live vector.
    std::vector<std::string> trace;
    World world;
    void SetUp() override { g_trace = &trace; }
    Tracer* Make(const std::string& tag, int order = 0) {
        auto* go = world.CreateGameObject(tag);
        auto* t = go->AddComponent<Tracer>();
        t->tag = tag;
        t->order = order;
        return t;
    }
};

} // namespace

// A scene is built whole before any Awake, so fields set by the builder are in place.
TEST_F(Fixture, SceneBuiltWholeThenAwakeInCreationOrderThenStartBeforeUpdate) {
    world.RegisterScene("s", [&](World& w) {
        for (const char* n : {"a", "b"}) {
            auto* t = w.CreateGameObject(n)->AddComponent<Tracer>();
            trace.push_back(std::string(n) + ".built");
            // Set after AddComponent has returned, yet the trace expects a.Awake: had Awake run
            // inside that call, the line would read .Awake.
            t->tag = n;
        }
    });
    world.LoadSceneNow("s");
    world.Frame(0.016f);
    std::vector<std::string> want = {"a.built", "b.built", "a.Awake", "b.Awake",
                                     "a.Start", "b.Start", "a.Update", "b.Update"};
    EXPECT_EQ(trace, want);
}

namespace {
struct Spawner : Component {
    std::vector<std::string>* trace = nullptr;
    Tracer* made = nullptr;
    void Update() override {
        // Spawns once; without this guard the second frame would add another object and more trace
        // lines.
        if (made) return;
        auto* go = world().CreateGameObject("made");
        made = go->AddComponent<Tracer>(); // Awake runs here, before the tag is set
        made->tag = "made";
        trace->push_back("after AddComponent");
    }
};
} // namespace

// Made while the game runs: Awake at once, Start at the beginning of the next frame.
TEST_F(Fixture, ObjectMadeDuringAFrameStartsNextFrameWithItsFieldsSet) {
    auto* sp = world.CreateGameObject("spawner")->AddComponent<Spawner>();
    sp->trace = &trace;
    world.Frame(0.016f);
    std::vector<std::string> want = {".Awake", "after AddComponent"};
    EXPECT_EQ(trace, want);
    trace.clear();
    world.Frame(0.016f);
    want = {"made.Start", "made.Update"};
    EXPECT_EQ(trace, want);
}

// Lower execution order first, ties in creation order; Start and Update alike.
TEST_F(Fixture, ExecutionOrderThenCreationOrder) {
    Make("a", 0);
    Make("b", -10);
    Make("c", 0);
    Make("d", 5);
    Make("e", -10);
    trace.clear();
    world.Frame(0.016f);
    // Order -10 gives b, e in creation order, then 0 gives a, c, then 5 gives d; the whole Start
    // pass precedes the first Update.
    std::vector<std::string> want = {"b.Start", "e.Start", "a.Start", "c.Start", "d.Start",
                                     "b.Update", "e.Update", "a.Update", "c.Update", "d.Update"};
    EXPECT_EQ(trace, want);
}

TEST_F(Fixture, DestroyTakesEffectAtTheEndOfTheFrame) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        Ref<GameObject>* seen = nullptr;
        bool aliveAfterCall = false;
        void Update() override {
            if (!victim) return;
            world().Destroy(victim);
            // Read inside the frame, since after Frame returns the test could not tell a delayed
            // destroy from an immediate one.
            aliveAfterCall = alive(*seen);
            victim = nullptr;
        }
    };
    Tracer* victim = Make("victim", 10); // updates after the killer
    Ref<GameObject> ref(victim->gameObject());
    Ref<Tracer> compRef(victim);
    auto* k = world.CreateGameObject("killer")->AddComponent<Killer>();
    k->victim = victim->gameObject();
    k->seen = &ref;
    trace.clear();
    world.Frame(0.016f);
    EXPECT_TRUE(k->aliveAfterCall);       // still there during the frame
    EXPECT_EQ(world.FindObjectOfType<Tracer>(), nullptr); // but no longer found
    std::vector<std::string> want = {"victim.Start", "victim.OnDestroy"}; // no Update after the Destroy call
    EXPECT_EQ(trace, want);
    EXPECT_FALSE(alive(ref));
    EXPECT_FALSE(alive(compRef));
    EXPECT_EQ(ref.get(), nullptr);
    Ref<Tracer> widened = compRef;
    EXPECT_FALSE(alive(widened));
}

TEST_F(Fixture, ExceptionInOneUpdateIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        int calls = 0;
        void Update() override {
            // Counted before the throw, so two calls after two frames show that a component that
            // has thrown is still updated.
            ++calls;
            throw std::runtime_error("kaput");
        }
    };
    LogCapture log;
    Make("before");
    auto* t = world.CreateGameObject("Faulty")->AddComponent<Thrower>();
    Make("after");
    trace.clear();
    world.Frame(0.016f);
    world.Frame(0.016f);
    EXPECT_EQ(log.Count("Exception in Update of 'Faulty': kaput"), 2) << log.Text();
    EXPECT_EQ(t->calls, 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "after.Update"), 2);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "before.Update"), 2);
}
