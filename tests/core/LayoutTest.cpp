/*
 * Checks how the layout is chosen at start-up and the number helpers that placement relies on.
 * Init reads screen size, platform and editor flag and stores the decision in static flags, which
 * the position functions then read, so a call to Init affects what comes after it. The rounding of
 * positions also depends on the screen size and layout that were set. The remaining helper tests
 * need no setup and check rounding, clamping, extremes and easing with worked numbers.
 */
#include <gtest/gtest.h>

#include "core/Helpers.h"
#include "core/Locator.h"
#include "engine/core/Log.h"

using namespace tc;

namespace {
// The layout lives in static members that outlast a test, so it is reset before and after. The
// screen size kept by Helpers is cleared as well.
struct LocatorFixture : ::testing::Test {
    void SetUp() override { Locator::ResetForTests(); }
    void TearDown() override {
        Locator::ResetForTests();
        Helpers::SetScreenSize(0, 0);
    }
};
} // namespace

// On a phone platform a screen higher than wide is portrait; on the desktop this also needs the
// editor flag. Tall begins at a ratio of 1.58: 1580 / 1000 just reaches it, 1579 / 1000 doesn't.
// 1920 / 1080 = 1.78 is tall only, while 2400 / 1080 = 2.22 is super tall too.
TEST_F(LocatorFixture, InitDecidesTheLayoutFromScreenPlatformAndEditor) {
    struct Case {
        int w, h;
        PlatformKind platform;
        bool editor;
        bool portrait, tall, superTall;
    } cases[] = {
        {1080, 1920, PlatformKind::Android, false, true, true, false},
        {1080, 2400, PlatformKind::IPhone, false, true, true, true},
        {1536, 2048, PlatformKind::IPhone, false, true, false, false},
        {2048, 1536, PlatformKind::Android, false, false, false, false}, // a tablet held sideways
        {720, 1280, PlatformKind::LinuxDesktop, false, false, true, false}, // tall window, still landscape
        {720, 1280, PlatformKind::LinuxDesktop, true, true, true, false},   // the --portrait option
        {1280, 720, PlatformKind::LinuxDesktop, true, false, false, false}, // wide window: editor changes nothing
        {1000, 1580, PlatformKind::Android, false, true, true, false},      // exactly 1.58
        {1000, 1579, PlatformKind::Android, false, true, false, false},
    };
    for (const auto& c : cases) {
        // Needed for each row, because Init sets the tall flags but doesn't clear them; a tall row
        // would otherwise mark those after it.
        Locator::ResetForTests();
        Locator::Init({c.w, c.h, c.platform, c.editor});
        EXPECT_EQ(Locator::Portrait, c.portrait) << c.w << "x" << c.h;
        EXPECT_EQ(Locator::IsTall, c.tall) << c.w << "x" << c.h;
        EXPECT_EQ(Locator::IsSuperTall, c.superTall) << c.w << "x" << c.h;
    }
}

TEST_F(LocatorFixture, TallFlagsAreNeverClearedAndInitLogsItsDecision) {
    eng::LogCapture log;
    Locator::Init({1080, 2400, PlatformKind::Android, false});
    EXPECT_TRUE(log.Contains("after all that decided TrueTrue"));
    // A wide screen changes Portrait back but leaves both tall flags from the first call, so the
    // second half of the logged text stays True.
    Locator::Init({1920, 1080, PlatformKind::Android, false});
    EXPECT_FALSE(Locator::Portrait);
    EXPECT_TRUE(Locator::IsTall);
    EXPECT_TRUE(Locator::IsSuperTall);
    EXPECT_TRUE(log.Contains("after all that decided FalseTrue"));
}

TEST_F(LocatorFixture, FixedPositionsFollowTheLayout) {
    // The flags are set directly, without Init, to test the positions apart from the decision.
    Locator::Portrait = true;
    EXPECT_EQ(Locator::RewardTickerPosition(), (eng::Vec3{-10, 70, -12}));
    EXPECT_EQ(Locator::LevelCompletePopup(), (eng::Vec3{0, 0, -15}));
    EXPECT_EQ(Locator::SpawnAtX(), 68);
    EXPECT_EQ(Locator::ShieldPosition(), (eng::Vec3{21, 89, -9}));
    Locator::IsTall = true;
    EXPECT_EQ(Locator::ShieldPosition(), (eng::Vec3{21, 89, -9})) << "the counter grows on tall screens, in place";
    Locator::Portrait = false;
    EXPECT_EQ(Locator::RewardTickerPosition(), (eng::Vec3{28, 68, -12}));
    EXPECT_EQ(Locator::LevelCompletePopup(), (eng::Vec3{0, 20, -15}));
    EXPECT_EQ(Locator::SpawnAtX(), 100);
    EXPECT_EQ(Locator::ShieldPosition(), (eng::Vec3{-95, -47, -9}));
    EXPECT_EQ(Locator::TwinkleParticles(), (eng::Vec3{32, -10, -8}));
    // Still false, because no platform has been set since the reset; the Init below with Android
    // changes it.
    EXPECT_FALSE(Locator::IsGooglePlay());
    Locator::Init({1080, 1920, PlatformKind::Android, false});
    EXPECT_TRUE(Locator::IsGooglePlay());
}

