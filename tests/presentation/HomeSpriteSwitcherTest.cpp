/*
 * Checks that a sprite's picture follows the screen class chosen from a width-to-height style
 * ratio. A scene holds a loader that decides the class and a switcher that puts the matching name
 * on a sprite. Control runs in one order: adjust the loader or switcher, decide on a ratio, step
 * one frame, then read the sprite's name.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/HomePositionLoader.h"
#include "presentation/HomeSpriteSwitcher.h"

using namespace eng;
using tc::HomePositionLoader;
using tc::HomeSpriteSwitcher;

namespace {

// A loader and a switcher on a sprite; the loader's classes may be changed before it decides.
struct SwitcherScene {
    World world;
    HomePositionLoader* loader;
    HomeSpriteSwitcher* switcher;
    SpriteRenderer* sprite;
    SwitcherScene() {
        loader = world.CreateGameObject("Loader")->AddComponent<HomePositionLoader>();
        GameObject* sign = world.CreateGameObject("Sign");
        sprite = sign->AddComponent<SpriteRenderer>();
        sprite->SetSprite("Panel");
        switcher = sign->AddComponent<HomeSpriteSwitcher>();
        switcher->ThreeToTwoName = "SwordBreaky";
        switcher->SixteenToNineName = "RingBreaky";
        switcher->FiveToThreeName = "KeyBreaky";
        switcher->SeventeenToTenName = "BootsBreaky";
        switcher->EightToFiveName = "StoneBreaky";
        switcher->SuperTallName = "WoodBreaky";
    }
    // Decides before stepping, so the frame already runs with the class for this ratio.
    std::string After(float ratio) {
        loader->Decide(ratio);
        world.Frame(0.016f);
        return sprite->spriteName();
    }
};

} // namespace

TEST(HomeSpriteSwitcher, ShowsThePictureOfTheScreensClass) {
    // 1.75 is nearer to 16/9 (1.778) than to 17/10 (1.7), yet the SeventeenToTen picture is
    // expected: the class is not simply the nearest ratio.
    const std::pair<float, const char*> cases[] = {
        {1.333f, "SwordBreaky"}, {1.62f, "StoneBreaky"}, {1.75f, "BootsBreaky"},
        {1.7778f, "RingBreaky"}, {2.2f, "WoodBreaky"},
    };
    for (auto& [ratio, want] : cases) {
        // A new scene per ratio, so no picture or class carries over from the previous one.
        SwitcherScene s;
        EXPECT_EQ(s.After(ratio), want) << ratio;
    }
}

TEST(HomeSpriteSwitcher, OfTwoEqualClassesTheLaterOneWins) {
    {
        SwitcherScene s;
        s.loader->FiveToThree = 1.6f; // the scene made two classes the same
        EXPECT_EQ(s.After(1.6f), "StoneBreaky") << "EightToFive comes after FiveToThree";
    }
    SwitcherScene t;
    // The ratio asked for below, 1.4, is under the 1.5 set here and still ends on SuperTall's
    // picture.
    t.loader->SuperTall = 1.5f;
    EXPECT_EQ(t.After(1.4f), "WoodBreaky");
}

TEST(HomeSpriteSwitcher, SwitchesTheNamedSpriteNotItsOwn) {
    SwitcherScene s;
    auto* other = s.world.CreateGameObject("Other")->AddComponent<SpriteRenderer>();
    // Set before the first frame. Left unset, as in the other cases, the sprite on the switcher's
    // own object changes.
    s.switcher->spriteToSwitch = other;
    EXPECT_EQ(s.After(1.7778f), "Panel");
    EXPECT_EQ(other->spriteName(), "RingBreaky");
}
