// Frame cost of a busy screen (300 sprites, 40 texts at 1280x720, software drawing into an
// offscreen surface, as headless runs do) and the start-up cost of the sprite atlas.
#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/IconSet.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "bench/DrawBenchScene.h"

using namespace eng;

namespace {

// range(0): 0 draws into an offscreen surface in software, 1 into a window of the offscreen
// video driver (whatever renderer SDL picks there). range(1): 1 rotates the sprites.
Renderer* MakeRenderer(World& world, bool window, SDL_Window** made) {
    if (!window) return Renderer::AttachOffscreen(world, 1280, 720);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    *made = SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    Renderer* r = *made ? Renderer::AttachToWindow(world, *made) : nullptr;
    if (r) r->presentAfterDraw = false;
    return r;
}

} // namespace

static void BM_DrawFrame300Sprites40Texts(benchmark::State& state) {
    SDL_Window* window = nullptr;
    {
    World world;
    Renderer* r = MakeRenderer(world, state.range(0) == 1, &window);
    if (!r) {
        state.SkipWithError("no renderer");
        return;
    }
    benchscene::Build(world, state.range(1) != 0);
    r->DrawFrame(); // glyphs cached
    for (auto _ : state) {
        r->DrawFrame();
        // Read one pixel back so a GPU renderer has really finished the frame.
        Uint32 px = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(r->sdl(), &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
        benchmark::DoNotOptimize(px);
    }
    state.counters["drawCalls"] = r->lastStats().drawCalls;
    state.counters["software"] = r->isSoftware() ? 1 : 0;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r->sdl(), &info);
    state.SetLabel(info.name);
    }
    if (window) SDL_DestroyWindow(window);
}
BENCHMARK(BM_DrawFrame300Sprites40Texts)->Unit(benchmark::kMillisecond)->ArgsProduct({{0, 1}, {0, 1}});

// The same screen drawn by the bare SDL2 baseline on the same kind of renderer: one
// SDL_RenderCopyEx per sprite from one atlas, one per text from a whole-string texture.
static void BM_BareDraw300Sprites40Texts(benchmark::State& state) {
    const bool inWindow = state.range(0) == 1;
    bare::Scene scene;
    {
        World world;
        benchscene::Build(world, state.range(1) != 0);
        scene = benchscene::BareOf(world, 1280, 720);
    }
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* r = nullptr;
    if (inWindow) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            window = SDL_CreateWindow("bare", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
        if (window) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (window && !r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
        if (target) r = SDL_CreateSoftwareRenderer(target);
    }
    if (!r) {
        state.SkipWithError("no renderer");
    } else {
        bare::Drawer drawer(r, scene);
        drawer.Draw();
        for (auto _ : state) {
            drawer.Draw();
            Uint32 px = 0;
            SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
            benchmark::DoNotOptimize(px);
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(r, &info);
        state.SetLabel(info.name);
        SDL_DestroyRenderer(r);
    }
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
}
BENCHMARK(BM_BareDraw300Sprites40Texts)->Unit(benchmark::kMillisecond)->ArgsProduct({{0, 1}, {0, 1}});

// The whole start-up build: reading the icons the manifest needs, composing and rasterising.
static void BM_AtlasBuild(benchmark::State& state) {
    const SpriteManifest& m = SpriteLibrary::Default().manifest();
    std::set<std::string> wanted;
    for (auto& d : m.sprites())
        if (!d.icon.empty()) wanted.insert(d.icon);
    for (auto _ : state) {
        IconSet icons;
        icons.Load(IconSet::DefaultPath(), wanted);
        SpriteSheet sheet;
        sheet.Build(m, &icons, kRasterScale);
        benchmark::DoNotOptimize(sheet.pagePixels(0));
    }
    state.counters["sprites"] = static_cast<double>(m.sprites().size());
}
BENCHMARK(BM_AtlasBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_IconSetLoad(benchmark::State& state) {
    std::set<std::string> wanted;
    for (auto& d : SpriteLibrary::Default().manifest().sprites())
        if (!d.icon.empty()) wanted.insert(d.icon);
    for (auto _ : state) {
        IconSet icons;
        icons.Load(IconSet::DefaultPath(), wanted);
        benchmark::DoNotOptimize(icons.size());
    }
}
BENCHMARK(BM_IconSetLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
