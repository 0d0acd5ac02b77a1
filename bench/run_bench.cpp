// Frame cost of a busy run: the landscape run scene played by the best-move player, the hero
// fighting, tiles breaking and falling. Update only, and update plus drawing at 1280x720 offscreen.
// BM_RunStartUpToFirstFrame: process start to the first drawn frame of the run, then the peak
// memory of the whole played run. Run it alone in its process (--benchmark_filter=StartUp), first;
// BM_RunFirstFrameOnly likewise, stopping at the first frame.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>
#include <filesystem>
#include <memory>

#include "engine/backend/null/NullBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/EngineServices.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/settings/SettingsStore.h"
#include "profile/SerialisationHelper.h"
#include "run/AutoPlayer.h"
#include "run/GameDirector.h"
#include "scenes/SceneRegistry.h"

namespace {

// As near the process start as the program's own code runs.
const auto kProcessStart = std::chrono::steady_clock::now();

struct BusyRun {
    eng::World world;
    std::unique_ptr<eng::NullBackend> backend;
    std::unique_ptr<tc::AutoPlayer> player;
    std::filesystem::path data;

    SDL_Window* window = nullptr;
    eng::Ref<tc::GameDirector> director;

    // draw: 0 no drawing, 1 software into an offscreen surface, 2 a hidden window (the game's renderer).
    explicit BusyRun(int draw, bool warmUp = true) {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        data = std::filesystem::temp_directory_path() / ("tilecrawl-run-bench-" + std::to_string(draw));
        std::filesystem::create_directories(data);
        backend = std::make_unique<eng::NullBackend>(world, 1280, 720, 1.0f / 60);
        backend->platform().SetDataFolder(data);
        tc::SerialisationHelper::ClearCaches();
        if (draw == 2 && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            window = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
        if (draw) {
            eng::EngineServiceOptions o;
            o.width = 1280;
            o.height = 720;
            o.window = window;
            eng::StartEngineServices(world, o, window ? eng::Program::Game : eng::Program::Sim);
        } else {
            // No renderer: the frame's drawing phase has nothing to do.
            world.SetService(std::make_shared<eng::SettingsStore>(std::string()));
            eng::DrawList::Of(world).screenSize = {1280, 720};
        }
        eng::Random::Seed(5);
        tc::RegisterScenes(world);
        world.LoadSceneNow("WideTestbed");
        player = std::make_unique<tc::AutoPlayer>(world);
        // Into the fight: the run-in, the first mob, a few moves.
        if (warmUp)
            for (int i = 0; i < 60 * 12; ++i) Frame(false);
    }
    ~BusyRun() {
        if (world.Service<eng::SettingsStore>() && eng::Renderer::Of(world)) eng::StopEngineServices(world);
        std::filesystem::remove_all(data);
        if (window) SDL_DestroyWindow(window);
    }
    void Frame(bool draw, bool play = true) {
        if (play) player->BeforeFrame();
        world.Frame(1.0f / 60);
        // Keep the run alive so every frame is a playing one. The director is looked up once: a
        // search of every object each frame would be timed with the game's own work.
        if (!director) director = world.FindObjectOfType<tc::GameDirector>();
        if (director && director->CurrentProgress() < 30) director->SetCurrentProgress(60);
    }
};

void BM_BusyRunFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    BusyRun run(draw);
    for (auto _ : state) run.Frame(draw);
    state.counters["moves"] = run.player->MovesMade();
    if (eng::Renderer* r = eng::Renderer::Of(run.world)) state.counters["drawCalls"] = r->lastStats().drawCalls;
    state.SetLabel(draw ? "update and drawing 1280x720" : "update only");
}

} // namespace

// The same frames without the player's search: the game's own cost.
void BM_BusyRunFrameGameOnly(benchmark::State& state) {
    BusyRun run(false);
    for (auto _ : state) run.Frame(false, false);
}

// The run started and its first frame drawn, with the time since the process started reported.
// Arg 0: software into an offscreen surface; 1: a hidden window with the renderer the game picks.
static std::unique_ptr<BusyRun> StartToFirstFrame(benchmark::State& state) {
    auto run = std::make_unique<BusyRun>(state.range(0) == 1 ? 2 : 1, false);
    run->Frame(true);
    const double firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
    state.SetIterationTime(firstFrame);
    state.counters["first_frame_ms"] = firstFrame * 1000;
    return run;
}

// Start-up to the first drawn frame of the run, then a whole played run to its end popup.
void BM_RunStartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const std::unique_ptr<BusyRun> started = StartToFirstFrame(state);
        BusyRun& run = *started;
        auto* director = run.world.FindObjectOfType<tc::GameDirector>();
        int frames = 0;
        while (director && !director->levelComplete && frames < 60 * 600) {
            run.player->BeforeFrame();
            run.world.Frame(1.0f / 60);
            ++frames;
        }
        for (int i = 0; i < 60 * 4; ++i) run.world.Frame(1.0f / 60); // the end popup
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["run_seconds"] = frames / 60.0;
        state.counters["moves"] = run.player->MovesMade();
        state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
}

BENCHMARK(BM_RunStartUpToFirstFrame)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first frame alone, without the whole run after it (seconds rather than minutes a case).
void BM_RunFirstFrameOnly(benchmark::State& state) {
    for (auto _ : state) StartToFirstFrame(state);
}
BENCHMARK(BM_RunFirstFrameOnly)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BusyRunFrameGameOnly)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_BusyRunFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3);

// The game's update as the real loop runs it: frames paced at 120 Hz, the processor idle between
// them, so every frame starts with cold caches. Only the world's frame is timed (no drawing, the
// player's search outside the timing); p50, p99 and the mean over 1,200 frames.
void BM_PacedRunUpdate(benchmark::State& state) {
    BusyRun run(0);
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(8333);
    for (auto _ : state) {
        std::vector<double> us;
        us.reserve(1200);
        auto next = Clock::now();
        for (int i = 0; i < 1200; ++i) {
            run.player->BeforeFrame();
            next += period;
            std::this_thread::sleep_until(next);
            auto t0 = Clock::now();
            run.Frame(false, false);
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        double mean = 0;
        for (double v : us) mean += v;
        mean /= static_cast<double>(us.size());
        std::sort(us.begin(), us.end());
        state.SetIterationTime(mean / 1e6);
        state.counters["p50_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[us.size() * 99 / 100];
        state.counters["mean_us"] = mean;
    }
}
BENCHMARK(BM_PacedRunUpdate)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
