/*
 * Finds runs of matching tiles on the grid. GetAllMatches scans the rows and columns as they
 * stand, and GetMatchesContaining filters that result by tile. GetTentativeMatches instead asks
 * what a line not yet written to the grid would match: it walks outwards from each of its tiles
 * and has CreateMatch gather the span.
 */
#include "board/MatchHelper.h"

#include <cstdlib>
#include <string_view>

#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/LineScan.h"
#include "board/TheGrid.h"
#include "engine/core/GameObject.h"

namespace tc {

namespace {

BlockType KindOf(const GridObject* t) { return t && t->breaky ? t->breaky->GetBlockType() : BlockType::Null; }

} // namespace

TheGrid* MatchHelper::Grid() const {
    // Without an assigned grid the world is searched on each call. The result can be null, which
    // the callers answer with no matches.
    if (_theGrid) return _theGrid.get();
    return world().FindObjectOfType<TheGrid>();
}

void MatchHelper::ScanLine(const std::vector<GridObject*>& line, ScrollDirection dir, std::vector<Match>& out) const {
    std::vector<std::string_view> names;
    names.reserve(line.size());
    // A missing tile gets the blank name, so it ends a run and cannot end up in a match. The views
    // point into the tiles' own strings, which must stay unchanged during the scan.
    for (GridObject* t : line) names.emplace_back(t && t->breaky ? std::string_view(t->breaky->TileName) : kNullName);
    for (const LineRun& r : tc::ScanLine(names)) {
        std::vector<eng::Ref<GridObject>> tiles;
        tiles.reserve(static_cast<size_t>(r.Length()));
        for (int i = r.first; i <= r.last; ++i) tiles.emplace_back(line[static_cast<size_t>(i)]);
        out.emplace_back(std::move(tiles), dir);
    }
}

std::vector<Match> MatchHelper::GetAllMatches() const {
    std::vector<Match> out;
    TheGrid* g = Grid();
    if (!g) return out;
    // Rows come first, then columns, and a tile where two runs cross appears in both matches.
    for (int y = 0; y < g->YSize(); ++y) ScanLine(g->GetRow(y), ScrollDirection::Horizontal, out);
    for (int x = 0; x < g->XSize(); ++x) ScanLine(g->GetColumn(x), ScrollDirection::Vertical, out);
    return out;
}

MatchSet MatchHelper::GetMatchesContaining(const std::vector<GridObject*>& tiles) const {
    std::vector<Match> kept;
    for (Match& m : GetAllMatches())
        if (m.ContainsOneOf(tiles)) kept.push_back(std::move(m));
    return MatchSet({}, std::move(kept));
}

std::optional<Match> MatchHelper::CreateMatch(GridObject* first, GridObject* last,
                                              const std::vector<GridObject*>& substitutes, GridObject* lineTile) const {
    TheGrid* g = Grid();
    if (!g || !first || !last) return std::nullopt;
    ScrollDirection dir;
    // A difference of 2 means three cells: 2 to 4 covers 2, 3 and 4. Ends that are closer, or not
    // in line, give no match.
    if (first->CurrentX() == last->CurrentX() && std::abs(first->CurrentY() - last->CurrentY()) >= 2)
        dir = ScrollDirection::Vertical;
    else if (first->CurrentY() == last->CurrentY() && std::abs(first->CurrentX() - last->CurrentX()) >= 2)
        dir = ScrollDirection::Horizontal;
    else
        return std::nullopt;

    // A substitute claims a cell by its own coordinates and hides the tile the grid still holds
    // there.
    auto doSubstitute = [&](int x, int y) -> GridObject* {
        for (GridObject* s : substitutes)
            if (s && s->CurrentX() == x && s->CurrentY() == y) return s;
        return g->GetGridItemAt(x, y);
    };
    std::vector<eng::Ref<GridObject>> tiles;
    if (dir == ScrollDirection::Vertical) {
        int x = first->CurrentX();
        int step = last->CurrentY() >= first->CurrentY() ? 1 : -1;
        // The end test comes after the tile is added, so the last cell is included. The step may
        // be negative, and the tiles then follow from first to last.
        for (int y = first->CurrentY();; y += step) {
            tiles.emplace_back(doSubstitute(x, y));
            if (y == last->CurrentY()) break;
        }
    } else {
        int y = first->CurrentY();
        int step = last->CurrentX() >= first->CurrentX() ? 1 : -1;
        for (int x = first->CurrentX();; x += step) {
            tiles.emplace_back(doSubstitute(x, y));
            if (x == last->CurrentX()) break;
        }
    }
    return Match(std::move(tiles), dir, eng::Ref<GridObject>(lineTile));
}

std::vector<Match> MatchHelper::GetTentativeMatches(const std::vector<GridObject*>& fakeLine, ScrollDirection direction,
                                                    int) const {
    std::vector<Match> out;
    TheGrid* g = Grid();
    if (!g) return out;
    const bool column = direction == ScrollDirection::Vertical;
    for (GridObject* t : fakeLine) {
        if (!t) continue;
        const BlockType k = KindOf(t);
        if (k == BlockType::Null) continue;
        const int x = t->CurrentX(), y = t->CurrentY();
        // The walk goes across the given line: a tile of a column is compared with its neighbours
        // along x. Runs along the line itself are not looked for here.
        const int pos = column ? x : y;
        const int size = column ? g->XSize() : g->YSize();
        auto at = [&](int i) { return column ? g->GetGridItemAt(i, y) : g->GetGridItemAt(x, i); };

        // Walks away from T over the grid's tiles; a wild running kind takes the first kind it meets.
        auto walk = [&](int step, BlockType& running) {
            GridObject* end = t;
            for (int i = pos + step; i >= 0 && i < size; i += step) {
                GridObject* o = at(i);
                BlockType ok = KindOf(o);
                if (running == BlockType::Wild) running = ok;
                if (ok == BlockType::Null || (ok != running && ok != BlockType::Wild)) break;
                end = o;
            }
            return end;
        };
        // The walks change these only when T is wild, so for a plain T they stay equal and both
        // sides join into one span.
        BlockType f = k, b = k;
        GridObject* forward = walk(+1, f);
        GridObject* backward = walk(-1, b);

        auto keep = [&](GridObject* from, GridObject* to) {
            if (auto m = CreateMatch(from, to, fakeLine, t); m && m->Count() >= 3) out.push_back(std::move(*m));
        };
        if (b == BlockType::Wild || f == BlockType::Wild || f == b) {
            // The backward end goes first, which keeps the tiles in the order from lowest index to
            // highest.
            keep(backward, forward);
        } else {
            // A wild T between two different kinds serves both sides: Sword, Sword, T, Ring, Ring
            // gives two matches of three that share T.
            keep(backward, t);
            keep(t, forward);
        }
    }
    return out;
}

} // namespace tc
