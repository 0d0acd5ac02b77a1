// Match finding over a full board, and one step of a line drag (a finger position applied to the
// dragged row, with its re-sort, ghosts, zone test and preview moves).
#include <benchmark/benchmark.h>

#include "board/AlternateScroller.h"
#include "board/BoardBuilder.h"
#include "board/BoardLoader.h"
#include "board/GridObject.h"
#include "board/InputActioner.h"
#include "board/Level.h"
#include "board/MatchHelper.h"
#include "board/TheGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

using namespace tc;

namespace {

struct BenchBoard {
    eng::World world;
    Board board;
    TheGrid* grid = nullptr;
    MatchHelper* helper = nullptr;
    InputActioner* actioner = nullptr;
    Level level;

    BenchBoard() {
        eng::Random::Seed(3);
        world.BeginBuild();
        // No touch router: the drag is driven straight through the actioner.
        board = BuildBoard(world, {.flashes = false, .touch = false});
        world.EndBuild();
        grid = board.grid;
        helper = board.matchFinder;
        actioner = board.actioner;
        level = Level::Create(Level::DefaultDistribution(*board.generator, false), LevelType::StandardQuesting, {},
                              nullptr);
        board.loader->GenerateStartBoard(&level);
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
