#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace eng;

namespace {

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
            t->tag = n;
        }
    });
    world.LoadSceneNow("s");
    world.Frame(0.016f);
    std::vector<std::string> want = {"a.built", "b.built", "a.Awake", "b.Awake",
                                     "a.Start", "b.Start", "a.Update", "b.Update"};
    EXPECT_EQ(trace, want);
}
