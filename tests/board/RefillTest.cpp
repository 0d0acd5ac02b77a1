#include <gtest/gtest.h>

#include "board/BreakyTile.h"
#include "engine/core/GameObject.h"
#include "tests/board/BoardFixture.h"

using namespace tc;
using tc::test::BoardFixture;
using tc::test::kStripedBoard;

namespace {

struct RefillTest : BoardFixture {
    std::vector<std::vector<GridObject*>> handOvers;

    // The buffer is filled from the letters, so the first refill tiles are known.
    void Start(const std::string& bufferLetters, const std::string& board) {
        buffer->_bufferSize = static_cast<int>(bufferLetters.size());
        generator->tileList = bufferLetters;
        grid->LoadForLevel(&level);
        Deal(board);
    }
    void Remove(int x, int y) { grid->RemoveTile(At(x, y)); }
    void Refill(std::initializer_list<int> columns) {
        DirtyColumns dirty;
        for (int c : columns) dirty.Mark(c);
        grid->RefillColumns(dirty, [this](std::vector<GridObject*> tiles) { handOvers.push_back(tiles); });
    }
    std::string Column(int x) const {
        std::string s;
        for (GridObject* t : grid->GetColumn(x)) s += t ? Letter(t) : '.';
        return s;
    }
    static char Letter(GridObject* t) {
        for (const auto& k : AllBreakyTiles())
            if (k->blockType == t->breaky->GetBlockType()) return k->Letter();
        return '?';
    }
};

} // namespace

TEST_F(RefillTest, ColumnCollapsesDownAndNewTilesDropFromAbove) {
    Start("X0", kStripedBoard);
    ASSERT_EQ(Column(0), "PWSBIKMP");
    GridObject* fromRow4 = At(0, 4);
    GridObject* fromRow6 = At(0, 6);
    GridObject* fromRow7 = At(0, 7);
    Remove(0, 3);
    Remove(0, 5);
    Refill({0});

    // the array is compacted at once; the pictures follow
    EXPECT_EQ(Column(0), "PWSIMPX0");
    EXPECT_EQ(fromRow4->CurrentY(), 3);
    EXPECT_EQ(fromRow6->CurrentY(), 4);
    EXPECT_EQ(fromRow7->CurrentY(), 5);
    GridObject* first = At(0, 6);
    GridObject* second = At(0, 7);
    EXPECT_EQ(first->transform()->position(), grid->GridSpaceToWorldSpace(0, 8));
    EXPECT_EQ(second->transform()->position(), grid->GridSpaceToWorldSpace(0, 9));
    EXPECT_EQ(fromRow4->transform()->position(), grid->GridSpaceToWorldSpace(0, 4));
    EXPECT_TRUE(handOvers.empty());

    Frames(60);
    ASSERT_EQ(handOvers.size(), 1u);
    std::vector<GridObject*> want = {fromRow4, fromRow6, fromRow7, first, second};
    EXPECT_EQ(handOvers[0], want);
    for (int y = 0; y < 8; ++y) EXPECT_EQ(At(0, y)->transform()->position(), grid->GridSpaceToWorldSpace(0, y));
    // the buffer rolled one new tile for each it gave out
    EXPECT_EQ(buffer->Count(), 2);
}

TEST_F(RefillTest, TopCellsOnlyNeedNoCollapse) {
    Start("SS", kStripedBoard);
    Remove(2, 6);
    Remove(2, 7);
    Refill({2});
    EXPECT_EQ(Column(2), "KMPWSBSS");
    Frames(60);
    ASSERT_EQ(handOvers.size(), 1u);
    EXPECT_EQ(handOvers[0].size(), 2u);
}

TEST_F(RefillTest, SeveralColumnsHandOverOnceAfterTheSlowest) {
    Start("PMKIBSWX", kStripedBoard);
    Remove(1, 0);
    Remove(4, 0);
    Remove(4, 1);
    Remove(4, 2);
    Remove(6, 7);
    Refill({4, 1, 6});
    int frames = 0;
    for (; frames < 120 && handOvers.empty(); ++frames) {
        Frames(1);
        if (!handOvers.empty()) {
            // everything has landed at the moment of the hand-over
            for (int x : {1, 4, 6})
                for (int y = 0; y < 8; ++y) EXPECT_TRUE(At(x, y)->IsInCorrectPosition()) << x << "," << y;
        }
    }
    // the longest fall (column 4's new tiles from rows 8 to 10, 3 rows) takes over 0.3 s
    EXPECT_GT(frames, 18);
    ASSERT_EQ(handOvers.size(), 1u);
    // column 4 first (the order the columns were given): 5 fell, then 3 new; then column 1: 7 fell
    // and 1 new; then column 6: 1 new
    EXPECT_EQ(handOvers[0].size(), 5u + 3u + 7u + 1u + 1u);
    EXPECT_EQ(handOvers[0][5]->CurrentX(), 4);
    EXPECT_EQ(handOvers[0][5]->CurrentY(), 5);
    EXPECT_EQ(handOvers[0].back()->CurrentX(), 6);
    Frames(60);
    EXPECT_EQ(handOvers.size(), 1u);
}

TEST_F(RefillTest, NoColumnsNeverCallsBack) {
    Start("PM", kStripedBoard);
    Refill({});
    Frames(30);
    EXPECT_TRUE(handOvers.empty());
}
