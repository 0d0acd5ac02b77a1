// A held pause stops game time whatever the time scale says, so a writer of the time scale (the
// run's hit-stop) cannot lift the pause of an open dialog.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

constexpr float kStep = 1.0f / 60;

// Rewrites the time scale every frame, as a hit-stop's ramps do.
struct ScaleWriter : Component {
    float scale = 1;
    void Update() override { world().time.timeScale = scale; }
};

struct Waiter : Component {
    bool done = false;
    Routine Wait(float s) {
        co_await WaitForSeconds(s);
        done = true;
    }
};

TEST(Pause, AHeldPauseStopsGameTimeTweensAndWaitsWhateverTheScaleSays) {
    World world;
    GameObject* dialog = world.CreateGameObject("Dialog");
    GameObject* mover = world.CreateGameObject("Mover");
    auto* writer = world.CreateGameObject("HitStop")->AddComponent<ScaleWriter>();
    writer->scale = 1.6f; // the overshoot of a hit-stop
    auto* waiter = mover->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->Wait(0.2f));
    Tween::MoveTo(mover, {10, 0, 0}, {.time = 1, .easing = Ease::Linear});

    world.time.HoldPause(dialog);
    for (int i = 0; i < 60; ++i) world.Frame(kStep);
    EXPECT_TRUE(world.time.paused());
    EXPECT_FLOAT_EQ(world.time.timeScale, 1.6f) << "the writer still writes";
    EXPECT_EQ(world.time.deltaTime, 0);
    EXPECT_EQ(world.time.time, 0);
    EXPECT_NEAR(world.time.unscaledTime, 1.0, 1e-4) << "real time runs on";
    EXPECT_EQ(mover->transform()->position().x, 0);
    EXPECT_FALSE(waiter->done);

    // The same holder twice is one hold; releasing it gives time back at the scale of the moment.
    world.time.HoldPause(dialog);
    world.time.ReleasePause(dialog);
    EXPECT_FALSE(world.time.paused());
    world.Frame(kStep);
    EXPECT_FLOAT_EQ(world.time.deltaTime, kStep * 1.6f);
    for (int i = 0; i < 12; ++i) world.Frame(kStep);
    EXPECT_TRUE(waiter->done);
    EXPECT_GT(mover->transform()->position().x, 0);
}

TEST(Pause, EveryHolderMustLetGoAndADestroyedOneHoldsNoLonger) {
    World world;
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    world.time.HoldPause(a);
    world.time.HoldPause(b);
    world.time.ReleasePause(a);
    world.Frame(kStep);
    EXPECT_TRUE(world.time.paused());
    EXPECT_EQ(world.time.deltaTime, 0);
    world.Destroy(b);
    world.Frame(kStep); // b goes at the end of this frame
    EXPECT_FALSE(world.time.paused());
    world.Frame(kStep);
    EXPECT_FLOAT_EQ(world.time.deltaTime, kStep);
    // An empty holder holds nothing.
    world.time.HoldPause(nullptr);
    EXPECT_FALSE(world.time.paused());
}

} // namespace
