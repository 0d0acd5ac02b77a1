#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/Component.h"

namespace eng {
class SpriteRenderer;
}

namespace tc {

// A tinted sprite over the corridor that flashes up to targetAlpha and fades out, then goes.
class CorridorFlash : public eng::Component {
public:
    // Set in the template, or by the maker before Go.
    eng::Ref<eng::SpriteRenderer> sprite;
    float targetAlpha = 0.5f;
    float alphaTimeIn = 0.2f;
    float alphaTimeOut = 0.5f;
    eng::Color flashColor{1, 1, 1, 1};

    void Go(eng::Color flashColor);
    // The sprite takes the flash colour with alpha v.
    void DoFadeIn(float v);
    void FlashComplete();

    // A white plane; its maker sizes it.
    static eng::Template MakeTemplate();
};

} // namespace tc
