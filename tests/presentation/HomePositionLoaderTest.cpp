/*
 * Checks how a screen's height over width is matched to an aspect class and how objects take their
 * position from the result. HomePositionLoader stores the chosen class in ClosestAspect, at
 * creation for the current screen and again whenever Decide is called. HomePositionSwitcher reads
 * that value when it first runs and moves its object to the position set for the class. The loader
 * must therefore have decided before the frame in which a switcher first runs.
 */
#include <gtest/gtest.h>

#include "core/Helpers.h"
#include "core/ObjectBroker.h"
#include "engine/core/World.h"
#include "presentation/HomePositionLoader.h"
#include "presentation/HomePositionSwitcher.h"

using namespace eng;
using tc::HomePositionLoader;
using tc::HomePositionSwitcher;

TEST(AspectClass, NearestClassNotLyingTwoHundredthsAboveTheScreen) {
    struct Case {
        float f;
        float want;
    };
    // Where each class lies too far above the screen, the result is 1.5. That covers landscape and
    // also 1.45, for which 1.5 is already 0.05 too high.
    const Case cases[] = {
        {0.5625f, 1.5f},          // 16:9 landscape
        {0.75f, 1.5f},            // 4:3 landscape
        {1.45f, 1.5f},
        {1.5f, 1.5f},
        {1.62f, 1.6f},            // 1.6666666 and 1.7066667 are nearer than 1.5 but lie too far above
        {1.75f, 1.7066667f},      // 1.775 lies 0.025 above
        {1920.0f / 1080, 1.775f}, // 16:9 portrait
        {1.7f, 1.7066667f},       // 0.0067 above is close enough
        {2.15f, 2.1653333f},      // 0.0153 above
        {2.2f, 2.1653333f},
        {2400.0f / 1080, 2.1653333f},
    };
    World world;
    auto* loader = world.CreateGameObject("loader")->AddComponent<HomePositionLoader>();
    for (const Case& c : cases) {
        loader->Decide(c.f);
        EXPECT_FLOAT_EQ(loader->ClosestAspect, c.want) << "f = " << c.f;
    }
    // The list keeps its unsorted order after all these calls; ties depend on that order.
    EXPECT_EQ(loader->aspectRatios, (std::vector<float>{1.5f, 1.775f, 1.6666666f, 1.7066667f, 1.6f, 2.1653333f}));
}

TEST(AspectClass, ATieGoesToTheClassEarlierInTheUnsortedList) {
    // Scene-set classes equally far below and above the screen (exact binary fractions): the one
    // met first in list order stays, so a sorted list would choose differently.
    World world;
    auto* loader = world.CreateGameObject("loader")->AddComponent<HomePositionLoader>();
    // Both classes are 0.015625 away from 1.625, and the upper one is still within the 0.02
    // allowed. SixteenToNine stands second in the list and EightToFive fifth, so SixteenToNine
    // wins, first from above and then, with the values swapped, from below.
    loader->SixteenToNine = 1.640625f;
    loader->EightToFive = 1.609375f;
    loader->Decide(1.625f);
    EXPECT_FLOAT_EQ(loader->ClosestAspect, 1.640625f);
    loader->SixteenToNine = 1.609375f;
    loader->EightToFive = 1.640625f;
    // Decide must run again after the fields change, since it takes their current values only when
    // called.
    loader->Decide(1.625f);
    EXPECT_FLOAT_EQ(loader->ClosestAspect, 1.609375f);
}

TEST(AspectClass, SwitcherTakesThePositionOfTheChosenClassAndTheLaterOfTwoEqualClasses) {
    World world;
    auto* loader = world.CreateGameObject("loader")->AddComponent<HomePositionLoader>();
    // Replaces the choice made when the component was created, so the test does not depend on the
    // screen size.
    loader->Decide(1.62f);
    auto* sw = world.CreateGameObject("sign")->AddComponent<HomePositionSwitcher>();
    sw->ThreeToTwoPosition = {1, 0, 0};
    sw->EightToFivePosition = {5, 0, 0};
    world.Frame(0.016f);
    EXPECT_EQ(sw->transform()->localPosition(), (Vec3{5, 0, 0}));

    loader->FiveToThree = 1.6f; // scene-set to the same value as EightToFive
    // ClosestAspect is still 1.6 from the earlier Decide and now equals two classes. The
    // EightToFive position wins, so the order in which the switcher compares classes is part of
    // its behaviour.
    auto* second = world.CreateGameObject("second")->AddComponent<HomePositionSwitcher>();
    second->FiveToThreePosition = {3, 0, 0};
    second->EightToFivePosition = {5, 5, 0};
    world.Frame(0.016f);
    EXPECT_EQ(second->transform()->localPosition(), (Vec3{5, 5, 0}));
}

TEST(AspectClass, TheLocatorFindsTheLoaderAgainAfterASceneChangeAndNothingWithoutOne) {
    World world;
    world.RegisterScene("with", [](World& w) { w.CreateGameObject("l")->AddComponent<HomePositionLoader>(); });
    world.RegisterScene("without", [](World& w) { w.CreateGameObject("x"); });
    world.LoadSceneNow("with");
    HomePositionLoader* first = tc::ObjectBroker::Find<tc::HomePositionLoader>(world).get();
    ASSERT_NE(first, nullptr);
    // A repeated lookup in an unchanged scene gives the same loader.
    EXPECT_EQ(tc::ObjectBroker::Find<tc::HomePositionLoader>(world).get(), first);
    world.LoadSceneNow("without");
    EXPECT_EQ(tc::ObjectBroker::Find<tc::HomePositionLoader>(world).get(), nullptr);
    world.LoadSceneNow("with");
    EXPECT_NE(tc::ObjectBroker::Find<tc::HomePositionLoader>(world).get(), nullptr);
}

TEST(AspectClass, TheLoaderDecidesForTheScreenWhenCreatedAndSwitchersReadItWhenTheyFirstRun) {
    // Must come before the load, because the loader decides while the scene is being built: 1920 /
    // 1080 = 1.778 is nearest to 1.775.
    tc::Helpers::SetScreenSize(1080, 1920);
    World world;
    world.RegisterScene("s", [](World& w) {
        w.CreateGameObject("loader")->AddComponent<HomePositionLoader>();
        auto* sw = w.CreateGameObject("sign")->AddComponent<HomePositionSwitcher>();
        sw->SixteenToNinePosition = {0, 42, 0};
    });
    world.LoadSceneNow("s");
    EXPECT_FLOAT_EQ(tc::ObjectBroker::Find<tc::HomePositionLoader>(world).get()->ClosestAspect, 1.775f);
    // The switcher does its work in this first frame, so the position is checked only afterwards.
    world.Frame(0.016f);
    EXPECT_EQ(world.Find("sign")->transform()->localPosition(), (Vec3{0, 42, 0}));
    // A new size takes effect through the reload, which creates a new loader; 768 / 1024 = 0.75
    // gives 1.5.
    tc::Helpers::SetScreenSize(1024, 768);
    world.LoadSceneNow("s");
    EXPECT_FLOAT_EQ(tc::ObjectBroker::Find<tc::HomePositionLoader>(world).get()->ClosestAspect,
                    1.5f); // every landscape screen
    // The screen size is static and outlives the World, so it is cleared for the tests that
    // follow.
    tc::Helpers::SetScreenSize(0, 0);
}
