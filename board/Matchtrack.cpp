/*
 * Start draws four tiles from the tile pool, gives each a random standard kind and lines them up
 * under the component.
 */
#include "board/Matchtrack.h"

#include "board/BreakyTile.h"
#include "board/InactiveBreakyTile.h"
#include "board/TileGenerator.h"
#include "board/TilePool.h"
#include "core/Helpers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace tc {

void Matchtrack::Start() {
    // Both pointers must be set before Start; otherwise the track stays empty.
    if (!_theTilePool || !_tileGenerator) return;
    trackList.assign(kItems, {});
    const std::vector<BlockType> kinds = Helpers::GetStandardBlockTypes();
    for (TrackItem& item : trackList) {
        item.breaky = _theTilePool->GetFromPool();
        // Each draw is independent, so kinds can repeat.
        BlockType kind = kinds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(kinds.size())))];
        if (const InactiveBreakyTile* templ = _tileGenerator->GetByBreakyType(kind))
            item.breaky->InitialiseForTrack(*templ);
    }
    eng::Vec3 at = transform()->position();
    const float n = static_cast<float>(trackList.size());
    for (size_t i = 0; i < trackList.size(); ++i) {
        eng::Transform* t = trackList[i].breaky->transform();
        // With four items the offsets from the component's x are -17.4, -8.7, 0 and 8.7.
        t->SetPosition({at.x - n * kSpacing / 2 + static_cast<float>(i) * kSpacing, at.y, at.z});
        // The track keeps its tiles; they never go back to the pool.
        t->SetParent(transform());
    }
}

} // namespace tc
