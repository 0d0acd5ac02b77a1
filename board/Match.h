#pragma once
#include <algorithm>
#include <vector>

#include "core/Types.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tc {

class GridObject;

enum class ScrollDirection { Horizontal = 0, Vertical = 1 };
enum class AttackDirection { None = 0 };

// One run of three or more matched tiles in a row or column.
class Match {
public:
    // From the lowest index to the highest: left to right in a row, bottom to top in a column.
    std::vector<eng::Ref<GridObject>> matchedTiles;
    // The dragged tile a tentative match was found from; empty in scan matches.
    eng::Ref<GridObject> OriginalTile;

    Match() = default;
    Match(std::vector<eng::Ref<GridObject>> tiles, ScrollDirection direction, eng::Ref<GridObject> originalTile = {})
        : matchedTiles(std::move(tiles)), OriginalTile(std::move(originalTile)), _direction(direction) {}

    ScrollDirection Direction() const { return _direction; }
    int Count() const { return static_cast<int>(matchedTiles.size()); }

    bool ContainsObject(const GridObject* tile) const {
        return tile && std::any_of(matchedTiles.begin(), matchedTiles.end(),
                                   [&](const eng::Ref<GridObject>& t) { return t.get() == tile; });
    }
    bool ContainsObject(const eng::Ref<GridObject>& tile) const { return ContainsObject(tile.get()); }
    template <class List>
    bool ContainsOneOf(const List& tiles) const {
        return std::any_of(tiles.begin(), tiles.end(), [&](const auto& t) { return ContainsObject(t); });
    }

    // These read the tiles (Match.cpp).
    BlockType GetMatchType() const;
    eng::Vec3 GetMidpoint() const;

private:
    ScrollDirection _direction = ScrollDirection::Horizontal;
};

// An attack of the set's attack list; every set of this game is made with an empty list.
struct Attack {
    AttackDirection Direction = AttackDirection::None;
    std::vector<eng::Ref<GridObject>> OnTargets;
};

// The matches of one step of a move, handed from the board to the run director.
class MatchSet {
public:
    std::vector<Attack> attackList;
    std::vector<Match> tileMatches; // in scan order

    MatchSet() = default;
    MatchSet(std::vector<Attack> attacks, std::vector<Match> matches)
        : attackList(std::move(attacks)), tileMatches(std::move(matches)) {}
};

} // namespace tc
