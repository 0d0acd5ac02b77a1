/*
 * Fades a white sprite in by a tween, then runs the caller's callback and hands the flash back to
 * the pool. The tween feeds each value through a step counter that thins out the colour writes.
 */
#include "board/TileFlash.h"

#include "board/FlashPool.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void TileFlash::Flash(std::function<void()> flashCallback) {
    eng::Tween::Value(gameObject(), 0.0f, targetAlpha,
                      {.time = alphaTime,
                       .easing = eng::Ease::InCirc,
                       .onUpdate = [this](float v) { DoFadeIn(v); },
                       .onComplete = [this, cb = std::move(flashCallback)] { FlashComplete(cb); }});
}

void TileFlash::DoFadeIn(float v) {
    // Half the colour writes: only every other step shows, the exact ends always do.
    if (v != 0.0f && v != 1.0f && current != everyOther) {
        // With everyOther at 1, the values 0, 0.1, 0.2, 0.3 show 0, skip 0.1, show 0.2 and skip
        // 0.3.
        ++current;
        return;
    }
    current = 0;
    if (theSprite) theSprite->color = {1, 1, 1, v};
}

void TileFlash::FlashComplete(const std::function<void()>& flashCallback) {
    // The callback runs before the return, so the flash is not yet waiting in the pool while the
    // caller's code runs.
    if (flashCallback) flashCallback();
    if (FlashPool* pool = ObjectBroker::Find<FlashPool>(world()).get()) pool->ReturnToPool(this);
}

eng::Template MakeTileFlashTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("TileFlash");
        auto* f = go->AddComponent<TileFlash>();
        f->theSprite = go->AddComponent<eng::SpriteRenderer>();
        f->theSprite->SetSprite("TileFlashSprite");
        f->theSprite->color = {1, 1, 1, 0};
        return go;
    };
}

} // namespace tc
