/*
 * Fades a sprite in and out once through AlphaFlash, then destroys its own object, so whoever
 * spawns it from the template has nothing to clean up.
 */
#include "run/InvalidNotifier.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "run/AlphaFlash.h"

namespace tc {

void InvalidNotifier::Start() {
    AlphaFlash::Run(gameObject(), targetAlpha, alphaTimeIn, alphaTimeOut, [this](float v) { DoFadeIn(v); },
                    [this] { FlashComplete(); });
}

void InvalidNotifier::DoFadeIn(float v) {
    if (auto* s = sprite.get()) s->color = {1, 1, 1, v};
}

void InvalidNotifier::FlashComplete() { world().Destroy(gameObject()); }

eng::Template InvalidNotifier::MakeTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("InvalidNotifier");
        auto* marker = go->AddComponent<InvalidNotifier>();
        auto* s = go->AddComponent<eng::SpriteRenderer>();
        s->SetSprite("InvalidMarker");
        // Starts fully transparent, so nothing shows before the flash begins to drive the alpha
        // through DoFadeIn.
        s->color = {1, 1, 1, 0};
        marker->sprite = s;
        return go;
    };
}

} // namespace tc
