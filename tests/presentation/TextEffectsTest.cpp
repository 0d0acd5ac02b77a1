// The small text and fade effects: their timing, what they leave behind, and the countdown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "presentation/FadeSprite.h"
#include "presentation/FadeText.h"
#include "presentation/FlashingText.h"
#include "presentation/SpeechItem.h"
#include "presentation/TimeCounter.h"
#include "presentation/WidthBoost.h"

using namespace eng;
using namespace tc;

namespace {

constexpr float kDt = 0.01f;
constexpr float kPi = 3.14159265f;

void Advance(World& w, float seconds, float dt = kDt) {
    const int n = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < n; ++i) w.Frame(dt);
}

bool Near(Color a, Color b, float eps = 0.01f) {
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps &&
           std::abs(a.a - b.a) < eps;
}

// ---- fades of a sprite and of a text

struct FadeCase {
    const char* name;
    bool text;      // FadeText, else FadeSprite
    bool ownTarget; // nothing set: the component takes its own object's
    float from, to, duration;
};

class TextFades : public ::testing::TestWithParam<FadeCase> {};

TEST_P(TextFades, EaseOutSineFromTheirStartToTheirEndAndStay) {
    const FadeCase c = GetParam();
    World world;
    GameObject* go = world.CreateGameObject("faded");
    GameObject* other = world.CreateGameObject("other");
    GameObject* holder = c.ownTarget ? go : other;
    const Color rgb{0.2f, 0.6f, 0.9f, 1};
    auto alpha = std::function<float()>();
    auto colourKept = std::function<bool()>();
    Component* fade = nullptr;
    if (c.text) {
        auto* t = holder->AddComponent<TextMesh>();
        t->SetColors(rgb, {0.9f, 0.1f, 0.3f, 1});
        auto* f = go->AddComponent<FadeText>();
        if (!c.ownTarget) f->textToFade = t;
        f->fadeFrom = c.from, f->fadeTo = c.to, f->fadeDuration = c.duration;
        alpha = [t] {
            EXPECT_FLOAT_EQ(t->color.a, t->color2.a); // both colours fade alike
            return t->color.a;
        };
        colourKept = [t, rgb] { return t->color.r == rgb.r && t->color2.g == 0.1f; };
        fade = f;
    } else {
        auto* s = holder->AddComponent<SpriteRenderer>();
        s->color = rgb;
        auto* f = go->AddComponent<FadeSprite>();
        if (!c.ownTarget) f->spriteToFade = s;
        f->fadeFrom = c.from, f->fadeTo = c.to, f->fadeDuration = c.duration;
        alpha = [s] { return s->color.a; };
        colourKept = [s, rgb] { return s->color.r == rgb.r && s->color.g == rgb.g && s->color.b == rgb.b; };
        fade = f;
    }
    // Added in this frame, it first runs in the next, whose step is the fade's first.
    Advance(world, c.duration / 2);
    EXPECT_NEAR(alpha(), c.from + (c.to - c.from) * std::sin(kPi / 4), 0.01f) << "half way, eased";
    Advance(world, c.duration / 2);
    EXPECT_EQ(alpha(), c.to) << "the last step lands exactly";
    EXPECT_TRUE(colourKept());
    Advance(world, 0.5f);
    EXPECT_EQ(alpha(), c.to);
    EXPECT_TRUE(alive(Ref<Component>(fade))) << "the component stays";
}

