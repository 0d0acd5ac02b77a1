/*
 * Steps small worlds frame by frame and checks where two motion components put their objects: one
 * bobs up and down, the other walks through a list of points. Fields are set before the first
 * frame, and positions are then compared at frame counts worked out from speed and distance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "presentation/FloatBounce.h"
#include "presentation/StepAnimation.h"

using namespace eng;

namespace {
// A power of two, so 64 frames add up to exactly one second.
constexpr float kDt = 1.0f / 64;
}

TEST(FloatBounce, RisesTheMagnitudeInOnePeriodFallsBackInTheNextAndAddsToOtherMoves) {
    World world;
    GameObject* go = world.CreateGameObject("ticker");
    go->transform()->SetPosition({0, 10, 0});
    auto* bounce = go->AddComponent<tc::FloatBounce>();
    bounce->floatMagnitude = 2;
    bounce->oscillationSpeed = 1;
    auto yAfter = [&](int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(kDt);
        return go->transform()->position().y;
    };
    // Each rise spends one extra frame on starting: 33 + 32 = 65 frames for the first and 65 for
    // the second, while a fall takes 64.
    EXPECT_NEAR(yAfter(33), 11, 1e-4f);  // halfway up: the smooth step is at half
    EXPECT_NEAR(yAfter(32), 12, 1e-4f);  // one second: the top
    EXPECT_NEAR(yAfter(64), 10, 1e-4f);  // two seconds: back at rest
    EXPECT_NEAR(yAfter(65), 12, 1e-4f);  // and over again
    // Moved while at the top: 12 + 5 = 17, less the fall of 2, gives 15. A bounce that wrote
    // absolute heights would end at 10.
    go->transform()->Translate({0, 5, 0});
    EXPECT_NEAR(yAfter(64), 15, 1e-4f);
}

TEST(FloatBounce, AZeroPeriodLeavesTheObjectAlone) {
    World world;
    GameObject* go = world.CreateGameObject("ticker");
    auto* bounce = go->AddComponent<tc::FloatBounce>();
    bounce->floatMagnitude = 2;
    world.Frame(kDt);
    world.Frame(kDt);
    // The comparison is exact, so a NaN from dividing by the period would fail it too.
    EXPECT_EQ(go->transform()->position(), (Vec3{0, 0, 0}));
}

TEST(StepAnimation, VisitsItsPointsInOrderAtOneSpeedInLocalSpace) {
    World world;
    GameObject* parent = world.CreateGameObject("path");
    parent->transform()->SetPosition({100, 0, 0});
    GameObject* go = world.CreateGameObject("walker", parent->transform());
    go->transform()->SetLocalPosition({-8, 0, 0});
    auto* walk = go->AddComponent<tc::StepAnimation>();
    walk->speed = 8;
    walk->targetPoints = {{0, 0, 0}, {8, 0, 0}, {8, 8, 0}};

    std::vector<int> visits;
    std::vector<double> changes;
    // No point has index -1, so the first target, 0, is recorded as a visit as well.
    int last = -1;
    // Six seconds are enough for five visits: the approach and two straight legs take 1 s each,
    // the diagonal about 1.41 s, so the fifth starts near 4.41 s.
    for (int i = 0; i < 64 * 6; ++i) {
        world.Frame(kDt);
        if (walk->targetPointer != last) {
            last = walk->targetPointer;
            visits.push_back(last);
            changes.push_back(world.time.time);
        }
        EXPECT_NEAR(go->transform()->position().x - go->transform()->localPosition().x, 100, 1e-3f);
    }
    ASSERT_GE(visits.size(), 5u);
    ASSERT_GE(changes.size(), 5u);
    EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 5), (std::vector<int>{0, 1, 2, 0, 1}));
    // Legs of 8, 8 and 8 * sqrt(2) units at 8 units a second.
    EXPECT_NEAR(changes[2] - changes[1], 1.0, 2 * kDt);
    EXPECT_NEAR(changes[3] - changes[2], 1.0, 2 * kDt);
    EXPECT_NEAR(changes[4] - changes[3], std::sqrt(2.0), 2 * kDt);
}

TEST(StepAnimation, OnePointLoopsFromTheResetPoint) {
    World world;
    GameObject* go = world.CreateGameObject("cloud");
    auto* walk = go->AddComponent<tc::StepAnimation>();
    walk->target = {4, 0, 0}; // replaces any list
    walk->targetPoints = {{50, 50, 0}, {60, 60, 0}};
    walk->resetPoint = {-4, 0, 0};
    walk->speed = 4;
    float highest = -100, lowestAfterStart = 100;
    // From 0 to 4 takes 64 frames, and each later lap from -4 to 4 covers 8 units in 128, so 320
    // frames hold about two laps after the first arrival.
    for (int i = 0; i < 64 * 5; ++i) {
        world.Frame(kDt);
        float x = go->transform()->localPosition().x;
        highest = std::max(highest, x);
        if (i > 64) lowestAfterStart = std::min(lowestAfterStart, x);
        EXPECT_LE(x, 4 + 1e-4f);
    }
    // It arrives and jumps back within one frame, so the top seen is one step short of the point.
    EXPECT_NEAR(highest, 4, 4 * kDt + 1e-4f);
    EXPECT_NEAR(lowestAfterStart, -4, 0.2f); // jumped back and walked on again
    // Two points were set above; a single one left shows that target took the list's place.
    EXPECT_EQ(walk->targetPoints.size(), 1u);
}
