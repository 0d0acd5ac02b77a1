/*
 * Checks the static sizing functions of CameraLoader on plain numbers, with no World, window or
 * scene. PortraitOrthoSize gives a camera size, or nothing when the scene's own size is to stay,
 * and TestbedOffset turns such a size into a height. BroScaleRect works apart from them and gives
 * the viewport as fractions of the screen.
 */
#include <gtest/gtest.h>

#include "presentation/CameraLoader.h"

using tc::CameraLoader;

TEST(CameraSizing, PortraitOrthoSizeTable) {
    struct Case {
        float w, h;
        float want; // 0: the scene's size stays
    };
    // A size comes back only when height over width exceeds 1.5. For 1080x2400 it is 66.67 *
    // 2.2222 = 148.15.
    const Case cases[] = {
        {640, 960, 0},         // exactly 3:2
        {1080, 1920, 118.52f},
        {768, 1024, 0},        // wider than 3:2
        {1080, 2400, 148.15f},
        {1000, 1600, 106.67f},
        {1280, 720, 0},        // landscape
    };
    for (const Case& c : cases) {
        auto size = CameraLoader::PortraitOrthoSize(c.w, c.h);
        if (c.want == 0) {
            EXPECT_FALSE(size) << c.w << "x" << c.h;
        } else {
            ASSERT_TRUE(size) << c.w << "x" << c.h;
            EXPECT_NEAR(*size, c.want, 0.01f) << c.w << "x" << c.h;
            // The view is always 133.33 units wide.
            EXPECT_NEAR(*size * 2 * c.w / c.h, 133.33f, 0.01f);
        }
    }
}

TEST(CameraSizing, LetterboxBarsGoWhereThePictureIsShort) {
    // The only call in the game: a whole-screen viewport.
    EXPECT_EQ(CameraLoader::BroScaleRect(1024, 768, 1.3333334f), (eng::Rect{0, 0, 1, 1}));
    eng::Rect tall = CameraLoader::BroScaleRect(1024, 1024, 4.0f / 3); // r = 0.75: bars above and below
    EXPECT_FLOAT_EQ(tall.y, 0.125f);
    EXPECT_FLOAT_EQ(tall.h, 0.75f);
    EXPECT_FLOAT_EQ(tall.x, 0);
    // With r = 2 the picture takes 1 / 2 of the width, leaving 0.25 on each side; below 1, as in
    // the tall case, r itself is the height.
    eng::Rect wide = CameraLoader::BroScaleRect(1920, 720, 4.0f / 3); // r = 2: bars left and right
    EXPECT_FLOAT_EQ(wide.x, 0.25f);
    EXPECT_FLOAT_EQ(wide.w, 0.5f);
    EXPECT_FLOAT_EQ(wide.h, 1);
}

TEST(CameraSizing, TestbedRisesOnlyBeyondTheSixteenToTenSize) {
    EXPECT_NEAR(CameraLoader::TestbedOffset(*CameraLoader::PortraitOrthoSize(1000, 1600)), -3.6f, 1e-4f);
    EXPECT_NEAR(CameraLoader::TestbedOffset(*CameraLoader::PortraitOrthoSize(1000, 2000)), 9.73f, 0.01f);
    // Sizes under 106.67 do not sink the camera further: 100 gives the same -3.6 as the 1000x1600
    // screen.
    EXPECT_NEAR(CameraLoader::TestbedOffset(100), -3.6f, 1e-4f);
}
