// The colour effects of the run screen: the corridor's flashes, the refused-action marker and the
// tint of the frame round the corridor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "run/ColorChrome.h"
#include "run/CorridorFlash.h"
#include "run/InvalidNotifier.h"

using namespace eng;
using namespace tc;

namespace {

// The cases' times are whole multiples of this step, so the peak and the end fall on frame
// boundaries, give or take rounding.
constexpr float kDt = 0.01f;

struct FlashCase {
    const char* name;
    bool marker; // InvalidNotifier, else CorridorFlash
    float target, in, out;
    Color colour;
};

class CorridorFlashCases : public ::testing::TestWithParam<FlashCase> {};

// Steps through the whole life of a flash and samples its alpha after each frame. The loop stops
// one frame before the end, where the flash must still exist; its removal is checked separately.
TEST_P(CorridorFlashCases, ReachTheirAlphaAfterTimeInAndAreGoneAfterTimeOut) {
    const FlashCase c = GetParam();
    World world;
    SpriteRenderer* sprite = nullptr;
    GameObject* go = nullptr;
    if (c.marker) {
        go = world.Instantiate(InvalidNotifier::MakeTemplate(), {0, 0, -12});
        auto* m = go->GetComponent<InvalidNotifier>();
        // The marker has no Go call here and starts by itself, so its timings are set before the
        // first frame. The other kind is started by Go, after its timings are set.
        m->targetAlpha = c.target, m->alphaTimeIn = c.in, m->alphaTimeOut = c.out;
        sprite = m->sprite.get();
    } else {
        go = world.Instantiate(CorridorFlash::MakeTemplate(), {0, 62, -6.02f});
        auto* f = go->GetComponent<CorridorFlash>();
        f->targetAlpha = c.target, f->alphaTimeIn = c.in, f->alphaTimeOut = c.out;
        f->Go(c.colour);
        sprite = f->sprite.get();
    }
    ASSERT_NE(sprite, nullptr);
    // Can still be asked whether the object lives after it is destroyed, which the raw pointer
    // cannot.
    Ref<GameObject> flash(go);
    EXPECT_EQ(sprite->color.a, 0) << "nothing shows before it starts";
    float peak = 0, peakAt = 0, halfIn = 0;
    // Rounded because the float quotient may come out just under the whole number. QuickFlash
    // gives (0.1 + 0.4) / 0.01 = 50 frames.
    const int frames = static_cast<int>(std::lround((c.in + c.out) / kDt));
    for (int i = 1; i <= frames - 1; ++i) {
        world.Frame(kDt);
        // Has to come before the colour checks, since the sprite pointer is of no use once the
        // flash is gone.
        ASSERT_TRUE(alive(flash)) << "at " << i * kDt;
        EXPECT_EQ(sprite->color.r, c.colour.r);
        EXPECT_EQ(sprite->color.g, c.colour.g);
        EXPECT_EQ(sprite->color.b, c.colour.b);
        // The strict comparison keeps the first frame that reached the highest alpha, so staying
        // at that level would not move peakAt.
        if (sprite->color.a > peak) peak = sprite->color.a, peakAt = static_cast<float>(i) * kDt;
        // Catches the frame at half the time in; with 0.1 s in, that is frame 5 at 0.05 s.
        if (std::abs(static_cast<float>(i) * kDt - c.in / 2) < kDt / 2) halfIn = sprite->color.a;
    }
    EXPECT_FLOAT_EQ(peak, c.target);
    EXPECT_NEAR(peakAt, c.in, 1.5f * kDt);
    // Circular ease-in: at half the time in, 1 - sqrt(3/4) of the way up.
    EXPECT_NEAR(halfIn, c.target * (1 - std::sqrt(0.75f)), 0.02f);
    // One frame reaches the full duration and the next leaves room for rounding and for the
    // removal itself.
    world.Frame(kDt);
    world.Frame(kDt);
    EXPECT_FALSE(alive(flash)) << "gone " << c.in + c.out << " s after it started";
}

INSTANTIATE_TEST_SUITE_P(
    CorridorFlashes, CorridorFlashCases,
    ::testing::Values(FlashCase{"QuickFlash", false, 0.5f, 0.1f, 0.4f, {1, 1, 1, 1}},
                      FlashCase{"Boost", false, 0.3f, 0.2f, 0.5f, {0.4f, 1, 0.4f, 1}},
                      FlashCase{"Hit", false, 0.3f, 0.2f, 0.5f, {1, 0.4f, 0.4f, 1}},
                      FlashCase{"EndOfRun", false, 0.7f, 0.8f, 2.0f, {1, 1, 1, 1}},
                      FlashCase{"Marker", true, 0.8f, 0.2f, 0.5f, {1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorChrome, WalkingEngagedAndOverTintTheFrameAndTheExtraPieceGoesAtTheFirst) {
    World world;
    GameObject* root = world.CreateGameObject("ColorChrome");
    auto* chrome = root->AddComponent<ColorChrome>();
    std::vector<SpriteRenderer*> pieces;
    for (int i = 0; i < 3; ++i) {
        auto* s = world.CreateGameObject("piece", root->transform())->AddComponent<SpriteRenderer>();
        // Starts half transparent, so a tint that kept the old alpha would fail the comparison
        // below.
        s->color = {1, 1, 1, 0.5f};
        pieces.push_back(s);
        chrome->ChromeComponents.emplace_back(s);
    }
    auto* extra = world.CreateGameObject("extra", root->transform())->AddComponent<SpriteRenderer>();
    chrome->littleHackington = extra;
    EXPECT_EQ(extra->color.a, 1);

    struct Step {
        void (ColorChrome::*call)();
        Color colour;
    };
    // Progress comes up twice to show that the frame returns to its walking tint after an
    // engagement.
    const Step steps[] = {{&ColorChrome::SetProgress, {0.5f, 0.9f, 0.5f, 1}},
                          {&ColorChrome::SetEngaged, {0.9f, 0.5f, 0.5f, 1}},
                          {&ColorChrome::SetProgress, {0.5f, 0.9f, 0.5f, 1}},
                          {&ColorChrome::LevelComplete, {0.8f, 0.8f, 0.8f, 1}}};
    for (const Step& s : steps) {
        (chrome->*s.call)();
        EXPECT_EQ(chrome->currentColor, s.colour);
        for (auto* p : pieces) EXPECT_EQ(p->color, s.colour) << "full alpha";
        EXPECT_EQ(extra->color.a, 0) << "hidden from the first tint on";
        // The hidden piece is still tinted, with its red 0.25 below the frame's: 0.5 becomes 0.25
        // on the first step.
        EXPECT_NEAR(extra->color.r, s.colour.r - 0.25f, 1e-6f);
    }
}

TEST(ColorChrome, WithoutTheExtraPieceOrWithAPieceGoneItTintsWhatIsThere) {
    World world;
    auto* chrome = world.CreateGameObject("ColorChrome")->AddComponent<ColorChrome>();
    auto* gone = world.CreateGameObject("band")->AddComponent<SpriteRenderer>();
    auto* piece = world.CreateGameObject("band")->AddComponent<SpriteRenderer>();
    chrome->ChromeComponents.emplace_back(gone);
    chrome->ChromeComponents.emplace_back(piece);
    // The destroyed piece is first in the list, so the tint has to pass over it to reach the one
    // that is left. The extra piece is never set in this test.
    world.Destroy(gone->gameObject());
    world.Frame(kDt);
    chrome->SetEngaged();
    EXPECT_EQ(piece->color, ColorChrome::EngagedColor);
}

} // namespace
