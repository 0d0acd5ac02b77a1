#pragma once
#include "core/Containers.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tc {

class TileFlash;

// Recycles the tile flashes: filled when the scene starts, hands out the oldest, grows by one
// when dry and never shrinks.
class FlashPool : public eng::Component {
public:
    static constexpr int kInitialFlashes = 20;
    eng::Template flashTemplate; // empty: MakeTileFlashTemplate()

    void Awake() override;
    // The oldest waiting flash, detached from the pool.
    TileFlash* GetFromPool();
    // Parked as a child of the pool at its position, transparent.
    void ReturnToPool(TileFlash* flash);
    int Waiting() const { return flashObjects.Count(); }

private:
    TileFlash* MakeFlash();
    ylQueue<TileFlash*> flashObjects;
};

} // namespace tc
