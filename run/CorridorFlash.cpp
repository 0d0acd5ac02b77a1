/*
 * Runs a one-shot flash: Go stores the colour and starts AlphaFlash, whose steps set the sprite's
 * alpha and whose end destroys the whole object. The alpha and times must be set before Go, which
 * passes them on.
 */
#include "run/CorridorFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "run/AlphaFlash.h"

namespace tc {

void CorridorFlash::Go(eng::Color colour) {
    flashColor = colour;
    AlphaFlash::Run(gameObject(), targetAlpha, alphaTimeIn, alphaTimeOut, [this](float v) { DoFadeIn(v); },
                    [this] { FlashComplete(); });
}

void CorridorFlash::DoFadeIn(float v) {
    if (auto* s = sprite.get()) s->color = {flashColor.r, flashColor.g, flashColor.b, v};
}

void CorridorFlash::FlashComplete() { world().Destroy(gameObject()); }

eng::Template CorridorFlash::MakeTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("CorridorFlash");
        auto* flash = go->AddComponent<CorridorFlash>();
        auto* s = go->AddComponent<eng::SpriteRenderer>();
        s->SetSprite("CorridorFlash");
        // Starts fully transparent, so the white plane does not show before the first alpha step.
        s->color = {1, 1, 1, 0};
        flash->sprite = s;
        // The end-of-run flash keeps this one; the others bring their own.
        flash->targetAlpha = 0.7f;
        return go;
    };
}

} // namespace tc
