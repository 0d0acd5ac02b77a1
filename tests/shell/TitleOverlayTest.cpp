// The title overlay of a first start: typed words under a veil, a tap that fades it and starts the
// town music, the fingers half a second after; later visits only decide the music.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Locator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/loc/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/FingerNotifier.h"
#include "presentation/FingerTappable.h"
#include "presentation/OverworldJukebox.h"
#include "profile/LevelToken.h"
#include "shell/InitialDisplay.h"
#include "tests/audio/JukeboxFixture.h"
#include "tests/settings/TempFolder.h"
#include "tests/shell/SettingsGame.h"

using namespace tc;

namespace {

// A plain scene: the town's music player, two pointing fingers, the settings store and the game's
// translations, and the overlay built as the town holds it.
struct TitleOverlay : tc::testing::JukeboxFixture {
    OverworldJukebox* jukebox = nullptr;
    FingerNotifier* fingers[2] = {};
    InitialDisplay* overlay = nullptr;

    TitleOverlay() {
        Locator::ResetForTests();
        world.SetService(std::make_shared<eng::Localization>())->LoadDefault();
        jukebox = OverworldJukebox::Create(world, bank);
        // Two points of the town the fingers show.
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* point = world.CreateGameObject("NavPoint");
            point->transform()->SetPosition({-30.0f + 60.0f * static_cast<float>(i), -10, 0});
            fingers[i] = InitialDisplay::MakeFinger(world, point);
        }
    }
    ~TitleOverlay() override { Locator::ResetForTests(); }

    void Build(bool portrait) {
        Locator::Portrait = portrait;
        overlay = InitialDisplay::Build(world, {.portrait = portrait, .notifiers = {fingers[0], fingers[1]}});
        Step(1);
    }
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    float VeilAlpha() const { return overlay->backgroundImage->color.a; }
};

class TitleOverlayInEachLayout : public TitleOverlay, public ::testing::WithParamInterface<bool> {};

TEST_P(TitleOverlayInEachLayout, TypesItsWordsThenATapFadesTheVeilAndSendsTheFingers) {
    const bool portrait = GetParam();
    Build(portrait);
    ASSERT_NE(world.FindObjectOfType<InitialDisplay>(), nullptr) << "never in the dungeon yet";
    EXPECT_EQ(overlay->transform()->position().z, -20);
    EXPECT_EQ(overlay->backgroundImage->transform()->position().x, portrait ? 0 : -6);
    EXPECT_EQ(overlay->backgroundImage->transform()->position().y, portrait ? 0 : 20);
    const std::string words = portrait ? "Tap To Begin" : "Click to Begin";
    EXPECT_EQ(overlay->BaseText(), words);
    EXPECT_EQ(overlay->beingInstruction->text(), words);
    EXPECT_EQ(overlay->beingInstruction->maxVisibleCharacters, 1);
    // A letter every fifth of a second.
    Seconds(1.0);
    EXPECT_EQ(overlay->beingInstruction->maxVisibleCharacters, 6);
    EXPECT_FALSE(jukebox->musicSource->isPlaying()) << "the town is silent under the veil";

    overlay->me->Tap();
    auto* collider = overlay->me->gameObject()->GetComponent<eng::Collider>();
    EXPECT_FALSE(collider->enabled()) << "no second tap";
    EXPECT_TRUE(jukebox->musicSource->isPlaying());
    Seconds(0.5);
    // Ease-in cubic: an eighth of the way at half time.
    EXPECT_NEAR(VeilAlpha(), 0.875f, 0.03f);
    EXPECT_NEAR(overlay->beingInstruction->color.a, VeilAlpha(), 1e-5);
    if (!portrait) {
        EXPECT_NEAR(overlay->keyboardSprite->color.a, VeilAlpha(), 1e-5);
        EXPECT_NEAR(overlay->noSprite->color.a, VeilAlpha(), 1e-5);
        EXPECT_NEAR(overlay->keyboardText->color.a, VeilAlpha(), 1e-5);
    } else {
        EXPECT_FALSE(overlay->keyboardSprite) << "the keyboard hint is the landscape layout's";
    }
    Seconds(0.55);
    EXPECT_EQ(VeilAlpha(), 0);
    EXPECT_EQ(eng::Tween::Count(fingers[0]->gameObject()), 0) << "the fingers wait half a second";
    Seconds(0.55);
    EXPECT_GT(eng::Tween::Count(fingers[0]->gameObject()), 0);
    EXPECT_GT(eng::Tween::Count(fingers[1]->gameObject()), 0);
    EXPECT_EQ(fingers[1]->transform()->position().x, 30) << "on its point";
    EXPECT_EQ(fingers[1]->transform()->position().z, -21);
    // The typing was not stopped by the tap: it ran on under the fade.
    Seconds(1.5);
    EXPECT_EQ(overlay->beingInstruction->maxVisibleCharacters, static_cast<int>(words.size()));
    EXPECT_NE(world.FindObjectOfType<InitialDisplay>(), nullptr) << "it stays, invisible";
}

