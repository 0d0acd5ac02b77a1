#pragma once
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

// A white sprite whose alpha follows alphaValue, which the scene animates.
class SpriteAlphaAnimate : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> sprite; // empty: the sprite on this object
    float alphaValue = 1;

    void Update() override;
};

} // namespace tc
