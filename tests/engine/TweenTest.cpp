/*
 * Runs tweens on a World in fixed time steps and checks the values they write, the callbacks they
 * make and when they end. The fixture seeds the random generator and creates one object to move,
 * and Frames advances the world n times by dt, which is how a started tween makes progress. End
 * values are mostly compared exactly, because a tween must land on its target itself, while values
 * along the way get a tolerance. Many steps are a quarter of a second, which a binary float holds
 * exactly, so their sums hit a tween's end without rounding.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/TweenSystem.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

struct Tweens : ::testing::Test {
    World world;
    GameObject* go = nullptr;
    void SetUp() override {
        // A fixed seed makes whatever is drawn from Random the same in each run.
        Random::Seed(7);
        go = world.CreateGameObject("mover");
    }
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    Vec3 Pos() const { return go->transform()->position(); }
};

} // namespace

TEST_F(Tweens, LinearMoveStepsAndLandsExactlyWithCallbacksInOrder) {
    std::vector<std::string> calls;
    Tween::MoveTo(go, {4, 8, 0}, {.easing = Ease::Linear,
                                  .onStart = [&] { calls.push_back("start"); },
                                  .onUpdate = [&](Vec3 p) { calls.push_back(std::to_string(p.x)); },
                                  .onComplete = [&] { calls.push_back("complete"); }});
    std::vector<float> xs;
    // The tween lasts the default second, so each quarter step moves x by 4 * 0.25 = 1. The fifth
    // frame comes after the end and must bring neither movement nor a callback. The update with
    // the final value still comes before the completion.
    for (int i = 0; i < 5; ++i) {
        world.Frame(0.25f);
        xs.push_back(Pos().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4, 4}));
    std::vector<std::string> want = {"start", "1.000000", "2.000000", "3.000000", "4.000000", "complete"};
    EXPECT_EQ(calls, want);
    EXPECT_EQ(Tween::Count(go), 0);
}

// Overshooting curves and awkward steps still end on the exact target, not a rounding of it.
TEST_F(Tweens, FinalValueIsExactForEveryKind) {
    const Vec3 target{1.0f / 3, 7.1f, -2.3f};
    for (Ease e : {Ease::OutExpo, Ease::OutElastic, Ease::InOutBack, Ease::OutBounce}) {
        // Put back for each curve; otherwise the second one would start on the target and pass
        // without moving.
        go->transform()->SetPosition({0.7f, -1, 0});
        Tween::MoveTo(go, target, {.time = 0.37f, .easing = e});
        // 40 frames are about 0.67 s, well past the 0.37 s of the tween. That time is some 22.2
        // frames, so the last step overshoots the end and has to be clamped to the target.
        Frames(40, 1.0f / 60);
        EXPECT_EQ(Pos(), target) << EaseName(e);
    }
    float lastFloat = -1;
    Color lastColor;
    Vec3 lastVec;
    Tween::Value(go, 0.1f, 0.7f, {.time = 0.3f, .onUpdate = [&](float v) { lastFloat = v; }});
    Tween::Value(go, Color(1, 0, 0, 1), Color(0.2f, 0.4f, 0.6f, 0), {.time = 0.3f, .onUpdate = [&](Color c) { lastColor = c; }});
    Tween::Value(go, Vec3{}, target, {.time = 0.3f, .onUpdate = [&](Vec3 v) { lastVec = v; }});
    // 0.3 s is 18 of these frames; the other 12 make sure that rounding in the summed time cannot
    // leave a tween unfinished.
    Frames(30, 1.0f / 60);
    EXPECT_EQ(lastFloat, 0.7f);
    EXPECT_EQ(lastColor, Color(0.2f, 0.4f, 0.6f, 0));
    EXPECT_EQ(lastVec, target);
}

TEST_F(Tweens, DefaultsAreOneSecondOfExponentialEaseOut) {
    float value = -1;
    bool complete = false;
    Tween::Value(go, 0.0f, 100.0f, {.onUpdate = [&](float v) { value = v; }, .onComplete = [&] { complete = true; }});
    Frames(2);
    // Half the time has passed: 1 - 2^(-10 * 0.5) = 1 - 1/32 = 0.96875 of the way to 100.
    EXPECT_NEAR(value, 96.875f, 1e-3f);
    Frames(1);
    EXPECT_FALSE(complete);
    Frames(1);
    EXPECT_TRUE(complete);
    EXPECT_EQ(value, 100.0f);
}

// During the delay nothing happens: no callbacks, and the start is read when the delay ends.
TEST_F(Tweens, DelayIsInertAndStartIsReadAfterIt) {
    int starts = 0, updates = 0;
    Tween::MoveBy(go, {10, 0, 0}, {.time = 1, .delay = 0.5f, .easing = Ease::Linear,
                                   .onStart = [&] { ++starts; }, .onUpdate = [&](Vec3) { ++updates; }});
    world.Frame(0.25f);
    // Had the start been read when the tween was made, it would end at 10; read after the delay,
    // it ends at 100 + 10 = 110.
    go->transform()->SetPosition({100, 0, 0}); // moved by someone else while the tween waits
    EXPECT_EQ(starts + updates, 0);
    world.Frame(0.25f); // the delay ends exactly here: the tween starts at its start value
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Pos().x, 100);
    Frames(2);
    EXPECT_EQ(Pos().x, 105);
    Frames(2);
    EXPECT_EQ(Pos().x, 110);
    EXPECT_EQ(starts, 1);
    // One update at the start value when the delay ran out, then one for each of the four frames
    // that make up the second of movement.
    EXPECT_EQ(updates, 5);
}

TEST_F(Tweens, TimeScaleZeroHoldsScaledTweensButNotThoseIgnoringIt) {
    GameObject* other = world.CreateGameObject("ui");
    world.time.timeScale = 0;
    Tween::MoveTo(go, {1, 0, 0}, {.time = 0.5f, .delay = 0.25f});
    bool done = false;
    Tween::MoveTo(other, {1, 0, 0}, {.time = 0.5f, .delay = 0.25f, .ignoreTimeScale = true, .onComplete = [&] { done = true; }});
    // Three frames are 0.75 s, exactly the delay of 0.25 plus the 0.5 of movement. The scaled
    // tween spends none of its delay meanwhile, which is why it needs the same three frames again
    // once the scale is back at 1.
    Frames(3);
    EXPECT_EQ(Pos(), Vec3(0, 0, 0));
    EXPECT_TRUE(done);
    EXPECT_EQ(other->transform()->position(), Vec3(1, 0, 0));
    world.time.timeScale = 1;
    Frames(3);
    EXPECT_EQ(Pos(), Vec3(1, 0, 0));
}

TEST_F(Tweens, SpeedSetsTheDurationFromTheDistance) {
    bool done = false;
    go->transform()->SetPosition({0, 0, 0});
    // The distance is sqrt(9 + 16) = 5, so at speed 10 the move takes 0.5 s. After one frame it is
    // halfway, at x 1.5.
    Tween::MoveTo(go, {3, 4, 0}, {.speed = 10, .easing = Ease::Linear, .onComplete = [&] { done = true; }});
    world.Frame(0.25f);
    EXPECT_NEAR(Pos().x, 1.5f, 1e-5f);
    world.Frame(0.25f);
    EXPECT_TRUE(done);
    float v = 0;
    int steps = 0;
    // For a plain value the distance is the difference: 10 / 5 = 2 s, or 8 frames. The last two of
    // the ten frames must not call back. Going downwards must not give a negative duration.
    Tween::Value(go, 10.0f, 0.0f, {.speed = 5, .onUpdate = [&](float x) { v = x; ++steps; }});
    Frames(10);
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(v, 0);
}

TEST_F(Tweens, ByKindsAndRotationsEndWhereExpected) {
    Transform* t = go->transform();
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform()->SetPosition({10, 0, 0});
    t->SetParent(parent->transform(), false);
    t->SetLocalPosition({1, 1, 0});
    t->SetLocalScale({2, 2, 1});
    t->SetLocalEulerAngles({0, 0, 350});
    Tween::MoveBy(go, {1, 2, 0}, {.time = 0.5f, .local = true});
    // Unlike the move, which adds its amount (1 + 1 and 1 + 2), this one multiplies: 2 * 1.5 = 3
    // and 2 * 0.5 = 1.
    Tween::ScaleBy(go, {1.5f, 0.5f, 1}, {.time = 0.5f});
    Tween::RotateTo(go, {0, 0, 10}, {.time = 0.5f, .easing = Ease::Linear, .local = true});
    world.Frame(0.25f);
    EXPECT_NEAR(t->localEulerAngles().z, 360, 1e-4f); // the short way, through 360
    world.Frame(0.25f);
    EXPECT_EQ(t->localPosition(), Vec3(2, 3, 0));
    EXPECT_EQ(t->localScale(), Vec3(3, 1, 1));
    // The angle is not wrapped at the end: 350 plus the short way of 20 stays 370. The next
    // rotation counts on from there, 370 + 720 = 1090, so wrapping it here would change that
    // result.
    EXPECT_EQ(t->localEulerAngles().z, 370);
    Tween::RotateBy(go, {0, 0, 720}, {.time = 0.5f, .local = true});
    Tween::ScaleTo(go, {1, 1, 1}, {.time = 0.5f});
    Tween::MoveTo(go, {0, 0, 0}, {.time = 0.5f}); // world space: the parent's origin sits at x 10
    Frames(2);
    EXPECT_EQ(t->localEulerAngles().z, 1090);
    EXPECT_EQ(t->localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(t->localPosition(), Vec3(-10, 0, 0));
}

// Punches and shakes add to other movement and give it all back by their end.
TEST_F(Tweens, PunchAndShakeReturnToRestAndCombineWithAMove) {
    float peak = 0;
    Tween::PunchPosition(go, {2, 0, 0}, {.time = 1, .onUpdate = [&](Vec3 off) { peak = std::max(peak, off.x); }});
    // Both tweens write the same position in the same frames. The move holds x at 0 and carries y
    // to 5, so neither may overwrite what the other one added. The punch has to take its share of
    // x back, which is exact only to within rounding.
    Tween::MoveTo(go, {0, 5, 0}, {.time = 1});
    Frames(60, 1.0f / 60);
    EXPECT_NEAR(peak, 2.0f, 0.1f);
    EXPECT_NEAR(Pos().x, 0, 1e-5f);
    EXPECT_EQ(Pos().y, 5);

    go->transform()->SetLocalScale({1, 1, 1});
    Tween::PunchScale(go, {1.5f, 1.5f, 0}, {.time = 0.5f});
    bool moved = false;
    Tween::ShakePosition(go, {3, 3, 0}, {.time = 0.5f, .onUpdate = [&](Vec3 off) { moved = moved || off.x != 0; }});
    // Three frames, 0.05 s, are early enough to catch the scale while it is punched up. With the
    // 40 that follow, about 0.72 s, both half-second effects are over.
    Frames(3, 1.0f / 60);
    EXPECT_GT(go->transform()->localScale().x, 1.0f);
    Frames(40, 1.0f / 60);
    EXPECT_TRUE(moved);
    EXPECT_NEAR(go->transform()->localScale().x, 1, 1e-5f);
    EXPECT_NEAR(Pos().x, 0, 1e-5f);
    EXPECT_NEAR(Pos().y, 5, 1e-5f);
}

TEST_F(Tweens, StopAllStopByNameAndStopByHandle) {
    int a = 0, b = 0, c = 0;
    bool completed = false;
    Tween::Value(go, 0.0f, 1.0f, {.name = "Rotate", .onUpdate = [&](float) { ++a; }, .onComplete = [&] { completed = true; }});
    Tween::Value(go, 0.0f, 1.0f, {.name = "Fade", .onUpdate = [&](float) { ++b; }});
    TweenHandle h = Tween::Value(go, 0.0f, 1.0f, {.onUpdate = [&](float) { ++c; }});
    world.Frame(0.1f);
    Tween::Stop(go, "Rotate");
    h.Stop();
    EXPECT_FALSE(h.Running());
    world.Frame(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(b, 2);
    // Without a name this stops whatever is left on the object, here just "Fade". Being stopped is
    // not completing, so no onComplete runs for a tween that ends this way.
    Tween::Stop(go);
    world.Frame(0.1f);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::Count(go), 0);
}

TEST_F(Tweens, DieWithTheirObjectAndPauseWhileItIsInactive) {
    GameObject* doomed = world.CreateGameObject("doomed");
    int doomedUpdates = 0;
    bool doomedDone = false;
    Tween::Value(doomed, 0.0f, 1.0f, {.onUpdate = [&](float) { ++doomedUpdates; }, .onComplete = [&] { doomedDone = true; }});
    float v = 0;
    Tween::Value(go, 0.0f, 1.0f, {.easing = Ease::Linear, .onUpdate = [&](float x) { v = x; }});
    world.Frame(0.25f);
    world.Destroy(doomed); // reads as gone at once: no further callback, even this frame
    go->SetActive(false);
    Frames(2);
    EXPECT_EQ(doomedUpdates, 1);
    EXPECT_FALSE(doomedDone);
    EXPECT_EQ(v, 0.25f);
    go->SetActive(true);
    world.Frame(0.25f);
    // The two frames spent inactive do not count: the value goes on from 0.25 to 0.5. Had time run
    // on, it would have reached 1 by now.
    EXPECT_EQ(v, 0.5f);
    // Only the resumed tween is left; the one on the destroyed object has been dropped from the
    // system, not merely silenced.
    EXPECT_EQ(TweenSystem::Of(world).Count(), 1u);
}

TEST_F(Tweens, CallbackExceptionIsLoggedAndOtherTweensGoOn) {
    // Has to exist before the frames run, so that it is there to catch what is logged when the
    // callback throws. The throw comes in the first frame, while the other tween needs the second
    // one too, so its arrival shows that updating went on.
    LogCapture log;
    Tween::Value(go, 0.0f, 1.0f, {.time = 0.25f, .onComplete = [] { throw std::runtime_error("bad callback"); }});
    GameObject* other = world.CreateGameObject("other");
    Tween::MoveTo(other, {1, 0, 0}, {.time = 0.5f});
    Frames(2);
    EXPECT_TRUE(log.Contains("'mover': bad callback")) << log.Text();
    EXPECT_EQ(other->transform()->position(), Vec3(1, 0, 0));
}

// A completion that chains the next tween: the chained one starts the following frame.
TEST_F(Tweens, CompletionCanChainTheNextTween) {
    std::vector<float> xs;
    Tween::MoveTo(go, {1, 0, 0}, {.time = 0.25f, .onComplete = [&] {
        Tween::MoveTo(go, {2, 0, 0}, {.time = 0.25f, .easing = Ease::Linear});
    }});
    for (int i = 0; i < 3; ++i) {
        world.Frame(0.25f);
        xs.push_back(Pos().x);
    }
    // Frame one lands the first tween on 1 and chains the next; frame two runs all 0.25 s of that
    // one, to 2; frame three has nothing left to move.
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 2}));
}
