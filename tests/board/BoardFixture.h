#pragma once
#include <gtest/gtest.h>

#include <string>

#include "board/BoardText.h"
#include "board/GridObject.h"
#include "board/Level.h"
#include "board/TheGrid.h"
#include "board/TileBuffer.h"
#include "board/TileGenerator.h"
#include "board/TilePool.h"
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

// The smallest board scene: grid, pool, generator and buffer, with a seeded generator.
struct BoardFixture : ::testing::Test {
    eng::World world;
    TheGrid* grid = nullptr;
    TilePool* pool = nullptr;
    TileGenerator* generator = nullptr;
    TileBuffer* buffer = nullptr;
    Level level;

    BoardFixture() {
        eng::Random::Seed(12345);
        world.BeginBuild();
        pool = world.CreateGameObject("TilePool")->AddComponent<TilePool>();
        pool->transform()->SetPosition({300, 300, -5});
        generator = world.CreateGameObject("TileGenerator")->AddComponent<TileGenerator>();
        buffer = world.CreateGameObject("TileBuffer")->AddComponent<TileBuffer>();
        buffer->_tileGenerator = generator;
        grid = world.CreateGameObject("TheGrid")->AddComponent<TheGrid>();
        grid->_tileBuffer = buffer;
        world.EndBuild();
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
