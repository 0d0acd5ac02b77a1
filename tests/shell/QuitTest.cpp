// Quitting: from the settings screen's confirmation, from its quit button, and by the window's
// close button; each ends with the store on disk, so a profile saved before the quit is the one a
// restart reads.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "profile/Player.h"
#include "shell/ConfirmQuitGui.h"
#include "tests/settings/TempFolder.h"
#include "tests/shell/SettingsGame.h"

using namespace tc;
using tc::testing::SettingsGame;

namespace {

TEST(Quit, AQuitDuringARunKeepsTheProfileSavedBeforeIt) {
    TempFolder dir;
    std::string saved;
    {
        SettingsGame game(dir.path);
        ASSERT_TRUE(game.started);
        game.EnterRun();
        game.Seconds(3);
        Player* player = game.world.FindObjectOfType<Player>();
        ASSERT_NE(player, nullptr);
        // What the run's end pays and saves; nothing has gone to disk since.
        player->Gold = 1234;
        player->Experience = 56;
        player->Save();
        saved = player->Serialize();
        ASSERT_NE(game.OnDisk().GetString("Player"), saved);

        eng::LogCapture log;
        game.Key(eng::Key::Back); // the settings
        game.Frames(1);
        game.Key(eng::Key::Back); // the confirmation
        game.Frames(1);
        ASSERT_NE(game.world.FindObjectOfType<ConfirmQuitGui>(), nullptr);
        EXPECT_FALSE(game.world.QuitRequested());
        game.Key(eng::Key::Back);
        EXPECT_TRUE(game.world.QuitRequested());
        EXPECT_TRUE(log.Contains("Quit Requested"));
        // On disk before the process goes on to end.
        EXPECT_EQ(game.OnDisk().GetString("Player"), saved);
    }
    SettingsGame again(dir.path);
    ASSERT_TRUE(again.started);
    EXPECT_EQ(again.world.sceneName(), SettingsGame::TownScene(false)) << "a restart enters the town";
    Player* player = again.world.FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Gold, 1234);
    EXPECT_EQ(player->Experience, 56);
    EXPECT_EQ(player->gameObject()->name(), "___Deserialised Player___");
}

// Over the town.
TEST(Quit, CancelKeepsTheScreenAndTheNextEscapeAsksAgain) {
    TempFolder dir;
    SettingsGame game(dir.path);
    ASSERT_TRUE(game.started);
    ASSERT_EQ(game.world.sceneName(), SettingsGame::TownScene(false));
    game.Press("SettingsButton");
    game.Key(eng::Key::Back);
    game.Frames(1);
    ASSERT_NE(game.world.FindObjectOfType<ConfirmQuitGui>(), nullptr);
    EXPECT_EQ(game.world.FindObjectsOfType<ConfirmQuitGui>().size(), 1u) << "one press, one dialog";
    game.Press("CancelButton");
    EXPECT_EQ(game.world.FindObjectOfType<ConfirmQuitGui>(), nullptr);
    ASSERT_NE(game.Settings(), nullptr);
    EXPECT_FALSE(game.world.QuitRequested());
    EXPECT_TRUE(game.world.time.paused()) << "the screen under it still holds time";
    game.Key(eng::Key::Back);
    game.Frames(1);
    EXPECT_NE(game.world.FindObjectOfType<ConfirmQuitGui>(), nullptr);
    // With a mouse: the dialog's own quit button.
    game.Press("ConfirmButton");
    EXPECT_TRUE(game.world.QuitRequested());
}

TEST(Quit, TheSettingsQuitButtonQuitsWithTheStoreOnDisk) {
    TempFolder dir;
    SettingsGame game(dir.path);
    ASSERT_TRUE(game.started);
    SerialisationHelper::SetTopScore(game.world, 777);
    game.Press("SettingsButton");
    game.Press("QuitButton");
    EXPECT_TRUE(game.world.QuitRequested());
    EXPECT_EQ(game.OnDisk().GetInt("TopScore"), 777);
}

// The window's close button: SDL's quit event goes the same way as the game's own quit.
TEST(Quit, TheWindowsCloseButtonSavesTheStoreAndEndsTheLoop) {
    // A window of SDL's own dummy screen: the offscreen one loads a GL driver that never frees all
    // it takes.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    TempFolder dir;
    eng::World world;
    auto backend = std::make_shared<eng::SdlBackend>(world);
    world.SetService(backend);
    world.SetService(std::make_shared<eng::Platform>(world, backend.get()));
    auto* store = world.SetService(std::make_shared<eng::SettingsStore>(dir.File("settings.txt")));
    std::string error;
    ASSERT_TRUE(backend->Open({}, error)) << error;
    store->SetString("Player", "saved before the close");
    eng::LogCapture log;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    backend->RunOneFrame();
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_TRUE(log.Contains("Quit Requested"));
    EXPECT_EQ(eng::SettingsStore(dir.File("settings.txt")).GetString("Player"), "saved before the close");
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

} // namespace
