/*
 * Loads scenes into a World and checks which objects, tweens and lookup results survive the
 * change. The fixture registers two small scenes whose build functions put labelled markers on
 * their objects, so a test can tell by label what a lookup returned. Each test loads the first
 * scene, makes an object of its own persistent and then goes on to the second, either through
 * LoadScene followed by a Frame or at once through LoadSceneNow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TweenSystem.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

struct Marker : Component {
    std::string label;
};
// Adds nothing to its base, so a lookup by Marker that returns one has matched by inheritance.
struct Special : Marker {};

struct Scenes : ::testing::Test {
    World world;
    void SetUp() override {
        world.RegisterScene("first", [](World& w) {
            w.CreateGameObject("local1")->AddComponent<Marker>()->label = "first.local";
        });
        world.RegisterScene("second", [](World& w) {
            w.CreateGameObject("local2")->AddComponent<Special>()->label = "second.special";
            auto* hidden = w.CreateGameObject("hidden");
            hidden->AddComponent<Marker>()->label = "second.hidden";
            // Inactive from the start, so "second.hidden" must be missing from the lookups by
            // type.
            hidden->SetActive(false);
        });
    }
    static std::vector<std::string> Labels(const std::vector<Marker*>& ms) {
        std::vector<std::string> out;
        for (Marker* m : ms) out.push_back(m->label);
        return out;
    }
};

} // namespace

// A scene load keeps persistent objects and their tweens; everything else goes with its tweens.
TEST_F(Scenes, LoadKeepsPersistentObjectsAndTheirTweens) {
    world.LoadSceneNow("first");
    GameObject* keeper = world.CreateGameObject("keeper");
    keeper->AddComponent<Marker>()->label = "keeper";
    GameObject* child = world.CreateGameObject("keeperChild", keeper->transform());
    world.DontDestroyOnLoad(keeper);
    GameObject* local = world.Find("local1");
    Ref<GameObject> localRef(local);
    Ref<GameObject> childRef(child);

    int localUpdates = 0;
    bool keeperDone = false;
    // With no time given this lasts the default one second, four frames of 0.25 s. The load at the
    // end of the second frame has to cut it off at two updates.
    Tween::Value(local, 0.0f, 1.0f, {.onUpdate = [&](float) { ++localUpdates; }});
    Tween::MoveTo(keeper, {8, 0, 0}, {.time = 1, .easing = Ease::Linear, .onComplete = [&] { keeperDone = true; }});
    Tween::MoveTo(child, {0, 4, 0}, {.time = 1, .easing = Ease::Linear, .local = true});
    world.Frame(0.25f);
    world.LoadScene("second");
    EXPECT_TRUE(alive(localRef)); // the load happens at the frame's end
    world.Frame(0.25f);
    EXPECT_EQ(world.sceneName(), "second");
    EXPECT_FALSE(alive(localRef));
    EXPECT_TRUE(alive(childRef));
    EXPECT_EQ(localUpdates, 2);
    // Two more frames bring the total to 4 * 0.25 = 1 s, the full length of the two tweens that
    // outlived the load.
    for (int i = 0; i < 2; ++i) world.Frame(0.25f);
    EXPECT_TRUE(keeperDone);
    EXPECT_EQ(keeper->transform()->position(), Vec3(8, 0, 0));
    EXPECT_EQ(child->transform()->localPosition(), Vec3(0, 4, 0));
    EXPECT_EQ(localUpdates, 2);
    // The keeper's and the child's tweens have finished and the local one went with its object, so
    // none may be left behind.
    EXPECT_EQ(TweenSystem::Of(world).Count(), 0u);
}

// Finding sees the loaded scene and the persistent objects, active ones only, in creation order,
// derived types included.
TEST_F(Scenes, FindByTypeOverLoadedAndPersistentObjects) {
    world.LoadSceneNow("first");
    GameObject* keeper = world.CreateGameObject("keeper");
    keeper->AddComponent<Marker>()->label = "keeper";
    world.DontDestroyOnLoad(keeper);
    EXPECT_EQ(world.FindObjectOfType<Marker>()->label, "first.local");
    world.LoadSceneNow("second");
    EXPECT_EQ(Labels(world.FindObjectsOfType<Marker>()), (std::vector<std::string>{"keeper", "second.special"}));
    EXPECT_EQ(world.FindObjectOfType<Marker>()->label, "keeper");
    EXPECT_EQ(world.FindObjectOfType<Special>()->label, "second.special");
    keeper->SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Marker>()->label, "second.special");
    // A single lookup must raise the world's find counter by exactly one.
    long before = world.findCount;
    world.FindObjectOfType<Special>();
    EXPECT_EQ(world.findCount, before + 1);
}
