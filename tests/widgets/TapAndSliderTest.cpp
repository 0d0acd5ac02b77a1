/*
 * Calls the tap target's and the slider's methods directly and checks sprite names, raised events
 * and positions at once, without stepping a frame. Both widgets report through events, so a test
 * subscribes before the call it wants to observe. The slider needs its bar, background and knob
 * linked to one another inside a build before it is given a value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/FingerTappable.h"
#include "presentation/Slider.h"

using namespace tc;

namespace {

struct Widgets : ::testing::Test {
    eng::World world;
};

} // namespace

TEST_F(Widgets, TapWithoutListenersOnlyWarns) {
    auto* go = world.CreateGameObject("Ok");
    auto* t = go->AddComponent<FingerTappable>();
    // Has to exist before the tap, or the warning would go by uncaught.
    eng::LogCapture log;
    t->Tap();
    EXPECT_TRUE(log.Contains("Tapped Ok but nobody cares"));
    int taps = 0;
    t->OnTap.Add([&](eng::Object* sender) {
        EXPECT_EQ(sender, t);
        ++taps;
    });
    t->Tap();
    EXPECT_EQ(taps, 1);
}

TEST_F(Widgets, PressedLookSwapsButtonSpritesUntilForced) {
    auto* go = world.CreateGameObject("Button");
    auto* s = go->AddComponent<eng::SpriteRenderer>();
    s->SetSprite("SmallButton");
    auto* t = go->AddComponent<FingerTappable>();
    t->Depressed();
    EXPECT_EQ(s->spriteName(), "SmallButtonDown");
    t->Release();
    EXPECT_EQ(s->spriteName(), "SmallButton");
    s->SetSprite("WideSmallButton");
    t->ForceState(true);
    // The pressed name is not simply the normal one with Down added: WideSmallButton becomes
    // WideSmallDown.
    EXPECT_EQ(s->spriteName(), "WideSmallDown");
    t->Release(); // fixed for good
    EXPECT_EQ(s->spriteName(), "WideSmallDown");
    s->SetSprite("CloseButton");
    t->ForceState(false);
    EXPECT_EQ(s->spriteName(), "CloseButton"); // other sprites are left alone
}

TEST_F(Widgets, SliderClampsRoundsAndRaisesOnlyOnChange) {
    world.BeginBuild();
    auto* barGo = world.CreateGameObject("Bar");
    auto* bar = barGo->AddComponent<SliderBar>();
    bar->barBackground = barGo->AddComponent<eng::SpriteRenderer>();
    bar->barBackground->SetSprite("WideSmallButton");
    auto* knobGo = world.CreateGameObject("Knob");
    bar->theSlider = knobGo->AddComponent<Slider>();
    bar->theSlider->ParentBar = bar;
    world.EndBuild();
    bar->InitialiseToPosition(150);
    // The starting value is kept as given, while the knob stops at the bar's end.
    EXPECT_EQ(bar->currentValue, 150);
    EXPECT_TRUE(bar->horizontal);
    EXPECT_FLOAT_EQ(knobGo->transform()->position().x, bar->EndPosition.x);

    std::vector<int> raised;
    bar->ProgressUpdated.Add([&](eng::Object*, const EventArgs<int>& e) { raised.push_back(e.TheValue()); });
    bar->RequestMove({bar->EndPosition.x + 50, 0, 0});
    // The move is clamped to 100, which differs from the 150 held so far and so raises the event.
    EXPECT_EQ(raised, (std::vector<int>{100}));
    bar->RequestMove({bar->EndPosition.x + 5, 0, 0});
    EXPECT_EQ(raised.size(), 1u); // still 100: no event
    float mid = (bar->ZeroPosition.x + bar->EndPosition.x) / 2;
    bar->RequestMove({mid, 0, 0});
    EXPECT_EQ(raised.back(), 50);
    // The knob stays 0.1 in front of the bar, although the requested z was 0.
    EXPECT_FLOAT_EQ(knobGo->transform()->position().z, barGo->transform()->position().z - 0.1f);
}