TEST_F(LocatorFixture, RoundPlacementFourSnapsXHalfToEven) {
    Locator::Init({1136, 640, PlatformKind::LinuxDesktop, false}); // landscape: unit 160 / 640 = 0.25
    // x is divided by the unit, rounded and multiplied back: 0.375 / 0.25 = 1.5, rounded to 2,
    // gives 0.5. y and z pass through unchanged.
    EXPECT_EQ(Helpers::RoundPlacementFour({0.375f, 7, -3}), (eng::Vec3{0.5f, 7, -3})); // 1.5 -> 2
    EXPECT_EQ(Helpers::RoundPlacementFour({0.625f, 7, -3}), (eng::Vec3{0.5f, 7, -3})); // 2.5 -> 2
    EXPECT_EQ(Helpers::RoundPlacementFour({-0.375f, 0, 0}).x, -0.5f);               // -1.5 -> -2
    // 0.3 / 0.25 = 1.2 is no tie and goes to the nearest whole, 1.
    EXPECT_EQ(Helpers::RoundPlacementFour({0.3f, 0, 0}).x, 0.25f);
    Locator::Init({1080, 1920, PlatformKind::Android, false}); // portrait: unit 133.33334 / 1080
    // In portrait the unit comes from the width, in landscape from the height. This one has no
    // exact binary value, hence the float comparison below, while 0.25 can be compared exactly.
    float unit = 133.33334f / 1080.0f;
    EXPECT_FLOAT_EQ(Helpers::RoundPlacementFour({unit * 2.5f, 0, 0}).x, unit * 2);
    EXPECT_FLOAT_EQ(Helpers::RoundPlacementFour({unit * 3.5f, 0, 0}).x, unit * 4);
}

// Ties go to the even neighbour, so 92.5 gives 92 and 93.5 gives 94; other values go to the
// nearest whole, as 2.5001 does to 3.
TEST(Helpers, RoundHalfToEven) {
    struct Case {
        double in;
        double out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, -0}, {-1.5, -2}, {-2.5, -2}, {93.5, 94},
                 {92.5, 92}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(Helpers::RoundHalfToEven(c.in), c.out) << c.in;
        // The float version must agree with the double one for the same inputs.
        EXPECT_EQ(Helpers::RoundToInt(static_cast<float>(c.in)), static_cast<int>(c.out)) << c.in;
    }
    // Values beyond the range of int stop at its ends; a plain cast would be undefined there.
    EXPECT_EQ(Helpers::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Helpers::RoundToInt(-1e20f), INT_MIN);
}

// The order of the tests matters only when the bounds are reversed. With 8 and 2, the value 5 is
// below 8 and becomes 8 without a look at the upper bound; 9 passes the lower test, exceeds 2 and
// becomes 2.
TEST(Helpers, ClampTestsTheLowerBoundFirst) {
    struct Case {
        float v, lo, hi, want;
    } cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 8, 2, 8}, {1, 8, 2, 8}, {9, 8, 2, 2}};
    for (const auto& c : cases) EXPECT_EQ(Helpers::Clamp(c.v, c.lo, c.hi), c.want) << c.v << " " << c.lo << " " << c.hi;
    EXPECT_EQ(Helpers::Clamp(3, 5, 1), 5);
}

TEST(Helpers, PointsEasingAndStandardKinds) {
    // With no points the search returns its start value, 99999 for the lowest and -99999 for the
    // highest, so callers must expect these numbers.
    EXPECT_EQ(Helpers::Lowest({}, true), 99999);
    EXPECT_EQ(Helpers::Highest({}, false), -99999);
    std::vector<eng::Vec3> pts = {{3, -2, 0}, {-1, 5, 0}, {2, 1, 0}};
    // The flag chooses the axis, true for y and false for x: the lowest y is -2, the lowest x is
    // -1.
    EXPECT_EQ(Helpers::Lowest(pts, true), -2);
    EXPECT_EQ(Helpers::Lowest(pts, false), -1);
    EXPECT_EQ(Helpers::Highest(pts, true), 5);
    EXPECT_EQ(Helpers::Highest(pts, false), 3);
    EXPECT_FLOAT_EQ(Helpers::EaseInSine(10, 20, 0), 10);
    // Compared with a tolerance, because the cosine of a rounded quarter turn is not exactly 0.
    EXPECT_NEAR(Helpers::EaseInSine(10, 20, 1), 20, 1e-5);
    EXPECT_NEAR(Helpers::EaseInSine(0, 1, 0.5f), 1 - std::cos(0.5f * 1.5707964f), 1e-6);
    // Compares whole lists, so the order of the kinds is fixed as well as their number.
    EXPECT_EQ(Helpers::GetStandardBlockTypes(),
              (std::vector<BlockType>{BlockType::Stone, BlockType::Wood, BlockType::Boots, BlockType::Key,
                                      BlockType::Sword, BlockType::Ring, BlockType::Item}));
}
