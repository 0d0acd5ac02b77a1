#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "town/NavPoint.h"
#include "town/Pathfinder.h"

using namespace tc;

namespace {

// A small graph of points by name:
//
//   A ---- B ---- C          E (alone)
//   |             |
//   D ----------- F ---> G   (G has no way back)
struct Graph {
    eng::World world;
    std::map<std::string, NavPoint*> p;

    Graph() {
        const std::pair<const char*, eng::Vec2> points[] = {{"A", {0, 0}},    {"B", {10, 0}}, {"C", {20, 0}},
                                                            {"D", {0, -10}},  {"E", {50, 50}}, {"F", {20, -10}},
                                                            {"G", {30, -10}}};
        for (auto& [name, at] : points) {
            eng::GameObject* go = world.CreateGameObject(name);
            go->transform()->SetPosition({at.x, at.y, 0});
            p[name] = go->AddComponent<NavPoint>();
        }
        NavPoint::Connect(p["A"], p["B"]);
        NavPoint::Connect(p["B"], p["C"]);
        NavPoint::Connect(p["A"], p["D"], AnimationToPoint::Climb);
        NavPoint::Connect(p["D"], p["F"]);
        NavPoint::Connect(p["C"], p["F"]);
        NavPoint::Connect(p["F"], p["G"], AnimationToPoint::Jump, false);
    }
    std::string Route(const char* from, const char* to) {
        auto r = Pathfinder::FindPath(p[from], p[to]);
        if (!r) return "unreachable";
        std::string s;
        for (NavPoint* n : *r) s += n->gameObject()->name();
        return s.empty() ? "here" : s;
    }
};

struct RouteCase {
    const char* from;
    const char* to;
    const char* route;
};

class Routes : public ::testing::TestWithParam<RouteCase> {};

} // namespace

TEST_P(Routes, AStarFollowsTheEstimateAndTheEdges) {
    Graph g;
    eng::LogCapture log;
    const RouteCase& c = GetParam();
    EXPECT_EQ(g.Route(c.from, c.to), c.route);
    EXPECT_EQ(log.Contains("What you talking about fool"), std::string(c.route) == "unreachable");
}

INSTANTIATE_TEST_SUITE_P(
    SmallGraph, Routes,
    ::testing::Values(RouteCase{"A", "C", "BC"},             // straight along the top
                      // Edges cost 1 and the estimate is tens of units: it leads, toward B (nearer F)
                      // rather than D, and the route has three edges where two would do.
                      RouteCase{"A", "F", "BCF"},
                      RouteCase{"B", "F", "CF"},             // shortest, not the way round by A and D
                      RouteCase{"D", "G", "FG"},             // a one-way edge taken forward
                      RouteCase{"G", "A", "unreachable"},    // and never backward
                      RouteCase{"A", "E", "unreachable"},    // no edge at all
                      RouteCase{"C", "C", "here"}));         // the start is the end: nothing to walk

TEST(Pathfinder, EqualEstimatesGoToThePointAddedFirst) {
    // From S two ways of equal length reach T: by L (added first) and by R, at mirror places.
    eng::World world;
    auto make = [&](const char* name, float x, float y) {
        eng::GameObject* go = world.CreateGameObject(name);
        go->transform()->SetPosition({x, y, 0});
        return go->AddComponent<NavPoint>();
    };
    NavPoint* s = make("S", 0, 0);
    NavPoint* l = make("L", 5, 5);
    NavPoint* r = make("R", 5, -5);
    NavPoint* t = make("T", 10, 0);
    NavPoint::Connect(s, l);
    NavPoint::Connect(s, r);
    NavPoint::Connect(l, t);
    NavPoint::Connect(r, t);
    auto route = Pathfinder::FindPath(s, t);
    ASSERT_TRUE(route);
    ASSERT_EQ(route->size(), 2u);
    EXPECT_EQ((*route)[0], l);
    // The other order of adding flips the choice.
    s->connectedPoints = {r, l};
    route = Pathfinder::FindPath(s, t);
    ASSERT_TRUE(route);
    EXPECT_EQ((*route)[0], r);
}

TEST(NavPoint, AnEdgeKnowsItsAnimationAndAMissingOneIsAnError) {
    Graph g;
    EXPECT_EQ(g.p["A"]->GetAnimationTo(g.p["D"]), AnimationToPoint::Climb);
    EXPECT_EQ(g.p["F"]->GetAnimationTo(g.p["G"]), AnimationToPoint::Jump);
    EXPECT_THROW(g.p["G"]->GetAnimationTo(g.p["F"]), std::out_of_range);
}
