#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
// Appended rather than "a" + std::to_string(v), on which g++ 12 -O3 warns falsely.
std::string Tag(const char* prefix, int v) {
    std::string s = prefix;
    s += std::to_string(v);
    return s;
}
} // namespace

// Order of adding holds; a destroyed owner's handler is never called, from its Destroy call on.
TEST(Event, OrderRemovalAndDroppedHandlers) {
    World world;
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    Event<int> ev;
    std::vector<std::string> calls;
    ev.Add(a, [&](int v) { calls.push_back(Tag("a", v)); });
    uint64_t bId = ev.Add(b, [&](int v) { calls.push_back(Tag("b", v)); });
    ev.Add(nullptr, [&](int v) { calls.push_back(Tag("free", v)); });
    ev.Add(a, [&](int v) { calls.push_back(Tag("a2-", v)); });
    ev.Raise(1);
    world.Destroy(a);
    ev.Raise(2);
    world.Frame(0.016f); // a is really gone now
    ev.Remove(bId);
    ev.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "free1", "a2-1", "b2", "free2", "free3"}));
    EXPECT_EQ(ev.size(), 1u);
}

TEST(Event, ChangesDuringARaiseApplyToTheNextOne) {
    Event<> ev;
    std::vector<std::string> calls;
    uint64_t second = 0;
    ev.Add(nullptr, [&] {
        calls.push_back("first");
        ev.Remove(second);                                      // removed before its turn: not called
        ev.Add(nullptr, [&] { calls.push_back("late"); });      // waits for the next raise
    });
    second = ev.Add(nullptr, [&] { calls.push_back("second"); });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    ev.Clear();
    EXPECT_TRUE(ev.empty());
}
