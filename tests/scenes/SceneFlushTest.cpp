// Every scene of the game stores through the settings layer (start-up the profile and the language,
// the run its results), so each must hold what writes the store to disk when it ends.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/Locator.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "engine/settings/SettingsStore.h"
#include "profile/SerialisationHelper.h"
#include "scenes/SceneRegistry.h"
#include "shell/InitialSceneLoader.h"
#include "tests/settings/TempFolder.h"

using namespace tc;

namespace {

// Where the scene under test is left for: a scene that stores nothing and flushes nothing, so that
// only the scene under test can have put the value on disk.
constexpr const char* kNowhere = "Nowhere";

std::vector<std::string> RegisteredScenes() {
    eng::World w;
    RegisterScenes(w);
    return w.SceneNames();
}

enum class Ending { SceneChange, Quit };

struct Case {
    std::string scene;
    Ending ending;
    friend void PrintTo(const Case& k, std::ostream* os) {
        *os << k.scene << (k.ending == Ending::Quit ? " ended by quitting" : " ended by a scene change");
    }
};

// The developer's entry, for one test.
struct EnterAfterStartUp {
    explicit EnterAfterStartUp(const std::string& scene) { InitialSceneLoader::sceneAfterStartUp = scene; }
    ~EnterAfterStartUp() { InitialSceneLoader::sceneAfterStartUp.clear(); }
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.scene + (info.param.ending == Ending::Quit ? "_Quit" : "_SceneChange");
}

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const std::string& scene : RegisteredScenes())
        for (Ending e : {Ending::SceneChange, Ending::Quit}) out.push_back({scene, e});
    return out;
}

class EveryScene : public ::testing::TestWithParam<Case> {};

// The scene entered as the game enters it: start-up first, then the scene (the developer's entry);
// then something stored through the layer while it runs, and the scene ended.
TEST_P(EveryScene, HoldsOneHelperAndWhatItStoresIsOnDiskWhenItEnds) {
    const Case& k = GetParam();
    TempFolder dir;
    const std::string file = dir.File("settings.txt");
    {
        eng::World world;
        eng::NullBackend backend(world, 1024, 768, 1.0f / 60);
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
        eng::Random::Seed(3);
        backend.platform().SetDataFolder(dir.path);
        world.SetService(std::make_shared<eng::SettingsStore>(file));
        world.SetService(std::make_shared<eng::Localization>())->LoadDefault();
        RegisterScenes(world);
        world.RegisterScene(kNowhere, [](eng::World&) {});

        EnterAfterStartUp entry(k.scene == "InitialScene" ? kNowhere : k.scene);
        world.LoadSceneNow("InitialScene");
        if (k.scene != "InitialScene")
            for (int i = 0; i < 10 && world.sceneName() != k.scene; ++i) backend.Step(1);
        ASSERT_EQ(world.sceneName(), k.scene);
        EXPECT_EQ(world.FindObjectsOfType<SerialisationHelper>().size(), 1u);

        SerialisationHelper::SetLastProTipIndex(world, 4321);
        EXPECT_NE(eng::SettingsStore(file).GetInt("LastProTip", -1), 4321) << "not on disk before the scene ends";
        if (k.ending == Ending::SceneChange) {
            if (k.scene != "InitialScene") world.LoadScene(kNowhere);
            for (int i = 0; i < 10 && world.sceneName() != kNowhere; ++i) backend.Step(1);
            ASSERT_EQ(world.sceneName(), kNowhere);
            EXPECT_EQ(eng::SettingsStore(file).GetInt("LastProTip", -1), 4321) << "the scene's end wrote it";
        }
        Locator::ResetForTests();
    }
    // Quitting ends the world, and the scene with it.
    EXPECT_EQ(eng::SettingsStore(file).GetInt("LastProTip", -1), 4321);
    SerialisationHelper::ClearCaches();
}

INSTANTIATE_TEST_SUITE_P(AsRegistered, EveryScene, ::testing::ValuesIn(Cases()), Name);

} // namespace
