#pragma once
#include <string>

#include "board/InactiveBreakyTile.h"
#include "board/Level.h"
#include "engine/core/Component.h"

namespace tc {

class GridObject;

// Makes every new board tile: from the scripted letters while there are any, else from the chart.
class TileGenerator : public eng::Component {
public:
    eng::Ref<EventPublisher> _theEventPublisher;
    float TileMinSpeed = 0.3f;
    float TileMaxSpeed = 0.5f;
    // Scripted letters still to be dealt (the tutorial's board).
    std::string tileList;
    // The kinds, in letter order; the process-wide set unless a test gives another.
    const BreakyTileList* allBreakyTiles = &AllBreakyTiles();

    // Other and unknown kinds give null.
    const InactiveBreakyTile* GetByBreakyType(BlockType type) const;
    const InactiveBreakyTile* RollGridObjectByChart(const TileRollChart& chart) const;
    // A live tile from the pool, named "zzMob_" + a new identifier, with this generator's speeds.
    GridObject* CreateNewTile(const TileRollChart& chart);

private:
    const InactiveBreakyTile* ByLetter(char letter) const;
};

} // namespace tc
