/*
 * Checks the easing functions by sampling them: exact values at chosen points, then properties
 * that every curve in the enum shares, then the shape of the punch profile. Evaluate takes a curve
 * and a time and is compared with hand-worked numbers, while EaseName labels failures and is fed
 * back through EaseFromName. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Easing.h"

using namespace eng;

TEST(Easing, ValuesAtFixedPoints) {
    struct Case {
        Ease ease;
        float t, want;
    };
    // Each want follows from the curve's formula. InOutQuart at 0.75 is 1 - 8 * 0.25^4 = 0.96875;
    // InOutQuad at 0.25 is 2 * 0.25^2 = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuart, 0.5f, 0.9375f},  {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},   {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InSine, 0.5f, 0.2928932f},  {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},  {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.want, 2e-6f) << EaseName(c.ease) << " at " << c.t;
}

TEST(Easing, EveryCurveRunsFromZeroToOneAndInOutsMeetAtHalf) {
    // Walks the enum by number, so a curve placed after InOutBounce is not covered until this
    // bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(e, 0), 0) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1), 1) << EaseName(e);
        // Times outside 0..1 must clamp exactly to the end values, even for curves that overshoot
        // in between.
        EXPECT_EQ(Evaluate(e, -0.5f), 0) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.5f), 1) << EaseName(e);
        if (EaseName(e).find("InOut") != std::string_view::npos) {
            EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-6f) << EaseName(e);
        }
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_EQ(EaseFromName("easeOutExpo"), Ease::OutExpo);
    EXPECT_FALSE(EaseFromName("easeSideways").has_value());
}

TEST(Easing, PunchSwingsToOneAndSettlesAtZero) {
    float peak = 0;
    // The true peak may lie between two of the 1001 samples, hence the 0.01 tolerance below.
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, PunchProfile(i / 1000.0f));
    EXPECT_NEAR(peak, 1.0f, 0.01f);
    EXPECT_EQ(PunchProfile(0), 0);
    EXPECT_EQ(PunchProfile(1), 0);
    EXPECT_LT(std::abs(PunchProfile(0.9f)), 0.01f);
    EXPECT_LT(PunchProfile(0.2f), 0); // it springs back past the start
}