INSTANTIATE_TEST_SUITE_P(TextEffects, TextFades,
                         ::testing::Values(FadeCase{"SpriteOwn", false, true, 1, 0, 0.6f},
                                           FadeCase{"SpriteSet", false, false, 0.2f, 0.9f, 1.0f},
                                           FadeCase{"TextOwn", true, true, 1, 0, 0.4f},
                                           FadeCase{"TextSet", true, false, 0.8f, 0.3f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the flashing text

struct FlashCase {
    const char* name;
    float interval, duration;
    bool withCallback;
};

class TextFlashes : public ::testing::TestWithParam<FlashCase> {};

// The base set drifts red to green, the second blue to violet; bottoms darker versions.
FlashingText* MakeFlash(World& world, const FlashCase& c, int* calls) {
    GameObject* go = world.CreateGameObject("ticker");
    go->AddComponent<TextMesh>();
    auto* f = go->AddComponent<FlashingText>();
    f->startBaseColor = {1, 0, 0, 1};
    f->endBaseColor = {0, 1, 0, 1};
    f->startBottomBaseColor = {0.5f, 0, 0, 1};
    f->endBottomBaseColor = {0, 0.5f, 0, 1};
    f->startSecondColor = {0, 0, 1, 1};
    f->endSecondColor = {0.5f, 0, 1, 1};
    f->startBottomSecondColor = {0, 0, 0.5f, 1};
    f->endBottomSecondColor = {0.25f, 0, 0.5f, 1};
    f->flashInterval = c.interval;
    f->flashDuration = c.duration;
    if (c.withCallback) f->callback = [calls] { ++*calls; };
    return f;
}

TEST_P(TextFlashes, AlternateTheirTwoSetsEveryIntervalAndCallBackOnceAtTheEnd) {
    const FlashCase c = GetParam();
    World world;
    int calls = 0;
    FlashingText* f = MakeFlash(world, c, &calls);
    auto* text = f->gameObject()->GetComponent<TextMesh>();
    int frames = static_cast<int>(std::lround(c.duration / kDt));
    for (int i = 1; i <= frames; ++i) {
        world.Frame(kDt);
        const float v = static_cast<float>(i) * kDt;
        if (c.interval > 0) {
            const float into = std::fmod(v, c.interval);
            if (into < 0.002f || c.interval - into < 0.002f) continue; // a switch falls on this step
        }
        const bool base = c.interval <= 0 || std::fmod(v, 2 * c.interval) < c.interval;
        // Base colours have no blue, the second set no green.
        if (base) {
            EXPECT_TRUE(text->color.b < 0.01f && text->color2.b < 0.01f) << "at " << v;
        } else {
            EXPECT_TRUE(text->color.g < 0.01f && text->color.b > 0.9f && text->color2.b > 0.4f) << "at " << v;
        }
        if (i < frames) {
            EXPECT_EQ(calls, 0) << "at " << v;
        }
    }
    world.Frame(kDt);
    Advance(world, 0.3f);
    EXPECT_EQ(calls, c.withCallback ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(TextEffects, TextFlashes,
                         ::testing::Values(FlashCase{"TickerFlash", 0.08f, 0.5f, true},
                                           FlashCase{"WithoutCallback", 0.08f, 0.5f, false},
                                           FlashCase{"SlowSwitch", 0.25f, 1.2f, true},
                                           FlashCase{"NoInterval", 0, 0.3f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlashingText, BlendsInHueSaturationAndBrightnessNotInRgb) {
    World world;
    int calls = 0;
    FlashingText* f = MakeFlash(world, {"", 0.08f, 0.5f, true}, &calls);
    f->Start(); // the HSB colours, as on its first run
    // Two thirds of the way from red (hue 0) to green (hue 120): hue 80, still full saturation and
    // brightness, so (1 - 20/60, 1, 0); a blend in RGB would give the dull (0.33, 0.67, 0).
    f->FlashTick(f->flashDuration * 2 / 3); // 0.333 s: 0.013 into a base phase
    auto* text = f->gameObject()->GetComponent<TextMesh>();
    EXPECT_TRUE(Near(text->color, {1 - 20.0f / 60, 1, 0, 1})) << text->color.r << " " << text->color.g;
    EXPECT_TRUE(Near(text->color2, {(1 - 20.0f / 60) / 2, 0.5f, 0, 1}));
}

TEST(FlashingText, AZeroDurationEndsAtOnceOnItsEndColours) {
    World world;
    int calls = 0;
    FlashingText* f = MakeFlash(world, {"", 0.08f, 0, true}, &calls);
    world.Frame(kDt);
    world.Frame(kDt);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Near(f->gameObject()->GetComponent<TextMesh>()->color, f->endBaseColor));
}

// ---- the speech bubble

TEST(SpeechItem, ShowsItsTextAndGoesAfterItsLifetime) {
    World world;
    GameObject* go = world.Instantiate(SpeechItem::MakeTemplate(), {0, 0, 0});
    Ref<GameObject> bubble(go);
    auto* item = go->GetComponent<SpeechItem>();
    EXPECT_EQ(item->lifetime, 4);
    item->SetText("The smith is open!");
    ASSERT_TRUE(item->speechMesh);
    EXPECT_EQ(item->speechMesh->text(), "The smith is open!");
    Advance(world, 3.95f);
    EXPECT_TRUE(alive(bubble));
    Advance(world, 0.1f);
    EXPECT_FALSE(alive(bubble));
}

TEST(SpeechItem, ALifetimeSetByItsMakerHolds) {
    World world;
    GameObject* go = world.Instantiate(SpeechItem::MakeTemplate(), {0, 0, 0});
    Ref<GameObject> bubble(go);
    go->GetComponent<SpeechItem>()->lifetime = 1.5f;
    Advance(world, 1.45f);
    EXPECT_TRUE(alive(bubble));
    Advance(world, 0.1f);
    EXPECT_FALSE(alive(bubble));
}

// ---- the start countdown

struct Countdown {
    World world;
    TimeCounter* counter = nullptr;
    TextMesh* text = nullptr;
    struct Change {
        double at;
        std::string text;
    };
    std::vector<Change> texts;
    std::vector<double> topSwitches; // game seconds at which the top colour changed hue

    Countdown() {
        GameObject* go = world.Instantiate(TimeCounter::MakeTemplate(), {0, 0, 0});
        counter = go->GetComponent<TimeCounter>();
        text = counter->startCountdown.get();
    }
    // Steps the clock, noting each new text and each switch of the top colour's hue.
    void Play(float seconds) {
        const int n = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < n; ++i) {
            const std::string before = text->text();
            const float g = text->color.g, r = text->color.r;
            world.Frame(kDt);
            if (text->text() != before) texts.push_back({world.time.time, text->text()});
            if (text->text() == "GO!" && before == "GO!" && (text->color.r != r || text->color.g != g))
                topSwitches.push_back(world.time.time);
        }
    }
};

TEST(TimeCounter, CountsTwoOneThenGoFlickersAndEndsInvisible) {
    Countdown c;
    ASSERT_NE(c.text, nullptr);
    EXPECT_EQ(c.text->text(), "3"); // the scene's first text
    c.Play(0.3f);
    EXPECT_LT(c.text->color.a, 1); // the first number is fading
    EXPECT_GT(c.text->color.a, 0.9f); // ease-in: slowly at first
    EXPECT_NEAR(c.text->transform()->localScale().x, 4 * c.text->color.a, 1e-4f);
    c.Play(3);
    ASSERT_EQ(c.texts.size(), 3u);
    EXPECT_EQ(c.texts[0].text, "2");
    EXPECT_NEAR(c.texts[0].at, TimeCounter::SecondNumberAt, 2 * kDt);
    EXPECT_EQ(c.texts[1].text, "1");
    EXPECT_NEAR(c.texts[1].at, TimeCounter::ThirdNumberAt, 2 * kDt);
    EXPECT_EQ(c.texts[2].text, "GO!");
    EXPECT_NEAR(c.texts[2].at, TimeCounter::ThirdNumberAt + TimeCounter::NumberFadeTime + 0.1, 3 * kDt);
    // Yellow and green in turn every 0.03 s, for 0.4 s.
    ASSERT_GE(c.topSwitches.size(), 8u);
    for (size_t i = 1; i < c.topSwitches.size(); ++i)
        EXPECT_NEAR(c.topSwitches[i] - c.topSwitches[i - 1], 0.03, 0.0151);
    EXPECT_GT(c.topSwitches.back() - c.texts[2].at, 0.35);
    EXPECT_LE(c.topSwitches.back() - c.texts[2].at, 0.4 + 1e-6);
    // Ends invisible, both colours, shrunk to nothing.
    EXPECT_EQ(c.text->color.a, 0);
    EXPECT_EQ(c.text->color2.a, 0);
    EXPECT_EQ(c.text->transform()->localScale().x, 0);
    EXPECT_EQ(c.text->color2, (Color{0, 1, 0, 0})); // green under the flicker
}

TEST(TimeCounter, GoShowsFullSizeInGreenWithTheYellowFirst) {
    Countdown c;
    for (int i = 0; i < 300 && c.text->text() != "GO!"; ++i) c.Play(kDt);
    ASSERT_EQ(c.text->text(), "GO!");
    EXPECT_EQ(c.text->transform()->localScale(), (Vec3{4, 4, 4}));
    EXPECT_TRUE(Near(c.text->color, {1, 235.0f / 255, 4.0f / 255, 1})) << "yellow first";
    EXPECT_TRUE(Near(c.text->color2, {0, 1, 0, 1}));
}

TEST(TimeCounter, TheFlickerIsBoundedInRealTime) {
    // At half speed the 0.03 s waits take twice as long, yet it stops 0.4 real seconds after "GO!".
    Countdown c;
    c.world.time.timeScale = 0.5f;
    c.Play(6); // real seconds of frames
    ASSERT_EQ(c.texts.size(), 3u);
    const double goAt = c.texts[2].at; // game seconds
    ASSERT_GE(c.topSwitches.size(), 4u);
    // 0.4 real seconds at half speed are 0.2 of game time.
    EXPECT_GT(c.topSwitches.back() - goAt, 0.15);
    EXPECT_LE(c.topSwitches.back() - goAt, 0.2 + 1e-6);
}

// ---- the width fix for other fonts

struct WidthCase {
    const char* font;
    Vec2 rect;
};

class WidthBoosts : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WidthBoosts, WidenTheTextRectangleOnlyForFontsOtherThanRightsize) {
    World world;
    GameObject* go = world.CreateGameObject("label");
    auto* text = go->AddComponent<VectorText>();
    text->fontAsset = GetParam().font;
    text->rectSize = {12, 5};
    go->AddComponent<WidthBoost>();
    EXPECT_EQ(text->rectSize, (Vec2{12, 5})) << "nothing before it first runs";
    world.Frame(kDt);
    EXPECT_EQ(text->rectSize, GetParam().rect);
}

INSTANTIATE_TEST_SUITE_P(TextEffects, WidthBoosts,
                         ::testing::Values(WidthCase{"Rightsize", {12, 5}}, WidthCase{"FontJP", {30, 21}},
                                           WidthCase{"FontKO", {30, 21}}),
                         [](const auto& info) { return std::string(info.param.font); });

} // namespace
