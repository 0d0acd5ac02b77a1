/*
 * Runs small visual components frame by frame and checks what they leave on sprites, transforms
 * and lights. The finger tests share FingerScene, which steps the world and collects the alpha
 * after each frame, so the course of a fade can be checked as well as its end. The other tests
 * build their own World with one object. Timed behaviour is checked shortly before and shortly
 * after the moment it is due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/DestroyParticles.h"
#include "presentation/FingerNotifier.h"
#include "presentation/FlickeringTorch.h"
#include "presentation/SpriteAlphaAnimate.h"

using namespace eng;

namespace {
// A power of two, so frame times add up exactly in float: 32 frames are precisely 0.5 s.
constexpr float kDt = 1.0f / 64;

// The world must be declared first, because the members after it are created from it in order.
struct FingerScene {
    World world;
    GameObject* finger = world.CreateGameObject("Finger");
    SpriteRenderer* sprite = finger->AddComponent<SpriteRenderer>();
    tc::FingerNotifier* notifier = finger->AddComponent<tc::FingerNotifier>();
    FingerScene() {
        sprite->SetSprite("Finger");
        finger->transform()->SetPosition({0, 0, -20});
        world.Frame(kDt); // first run: hidden
    }
    float alpha() const { return sprite->color.a; }
    float scale() const { return finger->transform()->localScale().x; }
    // Runs until t seconds and returns the alphas seen after each frame.
    std::vector<float> Run(float seconds) {
        std::vector<float> seen;
        // Rounds to the nearest whole frame: 0.4 s is 25.6 frames and runs as 26.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            world.Frame(kDt);
            seen.push_back(alpha());
        }
        return seen;
    }
};

} // namespace

TEST(FingerNotifier, TheFadeFilterShowsEveryThirdInnerValueAndAlwaysTheEnds) {
    FingerScene s;
    std::vector<float> shown;
    for (float v : {0.9f, 0.8f, 0.7f, 1.0f, 0.6f, 0.5f, 0.4f, 0.3f, 0.0f, 0.2f}) {
        s.notifier->FadeFilter(v);
        shown.push_back(s.alpha());
    }
    // The ends apply without counting: 0.4 is the third inner value after 0.7.
    const std::vector<float> want = {0, 0, 0.7f, 1, 1, 1, 0.4f, 0.4f, 0, 0};
    EXPECT_EQ(shown, want);
    // 0.3 and 0.2 were counted after 0.4 was shown, while the 0 between them was not, so the next
    // inner value would show.
    EXPECT_EQ(s.notifier->current, 2);
}

TEST(FingerNotifier, SentWithMovementItShowsAtOnceSlidesBouncesAndOnlyFadesOut) {
    FingerScene s;
    EXPECT_FLOAT_EQ(s.alpha(), 0);
    EXPECT_EQ(s.sprite->color, (Color{1, 1, 1, 0}));
    s.notifier->GoWithMovement({30, 40, -20}, 0.5f);
    EXPECT_FLOAT_EQ(s.alpha(), 1);
    EXPECT_FALSE(s.notifier->fadeIn);

    // One frame more than the slide lasts, so the finger has arrived before its position is
    // compared.
    std::vector<float> slide = s.Run(0.5f + kDt);
    for (float a : slide) EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(s.finger->transform()->position(), (Vec3{30, 40, -20}));
    // Go has started: the bounce from 4 and, 0.4 s in, the fade to nothing; never a fade-in.
    std::vector<float> hint = s.Run(0.4f);
    for (float a : hint) EXPECT_FLOAT_EQ(a, 1);
    EXPECT_GE(s.scale(), 4);
    std::vector<float> out = s.Run(1.7f);
    // Equal neighbours are allowed because the fade filter holds a value over several frames; only
    // a rise would fail.
    for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i], out[i - 1]);
    EXPECT_FLOAT_EQ(s.alpha(), 0);
    EXPECT_FLOAT_EQ(s.scale(), 8);
    EXPECT_TRUE(eng::alive(Ref<GameObject>(s.finger))) << "the finger stays to point again";
}

// Go is called directly here, so fadeIn keeps its initial value. GoWithMovement clears it, which
// is why the finger sent with movement skips this fade.
TEST(FingerNotifier, GoStandsOnThePairedPointAndFadesInFirst) {
    FingerScene s;
    GameObject* nav = s.world.CreateGameObject("Nav");
    nav->transform()->SetPosition({-12, 7, 3});
    s.notifier->pairedNavpoint = nav;
    s.notifier->Go();
    EXPECT_EQ(s.finger->transform()->position(), (Vec3{-12, 7, -20})) << "its own depth is kept";
    std::vector<float> in = s.Run(0.25f);
    EXPECT_GT(*std::max_element(in.begin(), in.end()), 0.3f);
    EXPECT_FLOAT_EQ(in.back(), 1); // the fade-in's last value always shows
    s.Run(1.8f);
    EXPECT_FLOAT_EQ(s.alpha(), 0);
}

TEST(SpriteAlphaAnimate, PaintsTheSpriteWhiteAtTheAnimatedAlphaEachFrame) {
    World world;
    GameObject* go = world.CreateGameObject("Glow");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    // Starts red so that the check for white shows that the whole colour is replaced and not just
    // its alpha.
    sprite->color = {1, 0, 0, 1};
    auto* anim = go->AddComponent<tc::SpriteAlphaAnimate>();
    anim->alphaValue = 0.25f;
    world.Frame(kDt);
    EXPECT_EQ(sprite->color, (Color{1, 1, 1, 0.25f}));
    anim->alphaValue = 0.75f;
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.75f);
}

TEST(DestroyParticles, TheBurstGoesAfterItsLifetimeAndGraceInGameTime) {
    for (float scale : {1.0f, 0.5f}) {
        World world;
        world.time.timeScale = scale;
        GameObject* go = world.CreateGameObject("Burst");
        auto* emitter = go->AddComponent<ParticleEmitter>();
        emitter->startLifetime = 1;
        go->AddComponent<tc::DestroyParticles>()->grace = 0.5f;
        Ref<GameObject> ref(go);
        // The burst lives 1 + 0.5 = 1.5 game seconds. That is 96 frames at full speed and 192 at
        // half speed, since each frame then adds only half its length to the game clock.
        const int frames = static_cast<int>(1.5f / scale / kDt);
        for (int i = 0; i < frames - 1; ++i) world.Frame(kDt);
        EXPECT_TRUE(alive(ref)) << "time scale " << scale;
        // The first of these frames reaches the due time, and the second allows one frame of slack
        // for the removal.
        world.Frame(kDt);
        world.Frame(kDt);
        EXPECT_FALSE(alive(ref)) << "time scale " << scale;
    }
}

TEST(FlickeringTorch, StepsATenthEveryFiveSecondsAndHoldsTheEndValues) {
    World world;
    GameObject* go = world.CreateGameObject("Torch");
    auto* light = go->AddComponent<Light2D>();
    auto* torch = go->AddComponent<tc::FlickeringTorch>();
    torch->startAngle = 30, torch->endAngle = 10;
    torch->startIntensity = 2, torch->endIntensity = 0.5f;
    torch->startColor = {0.5f, 0.4f, 0.3f, 0.2f};
    torch->colorMod = 0.1f;
    float t = 0;
    // Takes a time since the start, not a duration: t carries over between calls, so each call
    // runs only the frames still missing.
    auto runTo = [&](float until) {
        while (t < until - 1e-4f) {
            world.Frame(0.1f);
            t += 0.1f;
        }
    };
    runTo(2.4f);
    EXPECT_NEAR(torch->progressToMod, 1.0f, 1e-6f);
    EXPECT_NEAR(light->range, 30, 1e-4f);
    EXPECT_NEAR(light->intensity, 2, 1e-4f);
    // colorMod is added to each checked channel: 0.5 + 0.1 = 0.6 for red and 0.3 + 0.1 = 0.4 for
    // blue. Alpha becomes 1 whatever startColor holds.
    EXPECT_NEAR(light->color.r, 0.6f, 1e-6f);
    EXPECT_NEAR(light->color.b, 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(light->color.a, 1);
    runTo(2.6f); // the rounding passes 9.5
    EXPECT_NEAR(torch->progressToMod, 0.9f, 1e-6f);
    const float r09 = light->range;
    // The range follows a sine between the end and start values: 10 + 20 * sin(81 degrees) is
    // about 29.75.
    EXPECT_NEAR(r09, 10 + 20 * std::sin(0.9f * 3.14159265f / 2), 1e-3f);
    runTo(7.4f);
    EXPECT_FLOAT_EQ(light->range, r09);
    runTo(7.6f);
    EXPECT_NEAR(torch->progressToMod, 0.8f, 1e-6f);
    runTo(50.1f);
    EXPECT_NEAR(light->range, 10, 1e-4f);
    EXPECT_NEAR(light->intensity, 0.5f, 1e-4f);
    runTo(60);
    // Progress itself is not held at 0: after 60 s it is near 1 - 60 * 0.02 = -0.2, while range
    // and intensity stay at their end values.
    EXPECT_LT(torch->currentProgress, -0.19f);
    EXPECT_NEAR(light->range, 10, 1e-4f);
    EXPECT_NEAR(light->intensity, 0.5f, 1e-4f);
}
