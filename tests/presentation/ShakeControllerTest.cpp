#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "presentation/ShakeController.h"

using namespace eng;
using tc::ShakeController;

namespace {

constexpr float kDt = 1.0f / 64; // exact in binary, so phase clocks add up without drift
const Vec3 kRest{0, 3.6f, -10};

struct Shake : ::testing::Test {
    World world;
    GameObject* camera = nullptr;
    ShakeController* shaker = nullptr;

    void SetUp() override {
        camera = world.CreateGameObject("Main Camera");
        camera->transform()->SetPosition(kRest);
        shaker = world.CreateGameObject("ShakeController")->AddComponent<ShakeController>();
        world.Frame(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    // The match step's hit-stop.
    void MatchStepFriction(float timeDeltaDuring = 0.01f) {
        shaker->RequestStickyFriction({.delay = 0.15f,
                                       .minTimeScale = 0.001f,
                                       .decreaseTime = 0.15f,
                                       .holdTime = 0.2f,
                                       .increaseTime = 0.1f,
                                       .overshootAmount = 1.6f,
                                       .overshootTime = 0.1f,
                                       .overshootHoldTime = 0.15f,
                                       .overshootRightTime = 0.1f,
                                       .timeDeltaDuring = timeDeltaDuring});
    }
};

struct Sample {
    double real, game;
    float scale, fixed;
    bool inFriction;
};

} // namespace

TEST_F(Shake, AMobShakeIsNeverInterruptedButInterruptsAnOrdinaryOne) {
    shaker->RequestShake({1, 1, 1}, 2, 0.5f, false);
    EXPECT_EQ(Tween::Count(camera), 1);
    shaker->RequestShake({1, 0, 0}, 4, 0.4f, true); // a mob shake during a match shake starts
    EXPECT_EQ(Tween::Count(camera), 2);
    EXPECT_TRUE(shaker->isMobShake);
    shaker->RequestShake({1, 1, 1}, 3.5f, 0.65f, false); // a match shake during a mob shake does nothing
    shaker->RequestShake({-1, 0, 0}, 3, 0.4f, true);      // nor does another mob shake
    EXPECT_EQ(Tween::Count(camera), 2);
    Frames(40);
    EXPECT_FALSE(shaker->inShake);
    EXPECT_EQ(Tween::Count(camera), 0);
    EXPECT_EQ(camera->transform()->position(), kRest);
}

TEST_F(Shake, ThePunchGoesAgainstTheDirectionInXyAndEndsAtRest) {
    shaker->RequestShake({1, -1, 5}, 2, 0.5f, false);
    float minX = 0, maxY = 0;
    for (int i = 0; i < 10; ++i) {
        world.Frame(kDt);
        Vec3 off = camera->transform()->position() - kRest;
        minX = std::min(minX, off.x);
        maxY = std::max(maxY, off.y);
        EXPECT_FLOAT_EQ(off.z, 0);
    }
    EXPECT_LT(minX, -1.0f); // pushed left for a direction to the right
    EXPECT_GT(maxY, 1.0f);
    Frames(30);
    EXPECT_FALSE(shaker->inShake);
    EXPECT_EQ(camera->transform()->position(), kRest);
}

TEST_F(Shake, ShakingAnotherObjectStillPutsTheCameraBackAtRest) {
    GameObject* mob = world.CreateGameObject("mob");
    mob->transform()->SetPosition({20, 0, -2});
    camera->transform()->SetPosition({5, 5, -10}); // knocked off its rest by something else
    shaker->RequestShake({-1, 0, 0}, 2.5f, 0.3f, true, mob);
    Frames(5);
    EXPECT_NE(mob->transform()->position(), (Vec3{20, 0, -2}));
    Frames(30);
    EXPECT_EQ(camera->transform()->position(), kRest);
    EXPECT_NEAR(mob->transform()->position().x, 20, 1e-4f);
    EXPECT_FALSE(shaker->inShake);
}

TEST_F(Shake, AShakeRunsAtFullSpeedDuringAHitStop) {
    world.time.timeScale = 0.001f;
    shaker->RequestShake({1, 1, 1}, 2, 0.5f, false);
    int frames = 0;
    while (shaker->inShake && frames < 1000) {
        world.time.timeScale = 0.001f;
        world.Frame(kDt);
        ++frames;
    }
    EXPECT_NEAR(frames * kDt, 0.5f, 2 * kDt);
}

TEST_F(Shake, HitStopPhasesInRealTime) {
    MatchStepFriction();
    EXPECT_TRUE(shaker->inFriction);
    std::vector<Sample> trace;
    const double real0 = world.time.unscaledTime, game0 = world.time.time;
    for (int i = 0; i < 200 && shaker->inFriction; ++i) {
        world.Frame(kDt);
        trace.push_back({world.time.unscaledTime - real0, world.time.time - game0, world.time.timeScale,
                         world.time.fixedDeltaTime, shaker->inFriction});
    }
    ASSERT_FALSE(shaker->inFriction);
    auto firstAt = [&](auto pred) {
        auto it = std::find_if(trace.begin(), trace.end(), pred);
        return it == trace.end() ? -1.0 : it->real;
    };
    // The delay runs in game time at scale 1; then the fixed step changes.
    double delayEnd = firstAt([](const Sample& s) { return s.fixed == 0.01f; });
    EXPECT_NEAR(delayEnd, 0.15, 2 * kDt);
    for (const Sample& s : trace)
        if (s.real < delayEnd) {
            EXPECT_FLOAT_EQ(s.scale, 1);
        }
    double atMin = firstAt([](const Sample& s) { return s.scale == 0.001f; });
    EXPECT_NEAR(atMin - delayEnd, 0.15, 2 * kDt);
    double atPeak = firstAt([](const Sample& s) { return s.scale == 1.6f; });
    EXPECT_NEAR(atPeak - atMin, 0.2 + 0.1 + 0.1, 3 * kDt);
    float lowest = 1, highest = 1;
    for (const Sample& s : trace) lowest = std::min(lowest, s.scale), highest = std::max(highest, s.scale);
    EXPECT_FLOAT_EQ(lowest, 0.001f);
    EXPECT_FLOAT_EQ(highest, 1.6f);
    // About 0.8 s of real time after the delay, in which the game moves about 0.6 s.
    const Sample& end = trace.back();
    EXPECT_NEAR(end.real - delayEnd, 0.8, 4 * kDt);
    EXPECT_NEAR(end.game - 0.15, 0.6, 0.1);
    EXPECT_FLOAT_EQ(end.scale, 1);
    EXPECT_FLOAT_EQ(end.fixed, 0.02f);
}

// A dialog opened during the hold at the peak sets the time scale to 0: the phase still ends on
// real time (never on a 0/0 clock), and the hit-stop then writes its ramp and its end, as it owns
// the time scale while it runs.
TEST_F(Shake, HitStopKeepsRealTimeWhileADialogHoldsTheTimeScaleAtZero) {
    MatchStepFriction();
    int guard = 0;
    while (world.time.timeScale != 1.6f && guard++ < 200) world.Frame(kDt);
    ASSERT_FLOAT_EQ(world.time.timeScale, 1.6f);
    world.time.timeScale = 0; // the dialog
    const double paused = world.time.unscaledTime;
    while (world.time.timeScale == 0 && guard++ < 400) world.Frame(kDt);
    EXPECT_NEAR(world.time.unscaledTime - paused, 0.15, 2 * kDt);
    EXPECT_FALSE(std::isnan(world.time.timeScale));
    while (shaker->inFriction && guard++ < 600) world.Frame(kDt);
    EXPECT_FALSE(shaker->inFriction);
    EXPECT_FLOAT_EQ(world.time.timeScale, 1);
}

TEST_F(Shake, ZeroLengthPhasesTakeNoFrame) {
    shaker->RequestStickyFriction({.delay = 0.1f,
                                   .minTimeScale = 0.25f,
                                   .holdTime = 0.1f,
                                   .overshootAmount = 1.5f,
                                   .timeDeltaDuring = 0.01f});
    int guard = 0;
    while (world.time.fixedDeltaTime != 0.01f && guard++ < 100) world.Frame(kDt);
    // The frame in which the delay ends is already at the lowest scale.
    EXPECT_FLOAT_EQ(world.time.timeScale, 0.25f);

    while (shaker->inFriction && guard++ < 200) world.Frame(kDt);
    ASSERT_FALSE(shaker->inFriction);

    // With every phase empty the whole effect ends in the frame its delay does: no frame ever
    // shows another scale or fixed step.
    shaker->RequestStickyFriction(
        {.delay = 0.1f, .minTimeScale = 0.25f, .overshootAmount = 1.5f, .timeDeltaDuring = 0.01f});
    int frames = 0;
    while (shaker->inFriction && guard++ < 300) {
        world.Frame(kDt);
        ++frames;
        EXPECT_FLOAT_EQ(world.time.timeScale, 1);
        EXPECT_FLOAT_EQ(world.time.fixedDeltaTime, 0.02f);
    }
    EXPECT_FALSE(shaker->inFriction);
    EXPECT_EQ(frames, 7); // 0.1 s of delay at 1/64 s a frame
}

TEST_F(Shake, ARestartStopsTheRunningHitStopWhereItStandsAndWaitsItsDelayInGameTime) {
    MatchStepFriction();
    int guard = 0;
    while (!(world.time.timeScale < 0.6f && world.time.timeScale > 0.3f) && guard++ < 200) world.Frame(kDt);
    const float held = world.time.timeScale;
    ASSERT_LT(held, 0.6f);
    MatchStepFriction();
    EXPECT_FLOAT_EQ(world.time.timeScale, held);
    const double from = world.time.unscaledTime;
    while (world.time.fixedDeltaTime == 0.01f && world.time.timeScale == held && guard++ < 400) world.Frame(kDt);
    // The delay of 0.15 game seconds at the held scale lasts 0.15 / held real seconds.
    EXPECT_NEAR(world.time.unscaledTime - from, 0.15 / held, 2 * kDt);
    while (shaker->inFriction && guard++ < 800) world.Frame(kDt);
    EXPECT_FLOAT_EQ(world.time.timeScale, 1);
}
