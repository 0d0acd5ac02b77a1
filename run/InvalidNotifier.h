#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
class SpriteRenderer;
}

namespace tc {

// A white marker that fades in and out over a place where an action was refused, then goes.
class InvalidNotifier : public eng::Component {
public:
    // Set in the template.
    eng::Ref<eng::SpriteRenderer> sprite;
    float targetAlpha = 0.8f;
    float alphaTimeIn = 0.15f;
    float alphaTimeOut = 0.45f;

    void Start() override;
    void DoFadeIn(float v);
    void FlashComplete();

    static eng::Template MakeTemplate();
};

} // namespace tc
