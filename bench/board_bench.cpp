// Match finding over a full board, and one step of a line drag (a finger position applied to the
// dragged row, with its re-sort, ghosts, zone test and preview moves).
#include <benchmark/benchmark.h>

#include "board/AlternateScroller.h"
#include "board/BoardLoader.h"
#include "board/GridObject.h"
#include "board/InputActioner.h"
#include "board/Level.h"
#include "board/MatchHelper.h"
#include "board/ObjectPool.h"
#include "board/TheGrid.h"
#include "board/TileBuffer.h"
#include "board/TileGenerator.h"
#include "board/TilePool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace tc;

namespace {

struct BenchBoard {
    eng::World world;
    TheGrid* grid = nullptr;
    MatchHelper* helper = nullptr;
    InputActioner* actioner = nullptr;
    Level level;

    BenchBoard() {
        eng::Random::Seed(3);
        world.BeginBuild();
        world.CreateGameObject("TilePool")->AddComponent<TilePool>()->transform()->SetPosition({300, 300, -5});
        auto* gen = world.CreateGameObject("TileGenerator")->AddComponent<TileGenerator>();
        auto* buffer = world.CreateGameObject("TileBuffer")->AddComponent<TileBuffer>();
        buffer->_tileGenerator = gen;
        grid = world.CreateGameObject("TheGrid")->AddComponent<TheGrid>();
        grid->_tileBuffer = buffer;
        helper = world.CreateGameObject("MatchHelper")->AddComponent<MatchHelper>();
        helper->_theGrid = grid;
        world.CreateGameObject("ObjectPool")->AddComponent<ObjectPool>();
        actioner = world.CreateGameObject("InputActioner")->AddComponent<InputActioner>();
        actioner->_theGrid = grid;
        actioner->matchFinder = helper;
        auto* loader = world.CreateGameObject("BoardLoader")->AddComponent<BoardLoader>();
        loader->_theGrid = grid;
        loader->tileGenerator = gen;
        world.EndBuild();
        level = Level::Create(Level::DefaultDistribution(*gen, false), LevelType::StandardQuesting, {}, nullptr);
        loader->GenerateStartBoard(&level);
        for (int i = 0; i < 200; ++i) world.Frame(1.0f / 60); // the drop-in
    }
};

void BM_GetAllMatches(benchmark::State& state) {
    BenchBoard b;
    for (auto _ : state) benchmark::DoNotOptimize(b.helper->GetAllMatches());
}
BENCHMARK(BM_GetAllMatches)->Unit(benchmark::kMicrosecond);

// The finger sweeps back and forth along row 4, crossing cells, so the line re-sorts and the
// tentative scans run as they would in play.
void BM_DragStep(benchmark::State& state) {
    BenchBoard b;
    GridObject* t = b.grid->GetGridItemAt(3, 4);
    eng::Vec3 start = t->transform()->position();
    b.actioner->BeginNewScroll(t, start, start + eng::Vec3{1, 0, 0});
    float x = 0, dir = 1.3f;
    for (auto _ : state) {
        x += dir;
        if (x > 60 || x < -60) dir = -dir;
        b.actioner->UpdateNewScroll(start + eng::Vec3{x, 0.5f, 0});
    }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

} // namespace
