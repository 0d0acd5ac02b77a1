#pragma once
#include "core/Containers.h"

#include "board/Level.h"
#include "engine/core/Component.h"

namespace tc {

class GridObject;
class TileGenerator;

// Tiles rolled in advance for the refills, kept hidden, oldest first.
class TileBuffer : public eng::Component {
public:
    TileGenerator* _tileGenerator = nullptr;
    int _bufferSize = 8;

    void LoadNewBuffer(const TileRollChart& chart);
    // The oldest buffered tile, shown and detached; one more is rolled in its place.
    GridObject* PopTile(const TileRollChart& chart);
    int Count() const { return bufferedTiles.Count(); }

private:
    void QueueOne(const TileRollChart& chart);
    ylQueue<GridObject*> bufferedTiles;
};

} // namespace tc
