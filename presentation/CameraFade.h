#pragma once
#include "core/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
class SpriteRenderer;
}

namespace tc {

// Fades the screen to black and back without a scene change; town screens swap pictures at full black.
class CameraFade : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> planeSprite;
    float fadeOutTime = 0.3f;
    float fadeInTime = 0.3f;
    float fullBlackDelay = 0.2f;
    Event<> AtFadeApex; // once, at full black

    void Start() override;
    void SetAlpha(float alpha);

    // A black plane over the whole screen at the town's fade depth.
    static eng::Template MakeTemplate();

private:
    void FadeOutComplete();
    void FadeInComplete();
};

} // namespace tc
