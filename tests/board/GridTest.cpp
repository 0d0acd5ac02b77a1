/*
 * Tests the grid as a store of tiles: cell geometry, reading and writing by letters, match
 * prediction, row and column access, and the room preferences counted from its tiles. It also
 * covers the readiness counter, the timed fall of a tile and the weighted charts that choose new
 * tiles. Boards are written as letters from the top row down, so the last row of text is y = 0.
 * Most checks need no frames, because the grid calls act at once; only the fall is stepped through
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BreakyTile.h"
#include "engine/core/GameObject.h"
#include "data/Rank.h"
#include "engine/core/Log.h"
#include "tests/board/BoardFixture.h"

using namespace tc;
using tc::test::BoardFixture;
using tc::test::kStripedBoard;

using GridTest = BoardFixture;

TEST_F(GridTest, CellCentresStepByCellSizeLessHalf) {
    grid->_gridOrigin = {-50, -60, 7};
    // The pitch is 17.9 - 0.5 = 17.4, so column 6 lies at -50 + 104.4 = 54.4. The origin's z of 7
    // plays no part: tiles are placed at -1.
    grid->_cellSize = {17.9f, 17.9f, 0};
    EXPECT_EQ(grid->GridSpaceToWorldSpace(0, 0), (eng::Vec3{-50, -60, -1}));
    eng::Vec3 c = grid->GridSpaceToWorldSpace(6, 7);
    EXPECT_NEAR(c.x, -50 + 6 * 17.4f, 1e-4);
    EXPECT_NEAR(c.y, -60 + 7 * 17.4f, 1e-4);
    EXPECT_FLOAT_EQ(c.z, -1);
}

TEST_F(GridTest, SetBoardFromLettersRoundTrips) {
    Deal(kStripedBoard);
    EXPECT_EQ(Board(), kStripedBoard);
    EXPECT_EQ(At(0, 0)->CurrentX(), 0);
    EXPECT_EQ(At(3, 5)->CurrentY(), 5);
    EXPECT_EQ(At(3, 5)->transform()->position(), grid->GridSpaceToWorldSpace(3, 5));
}

TEST_F(GridTest, AddToOccupiedCellSendsTileBackToPool) {
    Deal(kStripedBoard);
    // Counted before the extra tile is taken, so an equal count later means it went out and came
    // back.
    int waiting = pool->Waiting();
    GridObject* extra = pool->GetFromPool()->Griddy;
    grid->AddAtPosition(extra, 2, 2);
    EXPECT_NE(At(2, 2), extra);
    EXPECT_EQ(pool->Waiting(), waiting);
    EXPECT_EQ(extra->transform()->parent(), pool->transform());
}

TEST_F(GridTest, WouldCreateMatchLooksTwoLeftAndTwoDown) {
    // The tile is only asked about, never placed. In the fourth case the W at (0, 2) has one W
    // below it and then an empty cell, so there is no match. Two '0' neighbours do not match a
    // '0', while two 'X' do match an 'X'.
    struct Case {
        const char* board; // the bottom rows matter; the tile goes into (x, y)
        char tile;
        int x, y;
        bool match;
    };
    // Rows are listed top first; only the lower-left corner is filled.
    const Case cases[] = {
        {"......./......./......./......./......./......./......./WW.....", 'W', 2, 0, true},
        {"......./......./......./......./......./......./......./WW.....", 'S', 2, 0, false},
        {"......./......./......./......./......./W....../W....../.......", 'W', 0, 3, true},
        {"......./......./......./......./......./W....../W....../.......", 'W', 0, 2, false},
        {"......./......./......./......./......./......./......./00.....", '0', 2, 0, false},
        {"......./......./......./......./......./......./......./W......", 'W', 1, 0, false},
        {"......./......./......./......./......./......./W....../W......", 'W', 0, 2, true},
        {"......./......./......./......./......./......./W....../SW.....", 'W', 0, 2, false},
        {"......./......./......./......./......./......./......./XX.....", 'X', 2, 0, true},
    };
    for (const Case& c : cases) {
        Deal(c.board);
        // With a single letter in the list, the generator can only make that kind.
        generator->tileList = std::string(1, c.tile);
        GridObject* t = generator->CreateNewTile({});
        EXPECT_EQ(grid->WouldCreateMatch(t, c.x, c.y), c.match) << c.board << " + " << c.tile;
        // The tile never entered the grid, so nothing else would give it back to the pool.
        pool->ReturnToPool(t->breaky);
    }
}

TEST_F(GridTest, WouldCreateMatchWithoutBreakyWarns) {
    Deal(kStripedBoard);
    eng::LogCapture log;
    // A GridObject with no breaky has no kind to compare; the grid answers false and logs instead
    // of failing.
    GridObject* bare = world.CreateGameObject("bare")->AddComponent<GridObject>();
    EXPECT_FALSE(grid->WouldCreateMatch(bare, 3, 3));
    EXPECT_TRUE(log.Contains("All GridObjects should have GridObjectBehavior"));
}

TEST_F(GridTest, RoomPreferencesCountSwordsRingsAndKeys) {
    struct Case {
        const char* board;
        int fightable, unlockable;
    };
    // S tiles count for neither value. One P and two M give a fightable 3, and four P give 4. One,
    // three and five K go with 2, 5 and 8, so the unlockable value is not a plain multiple of the
    // K count.
    const Case cases[] = {
        {"SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS", 0, 0},
        {"SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/KSSSSSS", 0, 2},
        {"SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/KKKPMMS", 3, 5},
        {"SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/SSSSSSS/SSKKKKK/PPPPSSS", 4, 8},
    };
    for (const Case& c : cases) {
        Deal(c.board);
        EXPECT_EQ(grid->GetFightablePreference(), c.fightable) << c.board;
        EXPECT_EQ(grid->GetUnlockablePreference(), c.unlockable) << c.board;
    }
}

TEST_F(GridTest, RowsAndColumnsComeInAscendingOrderAndWriteBack) {
    Deal(kStripedBoard);
    std::vector<GridObject*> row = grid->GetRow(2);
    ASSERT_EQ(row.size(), 7u);
    EXPECT_EQ(row[0], At(0, 2));
    EXPECT_EQ(row[6], At(6, 2));
    std::vector<GridObject*> col = grid->GetColumn(4);
    ASSERT_EQ(col.size(), 8u);
    EXPECT_EQ(col[7], At(4, 7));
    // a row rotated one step right
    std::rotate(row.rbegin(), row.rbegin() + 1, row.rend());
    eng::Vec3 before = row[0]->transform()->position();
    // SetRow updates the cells and the tiles' own coordinates but leaves their transforms, so
    // moving them on screen is up to the caller.
    grid->SetRow(2, row);
    EXPECT_EQ(At(0, 2), row[0]);
    EXPECT_EQ(row[0]->CurrentX(), 0);
    EXPECT_EQ(row[0]->CurrentY(), 2);
    EXPECT_EQ(row[0]->transform()->position(), before); // positions are not touched
    EXPECT_EQ(row[0]->transform()->parent(), grid->transform());
}

TEST_F(GridTest, ReadinessPopBelowZeroSaysWhut) {
    eng::LogCapture log;
    GridReadinessManager m;
    m.Push();
    EXPECT_TRUE(m.Pop());
    // The first Pop undid the only Push, so this one has nothing left to undo.
    EXPECT_FALSE(m.Pop());
    EXPECT_TRUE(log.Contains("Whut"));
}

TEST_F(GridTest, SeekToTimesTheFallAndSkipsTilesAlreadyThere) {
    Deal(kStripedBoard);
    GridObject* t = At(0, 0);
    EXPECT_FLOAT_EQ(t->MoveTimeFor(100), 0.3f + 2 * 0.2f);
    eng::LogCapture log;
    bool called = false;
    // A refused seek returns false and drops its callback; the later check that called is still
    // false covers this one too.
    EXPECT_FALSE(t->SeekTo(t->transform()->position(), [&] { called = true; }));
    EXPECT_TRUE(log.Contains("already there, bugging out"));
    EXPECT_TRUE(t->IsInCorrectPosition());
    // a 100-unit fall takes 0.7 s within the 0.9-1.1 random factor
    eng::Vec3 target = t->transform()->position() - eng::Vec3{0, 100, 0};
    ASSERT_TRUE(t->SeekTo(target, [&] { called = true; }));
    EXPECT_FALSE(t->IsInCorrectPosition());
    // The 0.7 s fall varies between 0.63 and 0.77 s. 37 frames of 0.017 s stop just before that
    // range, and the 9 after them pass its end.
    Frames(37, 0.017f); // 0.629 s: under the shortest time
    EXPECT_FALSE(called);
    Frames(9, 0.017f); // 0.782 s: over the longest
    EXPECT_TRUE(called);
    // Exact equality holds because the tile ends on the target itself, not merely close to it.
    EXPECT_EQ(t->transform()->position(), target);
    EXPECT_TRUE(t->IsInCorrectPosition());
}

TEST_F(GridTest, RollChartsOfBothRankColumns) {
    // A level keeps the pointer to its rank, so both ranks must outlive the levels made from them.
    tc::Rank first, other;
    first.RankIndex = 1;
    other.RankIndex = 4;
    Level tutorial = Level::GetDefault(*generator, {}, &first);
    Level standard = Level::GetDefault(*generator, {}, &other);
    EXPECT_EQ(standard.levelRank, &other);
    ASSERT_EQ(standard.GetRollChart().size(), 8u);
    EXPECT_NEAR(standard.GetRollChart()[2].first, 0.561f, 1e-5);
    // The first of each pair is a running total, and the last need not be 1. Rolls have to span
    // the chart's own total: stopping at 1.0 would cut 0.061 off Wild, the last entry.
    EXPECT_NEAR(standard.GetRollChart().back().first, 1.061f, 1e-5);
    EXPECT_NEAR(tutorial.GetRollChart().back().first, 0.7741f, 1e-5);
    EXPECT_EQ(standard.GetRollChart().back().second->blockType, BlockType::Wild);
    // every roll falls in [0, total): over many rolls each kind comes, no Null ever
    int counts[10] = {};
    for (int i = 0; i < 4000; ++i) ++counts[static_cast<int>(generator->RollGridObjectByChart(standard.GetRollChart())->blockType)];
    EXPECT_EQ(counts[static_cast<int>(BlockType::Null)], 0);
    EXPECT_GT(counts[static_cast<int>(BlockType::Wild)], 100);
    EXPECT_GT(counts[static_cast<int>(BlockType::Key)], counts[static_cast<int>(BlockType::Item)]);
}
