// The corridor's effects in both run scenes as the game builds them: the countdown, the frame and
// its tint, damage numbers, reward notices, padlock rows and flashes during a played run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "run/AutoPlayer.h"
#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/TimeCounter.h"
#include "profile/SerialisationHelper.h"
#include "run/ColorChrome.h"
#include "run/CorridorFlash.h"
#include "run/CorridorNotification.h"
#include "run/CorridorTemplates.h"
#include "run/DamageNotification.h"
#include "run/GameDirector.h"
#include "run/LockDisplay.h"
#include "scenes/SceneRegistry.h"

using namespace tc;

namespace {

// Each test loads a whole run scene into its own world, steps it in fixed frames and looks at the
// live objects between frames instead of calling the effects directly. Scene does the loading and
// clean-up, and its seed makes the random draws repeatable. Short-lived effects are caught by
// polling after each frame and latching a flag, while lasting state such as the frame's colour is
// read once the stepping is done.
constexpr float kDt = 1.0f / 60;

struct Scene {
    eng::World world;
    GameDirector* director = nullptr;
    ColorChrome* chrome = nullptr;

    // Order matters: caches are emptied, and settings, seed, screen size and scene registrations
    // are in place, before the load, so whatever reads them while the scene is built finds this
    // test's values. The two lookups come last because their objects exist only after the load;
    // either may be null, so tests assert them first.
    Scene(const std::string& name, uint64_t seed) {
        SerialisationHelper::ClearCaches();
        world.SetService(std::make_shared<eng::SettingsStore>(std::string()));
        eng::Random::Seed(seed);
        eng::DrawList::Of(world).screenSize = {1024, 768};
        RegisterScenes(world);
        world.LoadSceneNow(name);
        director = world.FindObjectOfType<GameDirector>();
        chrome = world.FindObjectOfType<ColorChrome>();
    }
    // The body runs before the members are destroyed, so the shared caches and the Locator are
    // reset while the world still exists, and nothing carries over to the next test.
    ~Scene() {
        SerialisationHelper::ClearCaches();
        Locator::ResetForTests();
    }
    // The cast drops any fraction, and 1/60 rounds up slightly as a float, so 3 seconds can come
    // to 179 steps instead of 180. Don't rely on an exact frame count.
    void Frames(float seconds, AutoPlayer* player = nullptr) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (player) player->BeforeFrame();
            world.Frame(kDt);
        }
    }
    // The corridor's height between the frame's bands.
    std::pair<float, float> Bands() const {
        // These start values lose to any real position. With no pieces they would come back
        // unchanged, low above high.
        float low = 1e9f, high = -1e9f;
        for (const auto& piece : chrome->ChromeComponents) {
            low = std::min(low, piece->transform()->position().y);
            high = std::max(high, piece->transform()->position().y);
        }
        return {low, high};
    }
};

// The parameter is the scene's name, so every TEST_P below runs once for each layout.
class CorridorEffectsScene : public ::testing::TestWithParam<const char*> {};

TEST_P(CorridorEffectsScene, CountsDownToGoAsTheHeroRunsInThenTintsTheFrame) {
    Scene s(GetParam(), 5);
    ASSERT_NE(s.director, nullptr);
    ASSERT_NE(s.chrome, nullptr);
    ASSERT_EQ(s.world.FindObjectsOfType<ColorChrome>().size(), 1u);
    auto* counter = s.world.FindObjectOfType<TimeCounter>();
    ASSERT_NE(counter, nullptr);
    eng::TextMesh* text = counter->startCountdown.get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "3");
    // The frame frames the corridor: its bands run along the floor's underside and above the wall.
    auto [low, high] = s.Bands();
    // Wrapped in a string because comparing two char pointers would compare addresses, not text.
    const bool portrait = std::string(GetParam()) == "testbed";
    const float floor = CorridorTemplates::RoomParentPosition(portrait).y;
    EXPECT_FLOAT_EQ(low, floor - CorridorTemplates::FloorDepth(portrait));
    EXPECT_GT(high, floor + CorridorTemplates::WallHeight - 3);
    for (const auto& piece : s.chrome->ChromeComponents) EXPECT_FALSE(piece->IsMissing()) << piece->spriteName();
    ASSERT_TRUE(s.chrome->littleHackington);
    EXPECT_GT(s.chrome->littleHackington->color.a, 0) << "lit until the run begins";

    bool sawGo = false;
    // About 192 frames. The text is sampled on each one because "GO!" is gone again by the end of
    // the loop.
    for (int i = 0; i < 3.2f / kDt; ++i) {
        s.world.Frame(kDt);
        sawGo = sawGo || text->text() == "GO!";
    }
    EXPECT_TRUE(sawGo);
    EXPECT_EQ(text->color.a, 0) << "the countdown is gone";
    // By now the hero has run in and walks, or already stands at the first room's mob.
    EXPECT_TRUE(s.chrome->currentColor == ColorChrome::ProgressColor ||
                s.chrome->currentColor == ColorChrome::EngagedColor);
    EXPECT_EQ(s.chrome->littleHackington->color.a, 0);
}

