#include <gtest/gtest.h>

#include <cmath>

#include "board/BreakyTile.h"
#include "board/MatchVis.h"
#include "core/Mathfx.h"
#include "engine/core/Log.h"
#include "tests/board/DragFixture.h"

using namespace tc;
using tc::test::DragFixture;
using eng::Vec3;

namespace {

struct LineDragTest : DragFixture {
    // Every tile of row y stands on the centre of the cell its indices name, and the indices
    // follow the order on screen.
    void ExpectRowSettled(int y) {
        for (int x = 0; x < 7; ++x) {
            GridObject* t = At(x, y);
            EXPECT_EQ(t->CurrentX(), x);
            EXPECT_EQ(t->CurrentY(), y);
            Vec3 p = t->transform()->position(), c = Centre(x, y);
            EXPECT_NEAR(p.x, c.x, 1e-3) << x;
            EXPECT_NEAR(p.y, c.y, 1e-3) << x;
        }
    }
};

} // namespace

TEST_F(LineDragTest, RowWrapsRoundAndIndicesFollowTheScreen) {
    DealWith({});
    std::vector<GridObject*> row = grid->GetRow(3);
    std::string before = Board();
    Drag(2, 3, {Pitch(), 0, 0});
    // every tile moved one cell right; the last came in on the left
    for (int x = 0; x < 7; ++x) {
        GridObject* t = row[static_cast<size_t>(x)];
        EXPECT_EQ(t->CurrentX(), (x + 1) % 7) << x;
        EXPECT_NEAR(t->transform()->position().x, Centre((x + 1) % 7, 3).x, 1e-3) << x;
    }
    // the grid is not written during a drag
    EXPECT_EQ(Board(), before);
    // the left ghost shows the tile about to come in from the right, one cell size before the line
    AlternateScroller* s = Scroller();
    EXPECT_EQ(s->firstBufferSprite, row[5]->breaky->SpriteName());
    EXPECT_NEAR(s->firstBuffer->transform()->position().x, Centre(0, 3).x - grid->_cellSize.x, 1e-3);
    EXPECT_EQ(s->secondBufferSprite, row[6]->breaky->SpriteName());
}

TEST_F(LineDragTest, AFullWrapReturnsEveryTileToItsCell) {
    DealWith({});
    std::vector<GridObject*> row = grid->GetRow(5);
    Drag(4, 5, {7 * Pitch(), 0, 0}, 14);
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(row[static_cast<size_t>(x)]->CurrentX(), x);
        EXPECT_NEAR(row[static_cast<size_t>(x)]->transform()->position().x, Centre(x, 5).x, 1e-3);
    }
}

TEST_F(LineDragTest, CrossingLineStaysHomeOutsideTheLeadIn) {
    DealWith({});
    std::vector<GridObject*> column = grid->GetColumn(2);
    Drag(2, 3, {30, 6, 0});
    for (int y = 0; y < 8; ++y) {
        if (y == 3) continue;
        Vec3 p = column[static_cast<size_t>(y)]->transform()->position();
        EXPECT_NEAR(p.y, Centre(2, y).y, 1e-3);
        EXPECT_EQ(column[static_cast<size_t>(y)]->CurrentY(), y);
    }
    // 30 along, 6 across: the row moved 24
    EXPECT_NEAR(column[3]->transform()->position().x, Centre(2, 3).x + 24, 1e-3);
}

// A stone at (3, 3) under two stones of column 4: one cell right makes a column match there.
TEST_F(LineDragTest, ReleaseOnItsOwnMatchingCellCommitsTheLineOnce) {
    DealWith({{3, 3, 'S'}, {4, 4, 'S'}, {4, 5, 'S'}});
    GridObject* stone = At(3, 3);
    Drag(3, 3, {Pitch() + 2, 0, 0});
    AlternateScroller* s = Scroller();
    ASSERT_EQ(s->currentMatches.size(), 1u);
    EXPECT_TRUE(s->HasValidMatches());
    // the preview fades in as the tile nears the centre: 2 units off
    ASSERT_TRUE(eng::alive(s->currentMatches[0].second));
    EXPECT_NEAR(s->currentMatches[0].second->Alpha(), tc::Mathfx::Hermite(1, 0, 2.0f / 7), 1e-4);

    Release();
    EXPECT_EQ(events, (std::vector<std::string>{"DisableInput"}));
    EXPECT_EQ(At(4, 3), stone);
    ExpectRowSettled(3);
    ASSERT_EQ(director->sets.size(), 1u);
    EXPECT_EQ(director->sets[0].second, MatchSource::BoardMovement);
    ASSERT_EQ(director->sets[0].first.tileMatches.size(), 1u);
    const Match& m = director->sets[0].first.tileMatches[0];
    EXPECT_EQ(m.Direction(), ScrollDirection::Vertical);
    EXPECT_TRUE(m.ContainsObject(stone));
    EXPECT_EQ(m.Count(), 3);
    // the drag object is gone at the end of the frame, its previews with it
    Frames(1);
    EXPECT_FALSE(actioner->ScrollInProgress());
    EXPECT_EQ(visPool->WaitingOneFaces(), ObjectPool::kInitialEach);
}

