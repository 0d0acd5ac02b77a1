/*
 * Drives CameraLoader through whole scenes in a real World, with a fake window in place of the
 * display. Each test picks a screen with Screen, registers a scene with AddScene and loads it,
 * then calls a loader method itself or lets frames run the loader. Results are read from the main
 * camera, the window's list of calls and the "FullScreen" value in the SettingsStore that the
 * world and the fake window share. Locator and Helpers keep static state outside the World, so
 * TearDown resets both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Helpers.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/CameraLoader.h"
#include "presentation/FontLoader.h"

using namespace eng;
using tc::CameraLoader;

namespace {

// A window that remembers every request, with the stored "FullScreen" at the moment of each.
class RecordingWindow : public WindowControl {
public:
    // The size is the one in force after the request, so a switch to full screen records 1920 by
    // 1080.
    struct Call {
        bool fullScreen;
        int w, h;
        int storedFlag; // -1: not stored yet
    };
    RecordingWindow(int w, int h, SettingsStore& store) : w_(w), h_(h), store_(store) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void SetWindowed(int w, int h) override {
        w_ = w, h_ = h, full_ = false;
        calls.push_back({false, w, h, Stored()});
    }
    void SetFullScreen(bool on) override {
        full_ = on;
        if (on) w_ = 1920, h_ = 1080; // the display's own resolution
        calls.push_back({on, w_, h_, Stored()});
    }
    bool IsFullScreen() const override { return full_; }
    // Changes the size without recording a call, so a test can imitate a resize from outside and
    // still count only the loader's own requests.
    void Resize(int w, int h) { w_ = w, h_ = h; }
    std::vector<Call> calls;

private:
    // Read inside each request, which is how a test can prove that the setting was written before
    // the window changed and not merely by the end.
    int Stored() const { return store_.HasKey("FullScreen") ? store_.GetInt("FullScreen") : -1; }
    int w_, h_;
    bool full_ = false;
    SettingsStore& store_;
};

// Member order matters: world is built first because store is created through it, and the window
// later takes a reference to that same store.
struct CameraLoaderWorld : ::testing::Test {
    World world;
    SettingsStore* store = world.SetService(std::make_shared<SettingsStore>());
    std::unique_ptr<RecordingWindow> window;
    Platform* platform = nullptr;

    // Call this before loading a scene, so that the loader finds the platform and its portrait
    // option in place. A second call swaps in a new window with an empty call list.
    void Screen(int w, int h, bool portraitOption) {
        window = std::make_unique<RecordingWindow>(w, h, *store);
        platform = world.SetService(std::make_shared<Platform>(world, window.get()));
        platform->portrait = portraitOption;
    }
    // A scene of a camera of the given size and a loader, like every scene of the game.
    void AddScene(const std::string& name, float orthoSize) {
        // orthoSize is captured by value because the lambda runs at load time, after AddScene has
        // returned.
        world.RegisterScene(name, [orthoSize](World& w) {
            GameObject* cam = w.CreateGameObject("Main Camera");
            cam->transform()->SetPosition({0, 0, -100});
            cam->AddComponent<Camera>()->orthographicSize = orthoSize;
            cam->AddComponent<CameraLoader>();
        });
    }
    Camera* MainCamera() { return Camera::Main(world); }
    void Run(float seconds) {
        // Steps of 0.05 do not add up exactly in float. The small margin stops a sum just short of
        // the target from running one frame too many.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) world.Frame(0.05f);
    }
    void TearDown() override {
        tc::Locator::ResetForTests();
        tc::Helpers::SetScreenSize(0, 0);
    }
};

} // namespace

TEST_F(CameraLoaderWorld, PortraitInitSizesTheCameraAndLeavesTheWindowAlone) {
    Screen(1080, 1920, true);
    AddScene("InitialScene", 100);
    world.LoadSceneNow("InitialScene");
    // Capturing starts after the load, so the count covers Init and what follows it.
    LogCapture log;
    tc::ObjectBroker::Find<tc::CameraLoader>(world).get()->Init();
    // A portrait view is 133.33 units wide, so half its height is 66.67 * 1920 / 1080 = 118.52.
    EXPECT_NEAR(MainCamera()->orthographicSize, 118.52f, 0.01f);
    EXPECT_NEAR(tc::ObjectBroker::Find<tc::CameraLoader>(world).get()->resultOrtho, 118.52f, 0.01f);
    EXPECT_TRUE(window->calls.empty());
    EXPECT_FALSE(store->HasKey("FullScreen"));
    EXPECT_TRUE(tc::Locator::Portrait);
    EXPECT_TRUE(tc::Locator::IsTall);
    EXPECT_EQ(tc::Helpers::GetScreenWidth(), 1080);
    EXPECT_EQ(log.Count("Loaded with ortho"), 1);
    // The scene's own start does not size it a second time.
    world.Frame(0.05f);
    EXPECT_EQ(log.Count("Loaded with ortho"), 1);
}

// Heights over widths of 1.5 and 1.33 both leave the size at 100, so the log text is what tells
// the two branches apart.
TEST_F(CameraLoaderWorld, PortraitSizingKeepsTheSceneSizeAtThreeToTwoAndWider) {
    struct Case {
        int w, h;
        const char* said;
    };
    for (const Case& c : {Case{640, 960, "Standard Aspect"}, Case{768, 1024, "More W"}}) {
        Screen(c.w, c.h, true);
        AddScene("InitialScene", 100);
        world.LoadSceneNow("InitialScene");
        LogCapture log;
        tc::ObjectBroker::Find<tc::CameraLoader>(world).get()->Init();
        EXPECT_FLOAT_EQ(MainCamera()->orthographicSize, 100) << c.w << "x" << c.h;
        EXPECT_EQ(log.Count(c.said), 1) << c.w << "x" << c.h;
    }
}

TEST_F(CameraLoaderWorld, LandscapeInitWithoutTheFlagOpensTheWindowTwiceHalfASecondApart) {
    Screen(1280, 720, false);
    AddScene("InitialScene", 80);
    world.LoadSceneNow("InitialScene");
    tc::ObjectBroker::Find<tc::CameraLoader>(world).get()->Init();
    // The first request comes from Init itself, before any frame has run.
    ASSERT_EQ(window->calls.size(), 1u);
    EXPECT_FALSE(window->calls[0].fullScreen);
    EXPECT_EQ(window->calls[0].w, 1024);
    EXPECT_EQ(window->calls[0].h, 768);
    EXPECT_EQ(window->calls[0].storedFlag, 0) << "the choice is stored before the window changes";
    EXPECT_FLOAT_EQ(MainCamera()->orthographicSize, 80) << "landscape keeps the scene's size";
    EXPECT_EQ(MainCamera()->rect, (Rect{0, 0, 1, 1}));
    EXPECT_FALSE(tc::Locator::Portrait);
    EXPECT_EQ(tc::Helpers::GetScreenHeight(), 768) << "the layout sees the window as it now is";

    window->Resize(800, 600); // the window manager had its own idea
    // Nine frames reach 0.45 s, just short of the repeat; the two frames after that reach 0.55 s
    // and pass it.
    Run(0.45f);
    EXPECT_EQ(window->calls.size(), 1u);
    Run(0.1f);
    ASSERT_EQ(window->calls.size(), 2u);
    EXPECT_EQ(window->Width(), 1024);
    EXPECT_EQ(window->Height(), 768);
}

TEST_F(CameraLoaderWorld, LandscapeInitWithTheStoredFlagGoesFullScreen) {
    Screen(1280, 720, false);
    store->SetInt("FullScreen", 1);
    AddScene("InitialScene", 80);
    world.LoadSceneNow("InitialScene");
    tc::ObjectBroker::Find<tc::CameraLoader>(world).get()->Init();
    ASSERT_EQ(window->calls.size(), 1u);
    EXPECT_TRUE(window->calls[0].fullScreen);
    EXPECT_EQ(window->calls[0].storedFlag, 1);
    EXPECT_TRUE(platform->IsFullScreen());
    EXPECT_EQ(MainCamera()->rect, (Rect{0, 0, 1, 1}));
    // Well past the half second after which the windowed path repeats its request, so a repeat
    // here would show as a second call.
    Run(1);
    EXPECT_EQ(window->calls.size(), 1u) << "full screen is asked for once";

    // The settings screen's toggle back.
    tc::ObjectBroker::Find<tc::CameraLoader>(world).get()->GoWindowed();
    // The default of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(store->GetInt("FullScreen", -1), 0);
    EXPECT_FALSE(platform->IsFullScreen());
}

// The refresh is seen through FontToUse: it starts as BiggyFont and changes once the fonts have
// been loaded again.
TEST_F(CameraLoaderWorld, TheFontsAreRefreshedATenthOfAGameSecondAfterASwitch) {
    Screen(1280, 720, false);
    AddScene("InitialScene", 80);
    world.LoadSceneNow("InitialScene");
    auto* fonts = world.CreateGameObject("Fonts")->AddComponent<tc::FontLoader>();
    fonts->FontToUse = FontSlot::BiggyFont;
    world.time.timeScale = 0; // a dialog holds the game clock
    tc::ObjectBroker::Find<tc::CameraLoader>(world).get()->GoFullScreen();
    // Half a second of frames is five times the delay, yet nothing changes because the delay
    // counts scaled time, which stands still at a time scale of 0.
    Run(0.5f);
    EXPECT_EQ(fonts->FontToUse, FontSlot::BiggyFont);
    world.time.timeScale = 1;
    Run(0.05f);
    EXPECT_EQ(fonts->FontToUse, FontSlot::BiggyFont);
    // Game time since the switch is now 0.15 s, past the tenth; the check before it stood at 0.05
    // s.
    Run(0.1f);
    EXPECT_EQ(fonts->FontToUse, FontSlot::FourteenBorderCollected);
}

TEST_F(CameraLoaderWorld, EachSceneSizesItsOwnCameraAndThePortraitRunRisesOnTallScreens) {
    struct Case {
        int w, h;
        const char* scene;
        float size, y;
    };
    // The rise on testbed is -3.6 plus half of what the size exceeds 106.67: for 133.33 that is
    // -3.6 + 26.67 / 2 = 9.73. NewOverworld has the same size but keeps y at 0, and so does
    // testbed on a screen that is not tall.
    const Case cases[] = {
        {1000, 1600, "testbed", 106.67f, -3.6f},
        {1000, 2000, "testbed", 133.33f, 9.73f},
        {1000, 2000, "NewOverworld", 133.33f, 0},
        {640, 960, "testbed", 100, 0}, // not tall
    };
    for (const Case& c : cases) {
        tc::Locator::ResetForTests();
        Screen(c.w, c.h, true);
        AddScene("InitialScene", 100);
        AddScene(c.scene, 100);
        world.LoadSceneNow("InitialScene");
        tc::ObjectBroker::Find<tc::CameraLoader>(world).get()->Init();
        // Init is not called for this scene. Its own loader has to size the camera during its
        // first run, unlike the initial scene, where the test calls Init.
        world.LoadScene(c.scene);
        world.Frame(0.05f); // the load
        world.Frame(0.05f); // the new scene's first run
        ASSERT_EQ(world.sceneName(), c.scene);
        EXPECT_NEAR(MainCamera()->orthographicSize, c.size, 0.01f) << c.w << "x" << c.h << " " << c.scene;
        EXPECT_NEAR(MainCamera()->transform()->position().y, c.y, 0.01f) << c.w << "x" << c.h << " " << c.scene;
        EXPECT_NEAR(tc::ObjectBroker::Find<tc::CameraLoader>(world).get()->resultOrtho, c.size, 0.01f);
    }
}

// The screen is 1.778 wide for its height and the picture 1.333, a ratio of 1.333. The picture
// therefore fills 1 / 1.333 = 0.75 of the width, and the remaining 0.25 is split into two bars of
// 0.125.
TEST_F(CameraLoaderWorld, BroScaleOfZeroTakesTheScreenSize) {
    Screen(1280, 720, false); // 16:9 against 4:3: bars left and right
    AddScene("InitialScene", 80);
    world.LoadSceneNow("InitialScene");
    tc::ObjectBroker::Find<tc::CameraLoader>(world).get()->DoBroScale(0, 0, 4.0f / 3);
    Rect r = MainCamera()->rect;
    EXPECT_FLOAT_EQ(r.x, 0.125f);
    EXPECT_FLOAT_EQ(r.w, 0.75f);
    EXPECT_FLOAT_EQ(r.h, 1);
    // One zero is enough: a given width with a height of 0 yields the same bars.
    tc::ObjectBroker::Find<tc::CameraLoader>(world).get()->DoBroScale(1280, 0, 4.0f / 3);
    EXPECT_FLOAT_EQ(MainCamera()->rect.x, 0.125f);
}

TEST_F(CameraLoaderWorld, TheLocatorFindsTheLoaderAgainAfterASceneChangeAndNothingWhereThereIsNone) {
    Screen(1280, 720, false);
    AddScene("InitialScene", 80);
    world.RegisterScene("bare", [](World& w) { w.CreateGameObject("x"); });
    world.LoadSceneNow("InitialScene");
    CameraLoader* first = tc::ObjectBroker::Find<tc::CameraLoader>(world).get();
    ASSERT_NE(first, nullptr);
    world.LoadSceneNow("bare");
    EXPECT_EQ(tc::ObjectBroker::Find<tc::CameraLoader>(world).get(), nullptr);
    world.LoadSceneNow("InitialScene");
    // Only non-null is checked, since the reloaded scene builds a new loader whose address says
    // nothing about the first one.
    EXPECT_NE(tc::ObjectBroker::Find<tc::CameraLoader>(world).get(), nullptr);
}
