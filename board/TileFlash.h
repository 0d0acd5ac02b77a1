#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace eng {
class SpriteRenderer;
}

namespace tc {

// The white flash over a breaking tile; it fades in, calls back and goes home to the flash pool.
class TileFlash : public eng::Component {
public:
    eng::SpriteRenderer* theSprite = nullptr;
    float targetAlpha = 0.6f;
    float alphaTime = 0.1f; // seconds
    int everyOther = 1;
    int current = 0;

    // Fades in over alphaTime, then calls flashCallback and returns to the pool.
    void Flash(std::function<void()> flashCallback);
    // Shows every (everyOther + 1)-th value; exactly 0 and 1 always show.
    void DoFadeIn(float v);
    void FlashComplete(const std::function<void()>& flashCallback);
};

// A flash object: the white tile-sized sprite with its TileFlash, fully transparent.
eng::Template MakeTileFlashTemplate();

} // namespace tc