INSTANTIATE_TEST_SUITE_P(Layouts, TitleOverlayInEachLayout, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

TEST_F(TitleOverlay, LaterVisitsOnlyDecideTheMusicAndRemoveTheOverlay) {
    struct Case {
        const char* what;
        bool token;
        int previous, score;
        bool music;
    };
    const Case cases[] = {
        {"no run just ended", false, 0, 0, true},
        {"a run past the door's score for the first time", true, 9999999, 10000000, false},
        {"a record above it before", true, 10000000, 12000000, true},
        {"a small record", true, 0, 5, true},
    };
    store->SetInt("VeryFirstRun", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        jukebox->musicSource->Stop();
        if (c.token) HandOver::MakeLevelScoreToken(world, c.previous, c.score);
        Build(false); // its first run, in which it goes
        EXPECT_EQ(jukebox->musicSource->isPlaying(), c.music);
        EXPECT_EQ(world.FindObjectOfType<InitialDisplay>(), nullptr);
        overlay = nullptr;
        HandOver::DestroyAllTokens(world);
        Step(1);
    }
}

// The whole game on a fresh data folder, in each layout: start-up enters the town under the
// overlay, which the town's music waits for; the dungeon once entered, a restart (a new world on the
// same folder) shows none and the town has its music at once.
class TitleOverlayGame : public ::testing::TestWithParam<bool> {};

TEST_P(TitleOverlayGame, AFirstStartShowsItOverTheTownAndALaterOneDoesNot) {
    const bool portrait = GetParam();
    TempFolder dir;
    // Whether the town's music is on: cued, it plays once the bank has made its samples.
    auto townMusic = [](tc::testing::SettingsGame& g) {
        auto* jukebox = g.world.FindObjectOfType<OverworldJukebox>();
        if (!jukebox || !jukebox->musicSource) return false;
        if (!jukebox->MusicCued() && !jukebox->musicSource->isPlaying()) return false;
        eng::AudioSystem::Bank().WaitUntilMade();
        g.Frames(1);
        return jukebox->musicSource->isPlaying();
    };
    {
        tc::testing::SettingsGame game(dir.path, portrait, /*greeted=*/false);
        ASSERT_TRUE(game.started);
        ASSERT_EQ(game.world.sceneName(), tc::testing::SettingsGame::TownScene(portrait));
        auto* overlay = game.world.FindObjectOfType<InitialDisplay>();
        ASSERT_NE(overlay, nullptr);
        ASSERT_EQ(overlay->notifiers.size(), 2u) << "one finger for the sleeping hero, one for the dungeon";
        game.Seconds(1);
        EXPECT_GT(overlay->beingInstruction->maxVisibleCharacters, 3);
        EXPECT_EQ(overlay->beingInstruction->text(), portrait ? "Tap To Begin" : "Click to Begin");
        EXPECT_FALSE(townMusic(game)) << "the town is silent under the veil";
        // It covers the screen: the town's settings button under it takes no tap, the veil does.
        game.Press("SettingsButton");
        EXPECT_EQ(game.Settings(), nullptr);
        EXPECT_TRUE(overlay->Tapped());
        EXPECT_TRUE(townMusic(game));
        game.Seconds(2);
        EXPECT_EQ(overlay->backgroundImage->color.a, 0);
        for (const auto& finger : overlay->notifiers) {
            ASSERT_TRUE(finger);
            EXPECT_GT(eng::Tween::Count(finger->gameObject()), 0) << "the fingers show where to go";
        }
        game.Press("SettingsButton");
        EXPECT_NE(game.Settings(), nullptr) << "once it has faded, taps reach the town";
    }
    {
        tc::testing::SettingsGame again(dir.path, portrait, false);
        ASSERT_TRUE(again.started);
        EXPECT_NE(again.world.FindObjectOfType<InitialDisplay>(), nullptr) << "not in the dungeon yet: greeted again";
        // What entering the dungeon records.
        SerialisationHelper::SetVeryFirstRun(again.world);
    }
    tc::testing::SettingsGame later(dir.path, portrait, false);
    ASSERT_TRUE(later.started);
    ASSERT_EQ(later.world.sceneName(), tc::testing::SettingsGame::TownScene(portrait));
    EXPECT_EQ(later.world.FindObjectOfType<InitialDisplay>(), nullptr);
    EXPECT_TRUE(townMusic(later)) << "a later visit starts the town's music itself";
    // And the town takes taps at once.
    later.Press("SettingsButton");
    EXPECT_NE(later.Settings(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TitleOverlayGame, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

} // namespace
