/*
 * Keeps idle flashes for reuse in a first-in, first-out queue, as transparent children of the
 * pool's object. Awake fills the queue, GetFromPool takes the oldest or makes a new one when none
 * is left, and ReturnToPool must be called to get a flash back.
 */
#include "board/FlashPool.h"

#include "board/TileFlash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void FlashPool::Awake() {
    flashObjects = {};
    for (int i = 0; i < kInitialFlashes; ++i) ReturnToPool(MakeFlash());
}

TileFlash* FlashPool::MakeFlash() {
    eng::GameObject* go = world().Instantiate(flashTemplate ? flashTemplate : MakeTileFlashTemplate(),
                                              transform()->position(), transform());
    return go->GetComponent<TileFlash>();
}

TileFlash* FlashPool::GetFromPool() {
    TileFlash* flash;
    if (flashObjects.Count() == 0) {
        eng::Log::Warning("Pool Dry, creating new");
        flash = MakeFlash();
    } else {
        flash = flashObjects.Dequeue();
    }
    flash->transform()->SetParent(nullptr);
    return flash;
}

// Return a flash once per use: queued twice, it would be handed to two callers.
void FlashPool::ReturnToPool(TileFlash* flash) {
    flashObjects.Enqueue(flash);
    flash->transform()->SetParent(transform());
    flash->transform()->SetPosition(transform()->position());
    if (flash->theSprite) flash->theSprite->color = {1, 1, 1, 0};
}

} // namespace tc
