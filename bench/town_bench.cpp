// The town. BM_TownStartUpToFirstFrame: process start to the first drawn frame of the town, through
// start-up as the game runs it (run it alone in its process, first: --benchmark_filter=TownStartUp).
// BM_TownWalkingFrame: the landscape town's frame while the hero walks from one end of the town to
// the other and back, update only and update plus drawing at 1280x720 offscreen.
#include <benchmark/benchmark.h>

#include <chrono>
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
#include "presentation/FingerTappable.h"
#include "scenes/SceneRegistry.h"
#include "town/NavPoint.h"
#include "town/OverworldCharacter.h"
#include "town/OverworldGui.h"

namespace {

const auto kProcessStart = std::chrono::steady_clock::now();

struct Town {
    eng::World world;
    std::unique_ptr<eng::NullBackend> backend;
    std::filesystem::path data;
    bool drawing = false;

    explicit Town(bool draw) : drawing(draw) {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        data = std::filesystem::temp_directory_path() / ("tilecrawl-town-bench-" + std::to_string(draw));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        backend = std::make_unique<eng::NullBackend>(world, 1280, 720, 1.0f / 60);
        backend->platform().SetDataFolder(data);
        tc::SerialisationHelper::ClearCaches();
        if (draw) {
            eng::EngineServiceOptions o;
            o.width = 1280;
            o.height = 720;
            eng::StartEngineServices(world, o, eng::Program::Sim);
        } else {
            world.SetService(std::make_shared<eng::SettingsStore>((data / "settings.txt").string()));
            eng::DrawList::Of(world).screenSize = {1280, 720};
        }
        eng::Random::Seed(5);
        tc::RegisterScenes(world);
        world.LoadSceneNow("InitialScene");
    }
    ~Town() {
        if (eng::Renderer::Of(world)) eng::StopEngineServices(world);
        std::filesystem::remove_all(data);
    }
    // Frames until the town is entered and has run its first frame.
    void IntoTown() {
        for (int i = 0; i < 10 && world.sceneName() != "NewOverworldLandscape"; ++i) world.Frame(1.0f / 60);
        world.Frame(1.0f / 60);
    }
    tc::OverworldCharacter* hero() { return world.FindObjectOfType<tc::OverworldCharacter>(); }
    // Keeps him walking between the blacksmith and the dungeon; the screens his arrivals open close.
    void Frame() {
        tc::OverworldCharacter* h = hero();
        if (h && !h->inBed && !h->Walking()) {
            for (tc::OverworldGui* gui : world.FindObjectsOfType<tc::OverworldGui>()) world.Destroy(gui->gameObject());
            const bool atDungeon = h->currentNavPoint && h->currentNavPoint->gameObject()->name() == "Dungeon";
            if (eng::GameObject* to = world.Find(atDungeon ? "Armourer" : "Dungeon"))
                h->MoveToNode(to->GetComponent<tc::NavPoint>());
        }
        world.Frame(1.0f / 60);
    }
};

void BM_TownStartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Town town(true);
        town.IntoTown();
        const double firstFrame =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
        state.SetIterationTime(firstFrame);
        state.counters["first_frame_ms"] = firstFrame * 1000;
    }
}

void BM_TownWalkingFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    Town town(draw);
    town.IntoTown();
    tc::OverworldCharacter* h = town.hero();
    if (h->wakeUpTrigger) h->wakeUpTrigger->Tap();
    for (int i = 0; i < 90; ++i) town.Frame();
    int walkingFrames = 0, frames = 0;
    for (auto _ : state) {
        town.Frame();
        ++frames;
        walkingFrames += h->Walking() ? 1 : 0;
    }
    state.counters["walking_share"] = frames ? static_cast<double>(walkingFrames) / frames : 0;
    state.SetLabel(draw ? "update and drawing 1280x720" : "update only");
}

} // namespace

BENCHMARK(BM_TownStartUpToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownWalkingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3);
