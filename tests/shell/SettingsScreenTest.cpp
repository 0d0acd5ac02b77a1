// The settings screen over the town and over a run, in both layouts, as the player reaches it: the
// keys and the button that open it, the pause it holds against a hit-stop, the volumes, the window
// switches.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/Jukebox.h"
#include "presentation/OverworldJukebox.h"
#include "presentation/ShakeController.h"
#include "run/GameDirector.h"
#include "shell/ConfirmQuitGui.h"
#include "tests/settings/TempFolder.h"
#include "tests/shell/SettingsGame.h"
#include "town/OverworldInputHandler.h"

using namespace tc;
using tc::testing::SettingsGame;

namespace {

// One place to open the screen from. The suite below passes all four combinations, and the flags
// alone make up the case name, so a repeated pair would give two tests the same name.
struct Where {
    bool portrait;
    bool run; // else the town
};

class SettingsInEachScene : public ::testing::TestWithParam<Where> {};

TEST_P(SettingsInEachScene, TheKeysAndTheButtonOpenOneScreenThatStopsTime) {
    const auto [portrait, run] = GetParam();
    TempFolder dir;
    SettingsGame game(dir.path, portrait);
    ASSERT_TRUE(game.started);
    ASSERT_EQ(game.world.sceneName(), SettingsGame::TownScene(portrait));
    if (run) game.EnterRun();
    // The constructor already runs start-up into the town, so a run case passes through the town
    // first, as a player would. Both scene names depend on the layout.
    ASSERT_EQ(game.world.sceneName(), run ? SettingsGame::RunScene(portrait) : SettingsGame::TownScene(portrait));
    game.Seconds(1);
    ASSERT_EQ(game.Settings(), nullptr);

    // Key steps one frame itself and another follows, so the screen has two frames to appear after
    // the press.
    game.Key(eng::Key::Back);
    game.Frames(1);
    WideSettingsGui* gui = game.Settings();
    ASSERT_NE(gui, nullptr);
    // The run and the town place the screen at different depths, so the expected z comes from a
    // different constant for each.
    EXPECT_EQ(gui->transform()->position().z, run ? WideSettingsGui::RunDepth : OverworldInputHandler::SettingsDepth);
    // In the middle of the view, however the screen's shape placed the camera.
    const eng::Vec3 cam = eng::Camera::Main(game.world)->transform()->position();
    EXPECT_FLOAT_EQ(gui->transform()->position().x, cam.x);
    EXPECT_FLOAT_EQ(gui->transform()->position().y, cam.y);
    ASSERT_TRUE(gui->background);
    if (run) {
        EXPECT_EQ(gui->background->color.a, 1) << "the board is hidden while time stands still";
        EXPECT_EQ(gui->background->color.r, 0);
    } else {
        EXPECT_LT(gui->background->color.a, 1) << "the town shows dimmed behind it";
    }
    EXPECT_EQ(gui->FullScreenButton.get() != nullptr, !portrait) << "a phone-shaped window has no full-screen switch";
    EXPECT_EQ(game.world.time.timeScale, 0);
    // Read after the pause has begun. A further second of frames must then add exactly nothing,
    // which is why the comparison below has no tolerance.
    const double gameTime = game.world.time.time;
    game.Seconds(1);
    EXPECT_EQ(game.world.time.time, gameTime);

    // Neither key opens a second screen over the first, and the first Escape in it asks to quit.
    game.Key(eng::Key::Menu);
    game.Key(eng::Key::F1);
    game.Frames(1);
    // Counts the screens, because Settings() returns a single one and would hide a second lying
    // over it.
    EXPECT_EQ(game.world.FindObjectsOfType<WideSettingsGui>().size(), 1u);

    game.Press("CloseButton");
    EXPECT_EQ(game.Settings(), nullptr);
    EXPECT_EQ(game.world.time.timeScale, 1);
    EXPECT_FALSE(game.world.time.paused());
    game.Seconds(0.5);
    // Half a second of frames was run. The bound of 0.4 leaves room for a few frames around the
    // restart, while a clock that stayed stopped or ran slowly still fails.
    EXPECT_GT(game.world.time.time, gameTime + 0.4);

    // The scene's own button, and the menu key, open it again.
    game.Press("SettingsButton");
    ASSERT_NE(game.Settings(), nullptr);
    // The close has to come before F1: Settings() finds any open screen, so the last check would
    // otherwise pass on the one the button opened.
    game.Press("CloseButton");
    game.Key(eng::Key::F1);
    game.Frames(1);
    EXPECT_NE(game.Settings(), nullptr);
}

// The parameter is the portrait flag alone. Both cases enter the run, where the test finds the
// ShakeController and the GameDirector.
class SettingsInEachRun : public ::testing::TestWithParam<bool> {};

TEST_P(SettingsInEachRun, AHitStopCannotLiftThePause) {
    TempFolder dir;
    SettingsGame game(dir.path, GetParam());
    ASSERT_TRUE(game.started);
    game.EnterRun();
    game.Seconds(2);
    auto* shake = game.world.FindObjectOfType<ShakeController>();
    auto* director = game.world.FindObjectOfType<GameDirector>();
    ASSERT_TRUE(shake && director);

    // The match step's hit-stop, already in its ramp when the screen opens.
    shake->RequestStickyFriction({.delay = 0.15f, .minTimeScale = 0.001f, .decreaseTime = 0.15f, .holdTime = 0.2f,
                                  .increaseTime = 0.1f, .overshootAmount = 1.6f, .overshootTime = 0.1f,
                                  .overshootHoldTime = 0.15f, .overshootRightTime = 0.1f, .timeDeltaDuring = 0.02f});
    // 0.25 seconds is past the 0.15 of delay and 0.1 into the 0.15 of decrease. The two frames
    // after the key add about 0.03, so the screen opens before the ramp ends at 0.3, while the
    // hit-stop is still changing the time scale.
    game.Seconds(0.25);
    ASSERT_TRUE(shake->inFriction);
    game.Key(eng::Key::Back);
    game.Frames(1);
    ASSERT_NE(game.Settings(), nullptr);
    // Both clocks are read once the screen is open, since the frames up to that point may still
    // have moved them.
    const double gameTime = game.world.time.time;
    const float inStage = director->TimeInStage;
    // Another one asked for while the screen is open runs its whole course in real time.
    shake->RequestStickyFriction({.delay = 0, .minTimeScale = 0.001f, .decreaseTime = 0.15f, .holdTime = 0.2f,
                                  .increaseTime = 0.1f, .overshootAmount = 1.6f, .overshootTime = 0.1f,
                                  .overshootHoldTime = 0.15f, .overshootRightTime = 0.1f, .timeDeltaDuring = 0.02f});
    // 150 frames are 2.5 seconds. The second request's times add up to 0.8 (0.15 + 0.2 + 0.1 + 0.1
    // + 0.15 + 0.1), so the loop outlasts it even if it followed the rest of the first one, and it
    // covers the overshoot to 1.6.
    for (int i = 0; i < 150; ++i) {
        game.Frames(1);
        // Checked on each frame, because a single frame let through would already move the board.
        // The assert stops at the first such frame, so the message names where the pause gave way.
        ASSERT_EQ(game.world.time.deltaTime, 0) << "frame " << i << " at scale " << game.world.time.timeScale;
    }
    EXPECT_FALSE(shake->inFriction) << "the hit-stop ended on its own real-time schedule";
    EXPECT_EQ(game.world.time.time, gameTime);
    EXPECT_EQ(director->TimeInStage, inStage);

    game.Press("CloseButton");
    // deltaTime describes a frame that has already run, so one more is stepped after the close to
    // show a full step of 1/60 getting through.
    game.Frames(1);
    EXPECT_EQ(game.world.time.timeScale, 1);
    EXPECT_FLOAT_EQ(game.world.time.deltaTime, 1.0f / 60);
}

// The names come out as TownLandscape, TownPortrait, RunLandscape and RunPortrait.
INSTANTIATE_TEST_SUITE_P(Scenes, SettingsInEachScene,
                         ::testing::Values(Where{false, false}, Where{true, false}, Where{false, true}, Where{true, true}),
                         [](const auto& info) {
                             // The first part has to be a std::string: two plain literals chosen
                             // by ?: are pointers and cannot be joined with +.
                             return std::string(info.param.run ? "Run" : "Town") + (info.param.portrait ? "Portrait" : "Landscape");
                         });
INSTANTIATE_TEST_SUITE_P(Layouts, SettingsInEachRun, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Portrait" : "Landscape"; });

// Counts the one-shots of one clip on the channel of this source. The main voice is left out, so
// music playing on the same source never adds to the number.
int Voices(const eng::AudioSource* source, const std::string& clip) {
    int n = 0;
    for (const eng::VoiceInfo& v : eng::AudioSystem::GetMixer().Voices())
        n += v.channel == source->channel() && v.clip == clip && !v.main ? 1 : 0;
    return n;
}

TEST(SettingsScreen, VolumesPlayLiveAreStoredOnCloseAndComeBackAfterARestart) {
    TempFolder dir;
    // Declared outside the block because the first game is destroyed at its end, which stops the
    // services and clears the caches. The second game can then get these volumes from the settings
    // file alone.
    int music = 0, sound = 0;
    {
        // Set in the town.
        SettingsGame game(dir.path);
        ASSERT_TRUE(game.started);
        auto* town = game.world.FindObjectOfType<OverworldJukebox>();
        ASSERT_NE(town, nullptr);
        // The folder is new, so the defaults apply: music at 50 of 100 gives the source 0.5, and
        // sound starts at 96.
        EXPECT_FLOAT_EQ(town->musicSource->volume(), 0.5f);
        game.Press("SettingsButton");
        WideSettingsGui* gui = game.Settings();
        ASSERT_NE(gui, nullptr);
        EXPECT_EQ(gui->musicSlider->currentValue, 50);
        EXPECT_EQ(gui->soundSlider->currentValue, 96);

        // Negative pixels drag to the left, here in eight moves of 10 pixels for the music and 15
        // for the sound.
        game.DragKnob(gui->musicSlider.get(), -80);
        game.DragKnob(gui->soundSlider.get(), -120);
        // Where the knob lands depends on the bar's length and the camera, so the values reached
        // are kept for the later comparisons and only bounded here.
        music = gui->musicVolume;
        sound = gui->soundVolume;
        EXPECT_LT(music, 40);
        EXPECT_LT(sound, 80);
        EXPECT_FLOAT_EQ(town->musicSource->volume(), music / 100.0f) << "heard at once";
        EXPECT_FLOAT_EQ(town->oneShotSource->volume(), sound / 100.0f);
        EXPECT_EQ(SerialisationHelper::GetMusicVolume(game.world), 50) << "nothing is stored while the screen is open";
        // The 50 passed to GetInt is the fallback for a key that is not in the file. A volume
        // written too early would come back instead, and that is below 40.
        EXPECT_EQ(game.OnDisk().GetInt("MusicVolume", 50), 50);

        game.Press("CloseButton");
        // OnDisk reads the file afresh, so this shows that closing saved the values and did not
        // just change them in memory.
        EXPECT_EQ(game.OnDisk().GetInt("MusicVolume"), music);
        EXPECT_EQ(game.OnDisk().GetInt("SoundVolume"), sound);
    }
    // A new world on the same folder: the town, then a run, play at the stored volumes.
    SettingsGame again(dir.path);
    ASSERT_TRUE(again.started);
    auto* town = again.world.FindObjectOfType<OverworldJukebox>();
    ASSERT_NE(town, nullptr);
    EXPECT_FLOAT_EQ(town->musicSource->volume(), music / 100.0f);
    EXPECT_FLOAT_EQ(town->oneShotSource->volume(), sound / 100.0f);
    again.EnterRun();
    auto* jukebox = again.world.FindObjectOfType<Jukebox>();
    ASSERT_NE(jukebox, nullptr);
    EXPECT_FLOAT_EQ(jukebox->musicSource->volume(), music / 100.0f);
    EXPECT_FLOAT_EQ(jukebox->matchSource->volume(), sound / 100.0f);
    again.Press("SettingsButton");
    ASSERT_NE(again.Settings(), nullptr);
    EXPECT_EQ(again.Settings()->musicSlider->currentValue, music);
    EXPECT_EQ(again.Settings()->soundSlider->currentValue, sound);
    again.DragKnob(again.Settings()->musicSlider.get(), 60);
    EXPECT_GT(jukebox->musicSource->volume(), music / 100.0f) << "the run's player hears the slider too";
    // A screen left another way than by its close button leaves the stored volumes alone.
    again.world.Destroy(again.Settings()->gameObject());
    again.Frames(1);
    EXPECT_EQ(SerialisationHelper::GetMusicVolume(again.world), music);
    // The pause must end with the screen however it goes, or the run would stay frozen with no
    // close button left to press.
    EXPECT_FALSE(again.world.time.paused());
}

TEST(SettingsScreen, ASliderClicksOnceForEachMoveOfMoreThanFive) {
    TempFolder dir;
    SettingsGame game(dir.path);
    ASSERT_TRUE(game.started);
    game.EnterRun();
    auto* jukebox = game.world.FindObjectOfType<Jukebox>();
    game.Press("SettingsButton");
    WideSettingsGui* gui = game.Settings();
    ASSERT_TRUE(gui && jukebox);
    SliderBar* bar = gui->musicSlider.get();
    // Moves the bar without a finger, so that it lands on a chosen value. The point is linear
    // between the two ends: 0 gives ZeroPosition, 100 gives EndPosition, and 53 lies 53 hundredths
    // of the way along.
    auto moveTo = [bar](int value) {
        const float x = bar->ZeroPosition.x + (bar->EndPosition.x - bar->ZeroPosition.x) * static_cast<float>(value) / 100;
        bar->RequestMove({x, bar->yPos, 0});
    };
    // A baseline, so that clicks already sounding do not count as clicks of the moves below.
    const int before = Voices(jukebox->oneshotSource, "listRatchet");
    // The slider starts at the default of 50. 53 is 3 away and silent, 56 is 6 away and clicks,
    // and 58 is 2 from that click and silent again, though it is 8 from the start.
    moveTo(53);
    EXPECT_EQ(Voices(jukebox->oneshotSource, "listRatchet"), before) << "3 steps";
    moveTo(56);
    EXPECT_EQ(Voices(jukebox->oneshotSource, "listRatchet"), before + 1) << "3 more: 6 in all";
    moveTo(58);
    EXPECT_EQ(Voices(jukebox->oneshotSource, "listRatchet"), before + 1) << "the count started again";
    // The volume follows moves that make no click too.
    EXPECT_EQ(gui->musicVolume, 58);
}

TEST(SettingsScreen, WindowSettingsAreStoredAndRestoredAndVerticalSyncIsNot) {
    TempFolder dir;
    {
        SettingsGame game(dir.path);
        ASSERT_TRUE(game.started);
        EXPECT_FALSE(game.backend.platform().IsFullScreen());
        game.Press("SettingsButton");
        WideSettingsGui* gui = game.Settings();
        ASSERT_NE(gui, nullptr);
        EXPECT_FALSE(gui->fullScreen);
        EXPECT_EQ(gui->fullScreenLamp->spriteName(), "ToggleOff");
        game.Press("FullScreenButton");
        EXPECT_TRUE(game.backend.platform().IsFullScreen());
        EXPECT_TRUE(gui->fullScreen);
        EXPECT_EQ(gui->fullScreenLamp->spriteName(), "ToggleOn");
        // forcedState can be empty, when nothing forces the button's look. value_or turns that
        // into false, so the check fails without reading an empty optional.
        EXPECT_TRUE(gui->FullScreenButton->forcedState.value_or(false)) << "the switch shows pressed";
        game.Press("VsyncButton");
        EXPECT_EQ(game.world.time.vSyncCount, 1);
        EXPECT_EQ(gui->vSyncLamp->spriteName(), "ToggleOn");
        game.Press("CloseButton");
        EXPECT_EQ(game.OnDisk().GetInt("FullScreen"), 1);
    }
    {
        SettingsGame again(dir.path);
        ASSERT_TRUE(again.started);
        EXPECT_TRUE(again.backend.platform().IsFullScreen()) << "start-up puts the stored window mode back";
        EXPECT_EQ(again.world.time.vSyncCount, 0) << "vertical sync is not kept";
        again.Press("SettingsButton");
        WideSettingsGui* gui = again.Settings();
        ASSERT_NE(gui, nullptr);
        EXPECT_TRUE(gui->fullScreen);
        EXPECT_EQ(gui->fullScreenLamp->spriteName(), "ToggleOn");
        EXPECT_EQ(gui->vSyncLamp->spriteName(), "ToggleOff");
        again.Press("FullScreenButton");
        EXPECT_FALSE(again.backend.platform().IsFullScreen());
        // Leaving full screen must bring back the landscape window size that SettingsGame started
        // with.
        EXPECT_EQ(again.backend.window().Width(), 1024);
        EXPECT_EQ(again.backend.window().Height(), 768);
        again.Press("CloseButton");
    }
    // A third start shows that switching off is stored as well: had the 1 stayed in the file, this
    // window would open in full screen again.
    SettingsGame third(dir.path);
    ASSERT_TRUE(third.started);
    EXPECT_FALSE(third.backend.platform().IsFullScreen());
}

TEST(SettingsScreen, TheResetTakesFourTapsAndTheLevelShowsOnceItMatters) {
    struct Case {
        const char* what;
        int level;
        bool door;
        bool levelShown;
    };
    // The level shows when it is above 1 or the door is open, so the first case, with neither, is
    // the one that hides it.
    const Case cases[] = {
        {"first play-through", 1, false, false},
        {"second cycle", 2, false, true},
        {"door open in the first", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so that nothing one case stores reaches the next.
        TempFolder dir;
        {
            // Written before the game is made, because start-up reads this file. SettingsGame then
            // adds its own VeryFirstRun key to it and leaves these two in place.
            eng::SettingsStore s(dir.File("settings.txt"));
            s.SetInt("ParadigmLevel", c.level);
            s.SetInt("DoorOpen", c.door ? 1 : 0);
            s.Save();
        }
        SettingsGame game(dir.path);
        ASSERT_TRUE(game.started);
        game.Press("SettingsButton");
        WideSettingsGui* gui = game.Settings();
        ASSERT_NE(gui, nullptr);
        EXPECT_EQ(gui->paradigmMesh->gameObject()->activeSelf(), c.levelShown);
        EXPECT_EQ(gui->AcePreheader->gameObject()->activeSelf(), c.levelShown);
        if (c.levelShown) {
            EXPECT_EQ(gui->paradigmMesh->text(), std::to_string(c.level));
        }
        EXPECT_EQ(gui->resetButtonText->text(), "Clear All Game Data");
        // The label runs one question ahead of the taps: three taps change nothing but the text,
        // and the fourth is the one that acts.
        for (const char* next : {"Are you sure?", "You'll lose your data", "Final Answer?"}) {
            game.Press("ResetButton");
            EXPECT_EQ(gui->resetButtonText->text(), next);
        }
        if (!c.door) continue; // the fourth tap resets: the reset tests follow it
        // With the door open the fourth tap does not reset yet. It replaces the button with the
        // choice between a new cycle and a full reset.
        game.Press("ResetButton");
        EXPECT_FALSE(gui->resetButton->gameObject()->activeSelf());
        EXPECT_TRUE(gui->NewGamePlusButton->gameObject()->activeSelf());
        EXPECT_TRUE(gui->FullResetButton->gameObject()->activeSelf());
        EXPECT_EQ(game.Button("ResetButton"), nullptr) << "hidden: no later tap reaches it";
        // A screen opened again starts over.
        game.Press("CloseButton");
        game.Press("SettingsButton");
        // The screen is looked up again, because gui still points at the one that was closed. The
        // count of taps belongs to the screen, so the new one needs all four again.
        EXPECT_EQ(game.Settings()->resetButtonText->text(), "Clear All Game Data");
        EXPECT_EQ(game.Settings()->resetButtonState, 0);
    }
}

} // namespace
