#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class SpriteRenderer;
}

namespace tc {

// Fades a sprite's alpha from fadeFrom to fadeTo when it first runs, then stays where it is.
class FadeSprite : public eng::Component {
public:
    float fadeDuration = 0;                    // seconds
    eng::Ref<eng::SpriteRenderer> spriteToFade; // its own object's sprite when not set
    float fadeFrom = 1;
    float fadeTo = 0;

    void Start() override;
    // The sprite's alpha becomes value; its colour stays.
    void FadeTick(float value);
};

} // namespace tc