TEST_F(LineDragTest, ReleasePastFourUnitsGlidesOneCellBackOrOn) {
    struct Case {
        const char* what;
        float offset;   // finger travel along the row
        int matchColumn; // where two stones wait above row 3
        int landsAt;
    };
    const Case cases[] = {
        {"one back", -5, 2, 2},
        {"one on", 5, 4, 4},
        {"the tile within 4 units of its own cell", 2.9f, 4, 3},
    };
    for (const Case& c : cases) {
        director->sets.clear();
        events.clear();
        DealWith({{3, 3, 'S'}, {c.matchColumn, 4, 'S'}, {c.matchColumn, 5, 'S'}});
        GridObject* stone = At(3, 3);
        Drag(3, 3, {c.offset, 0, 0});
        Release();
        EXPECT_EQ(stone->CurrentX(), c.landsAt) << c.what;
        EXPECT_EQ(At(c.landsAt, 3), stone) << c.what;
        ExpectRowSettled(3);
        if (c.landsAt == 3) {
            EXPECT_TRUE(director->sets.empty()) << c.what;
            EXPECT_EQ(events, (std::vector<std::string>{"DisableInput", "EnableInput"})) << c.what;
        } else {
            ASSERT_EQ(director->sets.size(), 1u) << c.what;
            EXPECT_EQ(director->sets[0].first.tileMatches.size(), 1u) << c.what;
            EXPECT_EQ(events, (std::vector<std::string>{"DisableInput"})) << c.what;
        }
        Frames(1);
    }
}

TEST_F(LineDragTest, NoMatchFliesHomeAndGivesInputBack) {
    DealWith({});
    std::string before = Board();
    std::vector<GridObject*> row = grid->GetRow(1);
    Drag(5, 1, {2 * Pitch() + 3, 4, 0});
    Release(20);
    EXPECT_EQ(events, (std::vector<std::string>{"DisableInput", "EnableInput"}));
    EXPECT_EQ(Board(), before);
    EXPECT_EQ(grid->GetRow(1), row);
    ExpectRowSettled(1);
    EXPECT_TRUE(director->sets.empty());
}

TEST_F(LineDragTest, ColumnDragCommitsIntoTheColumn) {
    // a key at (5, 0) dragged up two rows lands beside two keys in row 2
    DealWith({{5, 0, 'K'}, {3, 2, 'K'}, {4, 2, 'K'}});
    GridObject* key = At(5, 0);
    Drag(5, 0, {1, 2 * Pitch(), 0});
    Release();
    EXPECT_EQ(At(5, 2), key);
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(At(5, y)->CurrentY(), y);
        EXPECT_NEAR(At(5, y)->transform()->position().y, Centre(5, y).y, 1e-3);
        EXPECT_NEAR(At(5, y)->transform()->position().x, Centre(5, y).x, 1e-3);
    }
    ASSERT_EQ(director->sets.size(), 1u);
    EXPECT_EQ(director->sets[0].first.tileMatches[0].Direction(), ScrollDirection::Horizontal);
}

TEST_F(LineDragTest, WrappedWayFromColumnZeroToSix) {
    DealWith({{0, 6, 'W'}, {6, 5, 'W'}, {6, 4, 'W'}});
    GridObject* wood = At(0, 6);
    // one cell left and a bit: the wood stands in column 6, 2 units from its centre
    Drag(0, 6, {-Pitch() - 2, 0, 0});
    ASSERT_EQ(wood->CurrentX(), 6);
    Release();
    EXPECT_EQ(At(6, 6), wood);
    ExpectRowSettled(6);
    EXPECT_EQ(director->sets.size(), 1u);
}

TEST_F(LineDragTest, CommitHandsOverCrossAndAlongMatchesEachOnceInLineOrder) {
    // Row 3 settles as [S S S . . . .] along itself once the keys' column gets its third key.
    DealWith({{0, 3, 'S'}, {1, 3, 'S'}, {6, 3, 'S'}, {2, 3, 'K'}, {3, 4, 'K'}, {3, 5, 'K'}});
    // one cell right: the row becomes S S S K ... and the key crosses into column 3
    Drag(1, 3, {Pitch(), 0, 0});
    Release();
    ASSERT_EQ(director->sets.size(), 1u);
    const auto& ms = director->sets[0].first.tileMatches;
    ASSERT_EQ(ms.size(), 2u);
    // ordered by the first row tile each holds: the stones (from x 0) before the keys (x 3)
    EXPECT_EQ(ms[0].Direction(), ScrollDirection::Horizontal);
    EXPECT_EQ(ms[1].Direction(), ScrollDirection::Vertical);
}

TEST_F(LineDragTest, InvisibleShowsNoPreviewYetFindsTheCell) {
    DealWith({{3, 3, 'S'}, {4, 4, 'S'}, {4, 5, 'S'}});
    actioner->scrollerTemplate = [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("Scroller");
        go->AddComponent<AlternateScroller>()->invisible = true;
        return go;
    };
    GridObject* stone = At(3, 3);
    int caps = visPool->WaitingOneFaces();
    Drag(3, 3, {Pitch() + 1, 0, 0});
    EXPECT_EQ(visPool->WaitingOneFaces(), caps);
    Release();
    EXPECT_EQ(At(4, 3), stone);
}
