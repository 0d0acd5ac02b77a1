/*
 * Keeps a first-in, first-out line of hidden tiles made ahead of need by the generator. Each pop
 * shows and detaches the oldest and rolls a replacement, so the count holds steady as long as the
 * generator delivers.
 */
#include "board/TileBuffer.h"

#include "board/GridObject.h"
#include "board/TileGenerator.h"
#include "engine/core/GameObject.h"

namespace tc {

void TileBuffer::QueueOne(const TileRollChart& chart) {
    GridObject* t = _tileGenerator ? _tileGenerator->CreateNewTile(chart) : nullptr;
    if (!t) return;
    t->gameObject()->SetActive(false);
    bufferedTiles.Enqueue(t);
}

void TileBuffer::LoadNewBuffer(const TileRollChart& chart) {
    for (int i = 0; i < _bufferSize; ++i) QueueOne(chart);
}

GridObject* TileBuffer::PopTile(const TileRollChart& chart) {
    // An empty buffer is filled on demand; if that yields no tile either, the caller gets null.
    if (bufferedTiles.Count() == 0) QueueOne(chart);
    if (bufferedTiles.Count() == 0) return nullptr;
    GridObject* t = bufferedTiles.Dequeue();
    t->transform()->SetParent(nullptr);
    t->gameObject()->SetActive(true);
    QueueOne(chart);
    return t;
}

} // namespace tc
