#pragma once
#include <optional>
#include <vector>

#include "board/Match.h"
#include "engine/core/Component.h"

namespace tc {

class GridObject;
class TheGrid;

// Finds the board's matches: the full scan of a settled board, the same filtered to given tiles,
// and the runs a dragged line would make across itself. Both scans expect a full board.
class MatchHelper : public eng::Component {
public:
    eng::Ref<TheGrid> _theGrid;

    // Every row match (rows bottom to top, each left to right), then every column match.
    std::vector<Match> GetAllMatches() const;
    // The full scan's matches that hold at least one of the tiles, each once, in scan order.
    MatchSet GetMatchesContaining(const std::vector<GridObject*>& tiles) const;
    // The runs across a dragged line through its tiles at their renumbered cells (rows for a
    // column, Vertical; columns for a row). trickeryOffset is not used.
    std::vector<Match> GetTentativeMatches(const std::vector<GridObject*>& fakeLine, ScrollDirection direction,
                                           int trickeryOffset) const;
    // The match between two cells of one line at least two cells apart; each cell's tile is the
    // substitute standing there, else the grid's.
    std::optional<Match> CreateMatch(GridObject* first, GridObject* last, const std::vector<GridObject*>& substitutes,
                                     GridObject* lineTile) const;

private:
    TheGrid* Grid() const;
    void ScanLine(const std::vector<GridObject*>& line, ScrollDirection dir, std::vector<Match>& out) const;
};

} // namespace tc
