/*
 * Writes white with alphaValue into the sprite on every Update, replacing a tint set elsewhere.
 */
#include "presentation/SpriteAlphaAnimate.h"

#include "engine/core/GameObject.h"

namespace tc {

void SpriteAlphaAnimate::Update() {
    eng::SpriteRenderer* s = sprite ? sprite.get() : gameObject()->GetComponent<eng::SpriteRenderer>();
    if (s) s->color = {1, 1, 1, alphaValue};
}

} // namespace tc
