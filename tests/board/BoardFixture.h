#pragma once
#include <gtest/gtest.h>

#include <string>

#include "board/BoardBuilder.h"
#include "board/BoardText.h"
#include "board/GridObject.h"
#include "board/Level.h"
#include "board/TheGrid.h"
#include "board/TileBuffer.h"
#include "board/TileGenerator.h"
#include "board/TilePool.h"
#include "data/EventPublisher.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace tc::test {

// Every kind in diagonal stripes: a full board with no three alike in a row or a column.
inline constexpr const char* kStripedBoard = "PMKIBSW\n"
                                             "MKIBSWP\n"
                                             "KIBSWPM\n"
                                             "IBSWPMK\n"
                                             "BSWPMKI\n"
                                             "SWPMKIB\n"
                                             "WPMKIBS\n"
                                             "PMKIBSW\n";

// The smallest board scene: a bus, the tile supply and the grid, with a seeded generator, and
// the pieces past them that a test asks for, all from the board's builder.
struct BoardPieces {
    bool matchFinder = false;
    bool previews = false;
    bool flashes = false;
    bool loader = false;
};

struct BoardFixture : ::testing::Test {
    eng::World world;
    EventPublisher* bus = nullptr;
    tc::Board board;
    TheGrid* grid = nullptr;
    TilePool* pool = nullptr;
    TileGenerator* generator = nullptr;
    TileBuffer* buffer = nullptr;
    Level level;

    explicit BoardFixture(BoardPieces pieces = {}) {
        eng::Random::Seed(12345);
        world.BeginBuild();
        bus = world.CreateGameObject("EventPublisher")->AddComponent<EventPublisher>();
        board = BuildBoard(world, {.bus = bus,
                                   .matchFinder = pieces.matchFinder,
                                   .previews = pieces.previews,
                                   .flashes = pieces.flashes,
                                   .loader = pieces.loader,
                                   .drag = false});
        world.EndBuild();
        grid = board.grid;
        pool = board.pool;
        generator = board.generator;
        buffer = board.buffer;
        level = Level::Create(Level::DefaultDistribution(*generator, false), LevelType::StandardQuesting, {},
                              nullptr);
    }

    // Rows from the top down, seven letters each.
    void Deal(const std::string& rows) {
        if (!grid->HasBoard()) grid->LoadForLevel(&level);
        ASSERT_TRUE(SetBoardFromLetters(*grid, *generator, rows));
    }
    std::string Board() const { return BoardToLetters(*grid); }
    GridObject* At(int x, int y) const { return grid->GetGridItemAt(x, y); }

    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
};

} // namespace tc::test
