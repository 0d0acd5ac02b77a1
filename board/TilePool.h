#pragma once
#include "core/Containers.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tc {

class BreakyTile;

// The cell size less half a unit: how far apart neighbouring tiles stand, and a tile's touch area.
inline constexpr float kTilePitch = 17.4f;

// Recycles the board's tile objects: filled when the scene starts, grows by one when dry.
class TilePool : public eng::Component {
public:
    static constexpr int kInitialTiles = 80;
    eng::Template tileTemplate;

    void Awake() override;
    // The oldest waiting tile, detached, collider on, opaque white.
    BreakyTile* GetFromPool();
    // Parked as a child of the pool at its position; neither hidden nor reset.
    void ReturnToPool(BreakyTile* tile);
    int Waiting() const { return poolObjects.Count(); }

private:
    BreakyTile* MakeTile();
    ylQueue<BreakyTile*> poolObjects;
};

// The tile object: a GridObject and a BreakyTile that know each other; `boardScale` sizes it for a
// board whose pitch is not kTilePitch.
eng::Template MakeTileTemplate(float boardScale = 1);

} // namespace tc
