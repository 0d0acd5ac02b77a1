/*
 * Checks small value helpers that share no state: the queue and stack, conversion and blending of
 * HSB colours, and the easing curves. Most checks are tables or short sequences with worked
 * results. Float results are compared with a tolerance, except where the outcome has to be exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Containers.h"
#include "core/HSBColor.h"
#include "core/Mathfx.h"

using namespace tc;

TEST(Containers, QueueIsFirstInFirstOutAndStackLastInFirstOut) {
    ylQueue<int> q;
    ylStack<int> s;
    for (int i : {1, 2, 3}) {
        q.Enqueue(i);
        s.Push(i);
    }
    EXPECT_EQ(q.Count(), 3);
    EXPECT_EQ(q.Dequeue(), 1);
    EXPECT_EQ(q.Dequeue(), 2);
    EXPECT_EQ(q.Dequeue(), 3);
    EXPECT_EQ(s.Pop(), 3);
    EXPECT_EQ(s.Pop(), 2);
    EXPECT_EQ(s.Pop(), 1);
    // Taking from an empty container throws instead of returning a default value.
    EXPECT_THROW(q.Dequeue(), std::out_of_range);
    EXPECT_THROW(s.Pop(), std::out_of_range);
}

TEST(Containers, ClearKeepsCapacityAndMoveOnlyItemsWork) {
    ylQueue<std::unique_ptr<std::string>> q;
    for (int i = 0; i < 10; ++i) q.Enqueue(std::make_unique<std::string>(std::to_string(i)));
    EXPECT_EQ(*q.Dequeue(), "0");
    // Read after the Dequeue, so the later comparison measures Clear alone.
    size_t cap = q.backingList.capacity();
    q.Clear();
    EXPECT_EQ(q.Count(), 0);
    EXPECT_EQ(q.backingList.capacity(), cap);
}

namespace {
void ExpectHsb(HSBColor got, float h, float s, float b, float a) {
    EXPECT_NEAR(got.h, h, 1e-5);
    EXPECT_NEAR(got.s, s, 1e-5);
    EXPECT_NEAR(got.b, b, 1e-5);
    EXPECT_NEAR(got.a, a, 1e-5);
}
} // namespace

// Worked example from the last row: the maximum is 0.8 and the minimum 0.2, so saturation is 0.6 /
// 0.8 = 0.75. Blue is largest, so hue is (4 + (0.2 - 0.4) / 0.6) / 6 = 0.6111.
TEST(HSBColor, FromColorAndBack) {
    struct Case {
        eng::Color c;
        float h, s, b;
    } cases[] = {
        {{1, 0, 0, 1}, 0, 1, 1},          {{0, 1, 0, 1}, 1.0f / 3, 1, 1}, {{0, 0, 1, 1}, 2.0f / 3, 1, 1},
        {{1, 1, 0, 1}, 1.0f / 6, 1, 1},   {{1, 0, 1, 1}, 5.0f / 6, 1, 1}, {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
        {{0.2f, 0.4f, 0.8f, 1}, 0.6111111f, 0.75f, 0.8f},
    };
    for (const auto& c : cases) {
        ExpectHsb(HSBColor::FromColor(c.c), c.h, c.s, c.b, 1);
        eng::Color back = HSBColor::FromColor(c.c).ToColor();
        EXPECT_NEAR(back.r, c.c.r, 1e-5);
        EXPECT_NEAR(back.g, c.c.g, 1e-5);
        EXPECT_NEAR(back.b, c.c.b, 1e-5);
    }
    // Black has a maximum of 0, where saturation would divide by zero; hue and saturation come out
    // as 0, and alpha is kept.
    ExpectHsb(HSBColor::FromColor({0, 0, 0, 0.3f}), 0, 0, 0, 0.3f);
}

TEST(HSBColor, ToColorGreysAndOutOfRangeHue) {
    // With saturation 0 the hue has no effect, and all three channels equal the brightness.
    eng::Color grey = HSBColor(0.7f, 0, 0.4f, 0.5f).ToColor();
    EXPECT_EQ(grey, eng::Color(0.4f, 0.4f, 0.4f, 0.5f));
    // A hue above 1 isn't wrapped round: 1.2 gives black, not the colour at 0.2, with alpha
    // unchanged.
    eng::Color black = HSBColor(1.2f, 1, 1, 1).ToColor();
    EXPECT_EQ(black, eng::Color(0, 0, 0, 1));
}

TEST(HSBColor, LerpTakesTheShortWayRoundAndKeepsHueFromBlack) {
    HSBColor black(0, 0, 0, 1), target(0.3f, 0.8f, 1, 1);
    // Black has no hue or saturation of its own, so both come from the target even at t = 0; only
    // brightness starts at 0.
    HSBColor atStart = HSBColor::Lerp(black, target, 0);
    EXPECT_NEAR(atStart.h, 0.3f, 1e-6);
    EXPECT_NEAR(atStart.s, 0.8f, 1e-6);
    EXPECT_NEAR(atStart.b, 0, 1e-6);
    // From 0.9 to 0.1 the short way is 0.2 forward across the end of the circle, so halfway lies
    // at 1.0.
    HSBColor mid = HSBColor::Lerp({0.9f, 1, 1, 1}, {0.1f, 1, 1, 1}, 0.5f);
    EXPECT_NEAR(mid.h, 1.0f, 1e-4); // the point 0 of the circle, not 0.5
    // t = 3 is treated as 1, so the result is the target itself.
    HSBColor clamped = HSBColor::Lerp({0.2f, 1, 0.2f, 1}, {0.4f, 1, 1, 0}, 3);
    EXPECT_NEAR(clamped.h, 0.4f, 1e-5);
    EXPECT_NEAR(clamped.b, 1, 1e-6);
    EXPECT_NEAR(clamped.a, 0, 1e-6);
    // Grey takes only the hue from the target. Its saturation is a real 0 and blends: a quarter of
    // the way to 1 is 0.25.
    HSBColor fromGrey = HSBColor::Lerp({0.2f, 0, 0.5f, 1}, {0.6f, 1, 1, 1}, 0.25f);
    EXPECT_NEAR(fromGrey.h, 0.6f, 1e-6);
    EXPECT_NEAR(fromGrey.s, 0.25f, 1e-6);
}

TEST(Mathfx, OnlyLerpLeavesTheRange) {
    // No clamping: t = 2 overshoots to 2, and t = -0.5 goes one below the start, 2 + 2 * -0.5 = 1.
    EXPECT_FLOAT_EQ(Mathfx::Lerp(0, 1, 2), 2);
    EXPECT_FLOAT_EQ(Mathfx::Lerp(2, 4, -0.5f), 1);
    for (float t : {-1.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f}) {
        // The three curves share one signature, so one loop can run them with t below 0 and above
        // 1.
        for (auto f : {&Mathfx::Hermite, &Mathfx::Sinerp, &Mathfx::Coserp}) {
            float v = f(10, 20, t);
            EXPECT_GE(v, 10) << t;
            EXPECT_LE(v, 20) << t;
        }
    }
    // 3 * 0.25 - 2 * 0.125 = 0.5, the middle of the curve.
    EXPECT_FLOAT_EQ(Mathfx::Hermite(0, 1, 0.5f), 0.5f);
    EXPECT_NEAR(Mathfx::Sinerp(0, 1, 0.5f), std::sin(3.1415927f / 4), 1e-6);
    EXPECT_NEAR(Mathfx::Coserp(0, 1, 0.5f), 1 - std::cos(3.1415927f / 4), 1e-6);
}
