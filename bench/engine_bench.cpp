#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/RoutineRunner.h"
#include "engine/core/TweenSystem.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
struct Filler : Component {};
struct Wanted : Component {};

struct Waiter : Component {
    Routine Loop() {
        for (;;) co_await WaitForSeconds(1000);
    }
};
} // namespace

// The worst case: the one match is the last object made.
static void BM_FindObjectOfType(benchmark::State& state) {
    World world;
    for (int64_t i = 0; i < state.range(0) - 1; ++i) world.CreateGameObject("filler")->AddComponent<Filler>();
    world.CreateGameObject("wanted")->AddComponent<Wanted>();
    for (auto _ : state) benchmark::DoNotOptimize(world.FindObjectOfType<Wanted>());
}
BENCHMARK(BM_FindObjectOfType)->Arg(1000)->Arg(10000);

// One frame with 1,000 moves running; they last far longer than the run, so all stay active.
static void BM_FrameWith1000Tweens(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) Tween::MoveTo(world.CreateGameObject("t"), {100, 50, 0}, {.time = 1e6f});
    world.Frame(1.0f / 60);
    for (auto _ : state) world.Frame(1.0f / 60);
    state.counters["tweens"] = static_cast<double>(TweenSystem::Of(world).Count());
}
BENCHMARK(BM_FrameWith1000Tweens);

// One frame with 1,000 routines waiting on game seconds.
static void BM_FrameWith1000WaitingRoutines(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) {
        auto* w = world.CreateGameObject("r")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    world.Frame(1.0f / 60);
    for (auto _ : state) world.Frame(1.0f / 60);
    state.counters["routines"] = static_cast<double>(RoutineRunner::Of(world).Count());
}
BENCHMARK(BM_FrameWith1000WaitingRoutines);
