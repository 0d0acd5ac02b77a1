/*
 * Lays letters on a 7 by 8 board whose background holds no match, then compares what MatchHelper
 * reports with the tiles expected, by pointer or by cell. A test edits its cells as cells[y][x]
 * with row 0 at the bottom, deals them, and queries the helper after that. The tentative tests go
 * one step further: they renumber the tiles of one column while the grid keeps its old layout, so
 * a tile's own indices and its place in the grid disagree on purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/BreakyTile.h"
#include "board/MatchHelper.h"
#include "engine/core/GameObject.h"
#include "tests/board/BoardFixture.h"

using namespace tc;
using tc::test::BoardFixture;

namespace {

// Background without two equal neighbours on either axis, from kinds no pattern uses.
char Background(int x, int y) { return "PMI"[(x + 2 * y) % 3]; }

// Pattern letters: S stone, K key, W wild, N blank, '.' boots.
char Letter(char p) {
    switch (p) {
    // A pattern's W has to be translated, because the wild is dealt as X on the board.
    case 'W': return 'X';
    case 'N': return '0';
    case '.': return 'B';
    default: return p;
    }
}

struct MatchHelperTest : BoardFixture {
    MatchHelper* helper = nullptr;
    MatchHelperTest() : BoardFixture({.matchFinder = true}) { helper = board.matchFinder; }
    // Rows top first, each 7 letters.
    void DealCells(const std::vector<std::string>& cells) {
        std::string text;
        // The text reads from the top row down while cells counts from the bottom, so the rows are
        // written from 7 to 0.
        for (int y = 7; y >= 0; --y) text += cells[static_cast<size_t>(y)] + "\n";
        Deal(text);
    }
    std::vector<std::string> BackgroundCells() {
        std::vector<std::string> cells(8, std::string(7, ' '));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 7; ++x) cells[static_cast<size_t>(y)][static_cast<size_t>(x)] = Background(x, y);
        return cells;
    }
    // The match as cells "x,y x,y ..."
    static std::string Cells(const Match& m) {
        std::string s;
        // The indices come from the tile itself, not from the grid, so after a simulated drag this
        // prints where the tile would stand.
        for (const auto& t : m.matchedTiles) s += std::to_string(t->CurrentX()) + "," + std::to_string(t->CurrentY()) + " ";
        return s;
    }
};

// runs and kinds are parallel, one entry for each expected match in the order reported. Both
// indices of a run are inclusive and count from the pattern's first letter.
struct PlacedCase {
    const char* pattern;
    std::vector<std::pair<int, int>> runs; // pattern indices
    std::vector<BlockType> kinds;
};

} // namespace

// The line patterns sit at the end of row 0 (and the top of column 0) behind a blank cell.
TEST_F(MatchHelperTest, FullScanFindsPatternsInRowsAndColumns) {
    const PlacedCase cases[] = {
        {"SSSWKK", {{0, 3}, {1, 3}, {3, 5}}, {BlockType::Stone, BlockType::Stone, BlockType::Key}},
        {"NWWS", {{1, 3}}, {BlockType::Stone}},
        {"SSWW", {{0, 3}}, {BlockType::Stone}},
        {"KSWWW", {{1, 4}}, {BlockType::Stone}},
        {"KKWWW", {{0, 4}}, {BlockType::Key}},
        {"KNWWW", {{2, 4}}, {BlockType::Wild}},
        {"SKWWW", {{1, 4}}, {BlockType::Key}},
        {"WWWS", {{0, 3}}, {BlockType::Stone}},
        {"SSSS", {{0, 3}}, {BlockType::Stone}},
    };
    for (bool inColumn : {false, true}) {
        for (const PlacedCase& c : cases) {
            std::string pat = c.pattern;
            int lineLen = inColumn ? 8 : 7;
            // SSSWKK in a row starts at 7 - 6 = 1, in a column at 8 - 6 = 2. A pattern may have at
            // most 6 letters, since the blank goes to start - 1 and needs a cell in the row too.
            int start = lineLen - static_cast<int>(pat.size());
            auto cells = BackgroundCells();
            auto put = [&](int i, char letter) {
                if (inColumn) cells[static_cast<size_t>(i)][0] = letter;
                else cells[0][static_cast<size_t>(i)] = letter;
            };
            // Without the blank, the background tile before a leading wild would join the run:
            // WWWS would grow by one cell. Crosswise a wild makes no match, because the next two
            // background cells differ from each other.
            put(start - 1, '0');
            for (int i = 0; i < static_cast<int>(pat.size()); ++i) put(start + i, Letter(pat[static_cast<size_t>(i)]));
            DealCells(cells);

            std::vector<Match> found = helper->GetAllMatches();
            // Must stop the test on a wrong count, as the loop uses the index of found to read
            // runs and kinds.
            ASSERT_EQ(found.size(), c.runs.size()) << c.pattern << (inColumn ? " in a column" : " in a row");
            for (size_t m = 0; m < found.size(); ++m) {
                const Match& match = found[m];
                EXPECT_EQ(match.Direction(), inColumn ? ScrollDirection::Vertical : ScrollDirection::Horizontal);
                EXPECT_EQ(match.GetMatchType(), c.kinds[m]) << c.pattern;
                ASSERT_EQ(match.Count(), c.runs[m].second - c.runs[m].first + 1) << c.pattern;
                for (int i = 0; i < match.Count(); ++i) {
                    // For SSSWKK in a row the third run {3, 5} becomes cells 4 to 6.
                    int cell = start + c.runs[m].first + i;
                    GridObject* want = inColumn ? At(0, cell) : At(cell, 0);
                    EXPECT_EQ(match.matchedTiles[static_cast<size_t>(i)].get(), want) << c.pattern;
                }
                // no match ever holds a blank tile
                for (const auto& t : match.matchedTiles) EXPECT_NE(t->breaky->GetBlockType(), BlockType::Null);
            }
        }
    }
}

// The row match lies in row 5 and the column match in rows 1 to 3, so it is the direction, not the
// lower row number, that decides which is reported first.
TEST_F(MatchHelperTest, RowMatchesComeBeforeColumnMatches) {
    auto cells = BackgroundCells();
    cells[5] = "SSS" + cells[5].substr(3);
    cells[1][6] = 'K';
    cells[2][6] = 'K';
    cells[3][6] = 'K';
    DealCells(cells);
    auto found = helper->GetAllMatches();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Direction(), ScrollDirection::Horizontal);
    EXPECT_EQ(found[1].Direction(), ScrollDirection::Vertical);
    EXPECT_EQ(Cells(found[1]), "6,1 6,2 6,3 ");
}

TEST_F(MatchHelperTest, MatchesContainingListsACrossingMatchOnce) {
    auto cells = BackgroundCells();
    cells[2] = "0SSS" + cells[2].substr(4);
    DealCells(cells);
    // the tiles of "a refilled column" 2 and of column 3
    std::vector<GridObject*> moved = grid->GetColumn(2);
    // Columns 2 and 3 both hold a stone of the run in row 2, so two of the given tiles lead to the
    // same match. Its third stone, at (1, 2), is in neither column but still belongs to the
    // result.
    for (GridObject* t : grid->GetColumn(3)) moved.push_back(t);
    MatchSet set = helper->GetMatchesContaining(moved);
    ASSERT_EQ(set.tileMatches.size(), 1u);
    EXPECT_TRUE(set.attackList.empty());
    EXPECT_EQ(Cells(set.tileMatches[0]), "1,2 2,2 3,2 ");
    // tiles in no match give an empty set
    EXPECT_TRUE(helper->GetMatchesContaining(grid->GetColumn(6)).tileMatches.empty());
}

TEST_F(MatchHelperTest, CreateMatchNeedsThreeCellsOfOneLine) {
    auto cells = BackgroundCells();
    DealCells(cells);
    // The first pair spans two cells; the next pair shares neither row nor column.
    EXPECT_FALSE(helper->CreateMatch(At(0, 0), At(1, 0), {}, nullptr).has_value());
    EXPECT_FALSE(helper->CreateMatch(At(0, 0), At(2, 1), {}, nullptr).has_value());
    // These four are background tiles of differing kinds, and a match is still made: the caller
    // answers for the kinds being equal.
    auto col = helper->CreateMatch(At(4, 2), At(4, 5), {}, At(4, 2));
    ASSERT_TRUE(col.has_value());
    EXPECT_EQ(col->Direction(), ScrollDirection::Vertical);
    EXPECT_EQ(Cells(*col), "4,2 4,3 4,4 4,5 ");
    EXPECT_EQ(col->OriginalTile.get(), At(4, 2));
}

// A dragged column is simulated by renumbering its tiles without touching the grid, as the drag does.
TEST_F(MatchHelperTest, TentativeScanReadsTheDraggedLineAndTheGrid) {
    auto cells = BackgroundCells();
    cells[3][0] = 'S';
    cells[3][1] = 'S';
    cells[6][2] = 'S'; // two rows above; the column moves it down by three to row 3
    DealCells(cells);
    std::vector<GridObject*> line = grid->GetColumn(2);
    // Five up with wrapping equals three down: row 6 becomes (6 + 5) % 8 = 3.
    for (GridObject* t : line) t->SetCurrentY((t->CurrentY() + 5) % 8);
    // The vector still has the old order after the renumbering; sorting puts the tile for row i at
    // index i again.
    std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->CurrentY() < b->CurrentY(); });
    // The grid was not written, so the stone is still found at its old cell although it now
    // reports row 3.
    GridObject* dragged = At(2, 6);
    ASSERT_EQ(dragged->CurrentY(), 3);

    auto found = helper->GetTentativeMatches(line, ScrollDirection::Vertical, 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Direction(), ScrollDirection::Horizontal);
    ASSERT_EQ(found[0].Count(), 3);
    EXPECT_EQ(found[0].matchedTiles[0].get(), At(0, 3));
    EXPECT_EQ(found[0].matchedTiles[1].get(), At(1, 3));
    EXPECT_EQ(found[0].matchedTiles[2].get(), dragged); // from the line, not the grid's (2, 3)
    EXPECT_EQ(found[0].OriginalTile.get(), dragged);
}

TEST_F(MatchHelperTest, TentativeWildBetweenTwoKindsMakesTwoMatches) {
    auto cells = BackgroundCells();
    // Blank, two stones, the old tile of column 3, two keys, blank. Neither pair is a match until
    // the wild arrives between them, at (0 + 4) % 8 = row 4.
    cells[4] = "0SS" + std::string(1, cells[4][3]) + "KK0";
    cells[0][3] = 'X'; // the wild, dragged up from row 0 to row 4
    DealCells(cells);
    std::vector<GridObject*> line = grid->GetColumn(3);
    for (GridObject* t : line) t->SetCurrentY((t->CurrentY() + 4) % 8);
    std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->CurrentY() < b->CurrentY(); });

    auto found = helper->GetTentativeMatches(line, ScrollDirection::Vertical, 0);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(Cells(found[0]), "1,4 2,4 3,4 ");
    EXPECT_EQ(found[0].matchedTiles[2].get(), At(3, 0)); // the wild from the line, not the grid's (3, 4)
    EXPECT_EQ(found[0].GetMatchType(), BlockType::Stone);
    EXPECT_EQ(found[1].GetMatchType(), BlockType::Key);
    EXPECT_EQ(found[1].Count(), 3);
}

TEST_F(MatchHelperTest, TentativeScanIgnoresRunsAlongTheLine) {
    auto cells = BackgroundCells();
    cells[0][5] = 'S';
    cells[1][5] = 'S';
    cells[2][5] = 'S';
    DealCells(cells);
    EXPECT_EQ(helper->GetAllMatches().size(), 1u);
    // The column is passed unmoved, so the run the full scan just counted is still there; it is
    // left out because it lies along the line instead of crossing it.
    EXPECT_TRUE(helper->GetTentativeMatches(grid->GetColumn(5), ScrollDirection::Vertical, 0).empty());
}
