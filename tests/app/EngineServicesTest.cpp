/*
 * Checks how the engine's shared services are started, found and stopped, with a NullBackend as
 * the platform. A start-up test builds a World and a backend on it, then calls
 * StartEngineServices, whose result tests false and carries a reason in error when start-up fails.
 * After a good start the same services are reachable through the World, and backend.Step runs the
 * frames in which drawing happens. The asset folder belongs to the process and not to a World, so
 * a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/EngineServices.h"
#include "engine/render/DrawList.h"
#include "engine/render/IconSet.h"
#include "engine/render/Renderer.h"
#include "engine/settings/SettingsStore.h"
#include "tests/settings/TempFolder.h"

using namespace eng;

TEST(EngineServices, MissingFilesSayHowToGetThem) {
    const std::string assets = AssetFolder();
    const std::string icons = IconSet::DefaultPath();
    // An empty string means nothing is missing. The checks below each spoil one of the two paths,
    // which proves something only if both real ones are found first.
    ASSERT_EQ(MissingEngineFiles(assets, icons), "") << "this checkout must be set up";

    std::string noIcons = MissingEngineFiles(assets, "/nowhere/icons.json");
    EXPECT_NE(noIcons.find("/nowhere/icons.json"), std::string::npos) << noIcons;
    EXPECT_NE(noIcons.find("./play"), std::string::npos) << noIcons;
    // With an empty icon path there is no path to quote, but the advice on how to get the icons
    // must still be there.
    EXPECT_NE(MissingEngineFiles(assets, "").find("./play"), std::string::npos);

    TempFolder empty;
    std::string noAssets = MissingEngineFiles(empty.path, icons);
    EXPECT_NE(noAssets.find(empty.path), std::string::npos) << noAssets;
    EXPECT_NE(noAssets.find("--assets"), std::string::npos) << noAssets;
}

TEST(EngineServices, TheGameNeedsItsWindow) {
    World world;
    NullBackend backend(world, 1024, 768, 1.0f / 60);
    TempFolder data;
    backend.platform().SetDataFolder(data.path);
    // The next test starts on the same kind of backend as Program::Sim, so it is the program kind
    // with default options that makes a missing window fatal here.
    EngineServices s = StartEngineServices(world, {}, Program::Game);
    EXPECT_FALSE(s);
    EXPECT_NE(s.error.find("window"), std::string::npos) << s.error;
    // A failed start must not leave a renderer on the world, where later lookups would find it.
    EXPECT_EQ(world.Service<Renderer>(), nullptr);
}

TEST(EngineServices, HeadlessStartMakesEveryServiceAndDrawsOffscreen) {
    World world;
    NullBackend backend(world, 540, 960, 1.0f / 60);
    TempFolder data;
    backend.platform().SetDataFolder(data.path);
    // Made before the start, so that the "Engine ready" line checked below is captured.
    LogCapture log;
    EngineServiceOptions o;
    o.width = 540;
    o.height = 960;
    EngineServices s = StartEngineServices(world, o, Program::Sim);
    ASSERT_TRUE(s) << s.error;

    ASSERT_NE(s.renderer, nullptr);
    EXPECT_EQ(world.Service<Renderer>(), s.renderer);
    EXPECT_EQ(s.renderer->OutputSize().x, 540);
    EXPECT_EQ(s.renderer->OutputSize().y, 960);
    EXPECT_EQ(world.Service<Localization>(), s.localization);
    EXPECT_TRUE(s.localization->HasLanguage("English"));
    ASSERT_EQ(world.Service<SettingsStore>(), s.settings);
    // Compared as paths and not as text, so a doubled separator in either one makes no difference.
    EXPECT_EQ(std::filesystem::path(s.settings->Path()), std::filesystem::path(data.path) / "settings.txt");
    // Headless runs never open a device: the fixed clock drives the mixer.
    EXPECT_FALSE(s.soundDevice);
    EXPECT_FALSE(AudioSystem::HasDevice());
    EXPECT_FALSE(AudioSystem::Bank().Names().empty());
    EXPECT_EQ(log.Count("Engine ready"), 1);
    EXPECT_GT(s.atlasSeconds, 0);
    EXPECT_GT(s.soundSeconds, 0);

    // Drawing happens in the frame; a capture asked for before it is written by it.
    std::string png = data.File("frame.png");
    s.renderer->CaptureNextFrame(png);
    backend.Step(1);
    EXPECT_TRUE(std::filesystem::exists(png));

    StopEngineServices(world);
    EXPECT_EQ(world.Service<Renderer>(), nullptr);
    backend.Step(1); // a frame after the stop draws nothing and does not fail
}

// tilecrawl-sim --no-draw --silent: no atlas, no renderer, no clips, yet the screen keeps its size
// for touches and layout, and a shot can still attach a renderer later.
TEST(EngineServices, AHeadlessStartMayLeaveOutDrawingAndSound) {
    World world;
    NullBackend backend(world, 540, 960, 1.0f / 60);
    TempFolder data;
    backend.platform().SetDataFolder(data.path);
    LogCapture log;
    EngineServiceOptions o;
    o.width = 540;
    o.height = 960;
    o.drawing = false;
    o.sound = false;
    EngineServices s = StartEngineServices(world, o, Program::Sim);
    ASSERT_TRUE(s) << s.error;
    EXPECT_EQ(s.renderer, nullptr);
    EXPECT_EQ(world.Service<Renderer>(), nullptr);
    // Without a renderer there is no OutputSize to ask, so the size from the options has to show
    // up in the world's DrawList.
    EXPECT_EQ(DrawList::Of(world).screenSize.x, 540);
    EXPECT_EQ(DrawList::Of(world).screenSize.y, 960);
    EXPECT_EQ(s.atlasSeconds, 0);
    EXPECT_FALSE(s.soundDevice);
    EXPECT_NE(world.Service<SettingsStore>(), nullptr);
    EXPECT_NE(world.Service<Localization>(), nullptr);
    EXPECT_TRUE(log.Contains("drawing nothing, with no sound"));
    backend.Step(2); // frames run with nothing to draw them

    // Attached to a world whose frames have already run, so the renderer does not have to exist
    // from start-up. The capture is then asked for before the Step that writes it.
    Renderer* late = Renderer::AttachOffscreen(world, 540, 960);
    ASSERT_NE(late, nullptr);
    std::string png = data.File("late.png");
    late->CaptureNextFrame(png);
    backend.Step(1);
    EXPECT_TRUE(std::filesystem::exists(png));
    StopEngineServices(world);
}

TEST(EngineServices, AnAssetsFolderWithoutTheGamesFilesStopsStartUp) {
    // Read before the start, because starting with assetsDir set replaces the folder for the whole
    // process.
    const std::string before = AssetFolder();
    World world;
    NullBackend backend(world, 1024, 768, 1.0f / 60);
    TempFolder empty;
    LaunchOptions opt;
    // An empty result means the options parsed. Going through the parser also shows that --assets
    // arrives in opt.assetsDir.
    ASSERT_EQ(ParseLaunchOptions({"--script", "x.sim", "--assets", empty.path}, Program::Sim, opt), "");
    EngineServiceOptions o;
    o.assetsDir = opt.assetsDir;
    EngineServices s = StartEngineServices(world, o, Program::Sim);
    // Put back before the checks, so that a check which leaves the test early cannot hand the
    // empty folder to later tests.
    SetAssetFolder(before);
    EXPECT_FALSE(s);
    EXPECT_NE(s.error.find("sprites/"), std::string::npos) << s.error;
    EXPECT_EQ(world.Service<Renderer>(), nullptr);
}
