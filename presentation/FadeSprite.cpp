/*
 * Start settles which sprite to fade, then a single tween passes its values through FadeTick.
 */
#include "presentation/FadeSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void FadeSprite::Start() {
    if (!spriteToFade) spriteToFade = gameObject()->GetComponent<eng::SpriteRenderer>();
    eng::Tween::Value(gameObject(), fadeFrom, fadeTo,
                      {.time = fadeDuration, .easing = eng::Ease::OutSine, .onUpdate = [this](float v) { FadeTick(v); }});
}

void FadeSprite::FadeTick(float value) {
    // Looked up on every step, so a missing sprite is simply skipped.
    if (auto* s = spriteToFade.get()) s->SetAlpha(value);
}

} // namespace tc
