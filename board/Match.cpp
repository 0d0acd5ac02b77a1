// The parts of the shared match record that read the board's tiles.
#include "board/Match.h"

#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "engine/core/GameObject.h"

namespace tc {

BlockType Match::GetMatchType() const {
    for (const auto& t : matchedTiles)
        if (t && t->breaky && t->breaky->GetBlockType() != BlockType::Wild) return t->breaky->GetBlockType();
    return BlockType::Wild;
}

eng::Vec3 Match::GetMidpoint() const {
    if (matchedTiles.empty() || !matchedTiles.front() || !matchedTiles.back()) return {};
    eng::Vec3 a = matchedTiles.front()->transform()->position();
    eng::Vec3 b = matchedTiles.back()->transform()->position();
    return (a + b) * 0.5f;
}

} // namespace tc
