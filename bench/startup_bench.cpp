// Start-up to the first drawn frame: the engine services (sprite atlas and clip synthesis side by
// side, renderer, translations, settings) and one frame of a scene showing every sprite.
//
// The atlas is built once per process, so only the first start in a process pays for it: run one
// case per process, e.g. --benchmark_filter=BM_StartUpToFirstFrame/0 (offscreen, as the sim does)
// or /1 (a hidden window, as the game does; needs a video driver).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/EngineServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

static void BM_StartUpToFirstFrame(benchmark::State& state) {
    const bool window = state.range(0) == 1;
    auto data = std::filesystem::temp_directory_path() / "tilecrawl-startup-bench";
    for (auto _ : state) {
        LogCapture quiet;
        auto t0 = std::chrono::steady_clock::now();
        SDL_Window* win = nullptr;
        if (window) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 ||
                !(win = SDL_CreateWindow("bench", 0, 0, 1024, 768, SDL_WINDOW_HIDDEN))) {
                state.SkipWithError("no window: no video driver");
                return;
            }
        }
        EngineServices s;
        {
            World world;
            NullBackend backend(world, 1024, 768, 1.0f / 60);
            backend.platform().SetDataFolder(data);
            EngineServiceOptions o;
            o.window = win;
            s = StartEngineServices(world, o, window ? Program::Game : Program::Sim);
            if (!s) {
                state.SkipWithError(s.error.c_str());
                return;
            }
            world.RegisterScene("every sprite", [](World& w) {
                w.CreateGameObject("cam")->AddComponent<Camera>()->transform()->SetPosition({0, 0, -100});
                int i = 0;
                for (const auto& d : SpriteLibrary::Default().manifest().sprites()) {
                    auto* go = w.CreateGameObject(d.name);
                    go->transform()->SetPosition({-120.0f + 20.0f * static_cast<float>(i % 12), 60.0f - 20.0f * static_cast<float>(i / 12), 0});
                    go->AddComponent<SpriteRenderer>()->SetSprite(d.name);
                    ++i;
                }
            });
            world.LoadSceneNow("every sprite");
            backend.Step(1);
            benchmark::DoNotOptimize(s.renderer->lastStats().drawables);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            StopEngineServices(world);
        }
        if (win) SDL_DestroyWindow(win);
        state.counters["atlas_ms"] = s.atlasSeconds * 1000;
        state.counters["sound_ms"] = s.soundSeconds * 1000;
        state.counters["atlas_and_sound_ms"] = s.assetsSeconds * 1000;
        state.counters["services_ms"] = s.totalSeconds * 1000;
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_StartUpToFirstFrame)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