TEST_P(CorridorEffectsScene, APlayedRunShowsDamageNumbersRewardsPadlocksFlashesAndTheTints) {
    Scene s(GetParam(), 11);
    ASSERT_NE(s.director, nullptr);
    AutoPlayer player(s.world);
    auto [low, high] = s.Bands();
    bool damage = false, rewards = false, padlockOpened = false, rowGone = false, boost = false;
    bool walking = false, engaged = false;
    eng::Ref<LockDisplay> watched;
    // At most 5400 frames, 90 seconds of play, ending early once everything has been seen.
    // padlockOpened needs no place in the condition, since rowGone cannot become true without it.
    for (int i = 0; i < 90 * 60 && !(damage && rewards && rowGone && boost && walking && engaged); ++i) {
        player.BeforeFrame();
        s.world.Frame(kDt);
        damage = damage || !s.world.FindObjectsOfType<DamageNotification>().empty();
        rewards = rewards || !s.world.FindObjectsOfType<CorridorNotification>().empty();
        for (auto* d : s.world.FindObjectsOfType<LockDisplay>()) {
            EXPECT_FLOAT_EQ(d->transform()->position().z, -6);
            ASSERT_GE(d->locks, 1);
            // Watches the first row found with an open lock and keeps to it until the Ref reads
            // empty, which the rowGone step below takes as the row having left.
            if (d->currentUnlocked > 0 && !watched) watched = d, padlockOpened = true;
        }
        rowGone = rowGone || (padlockOpened && !watched);
        for (auto* f : s.world.FindObjectsOfType<CorridorFlash>()) {
            // The exact colour picks out the boost's flash; flashes of other colours may be on
            // screen in the same frame.
            if (f->flashColor != eng::Color{0.4f, 1, 0.4f, 1}) continue;
            boost = true;
            // Over the corridor, between the bands of its frame.
            const eng::Bounds b = f->sprite->bounds();
            EXPECT_NEAR(b.min().y, low, 0.1f);
            EXPECT_NEAR(b.max().y, high, 0.1f);
            EXPECT_LE(f->sprite->color.a, 0.3f + 1e-6f);
        }
        walking = walking || s.chrome->currentColor == ColorChrome::ProgressColor;
        engaged = engaged || s.chrome->currentColor == ColorChrome::EngagedColor;
    }
    EXPECT_TRUE(damage);
    EXPECT_TRUE(rewards);
    EXPECT_TRUE(padlockOpened);
    EXPECT_TRUE(rowGone) << "a row slides away once its locks are open";
    EXPECT_TRUE(boost);
    EXPECT_TRUE(walking);
    EXPECT_TRUE(engaged);
}

TEST_P(CorridorEffectsScene, TheEndOfTheRunGreysTheFrameUnderAWhiteFlash) {
    Scene s(GetParam(), 3);
    s.Frames(3);
    s.director->SetCurrentProgress(-1); // spent: the next frame ends the run
    s.Frames(0.5f);
    ASSERT_TRUE(s.director->levelComplete);
    EXPECT_EQ(s.chrome->currentColor, ColorChrome::CompleteColor);
    for (const auto& piece : s.chrome->ChromeComponents) EXPECT_EQ(piece->color, ColorChrome::CompleteColor);
    eng::GameObject* model = s.world.Instantiate(CorridorFlash::MakeTemplate(), {});
    const float templateAlpha = model->GetComponent<CorridorFlash>()->targetAlpha;
    s.world.Destroy(model);
    bool white = false;
    // The probe instance is excluded by pointer, so the result doesn't depend on when Destroy
    // takes it out of the world. The real flash is still there to find: its 0.8 second fade-in
    // alone outlasts the half second stepped above.
    for (auto* f : s.world.FindObjectsOfType<CorridorFlash>())
        if (f->flashColor == eng::Color{1, 1, 1, 1} && f->gameObject() != model) {
            white = true;
            EXPECT_FLOAT_EQ(f->targetAlpha, templateAlpha) << "the end flash keeps the template's";
            EXPECT_FLOAT_EQ(f->alphaTimeIn, 0.8f);
            EXPECT_FLOAT_EQ(f->alphaTimeOut, 2.0f);
        }
    EXPECT_TRUE(white);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, CorridorEffectsScene, ::testing::Values("testbed", "WideTestbed"));

} // namespace
