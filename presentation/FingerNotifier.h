#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

// The pointing finger of hints: bounces from scale 4 to 8 and fades out, after sliding to a point
// or standing on its paired point. It stays in the scene to point again.
class FingerNotifier : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> sprite; // empty: the sprite on this object
    bool fadeIn = true;
    eng::Ref<eng::GameObject> pairedNavpoint;
    int everyOther = 2;
    int current = 0;

    void Start() override;
    // Stands on the paired point, if any, and plays the hint.
    void Go();
    // Shows at full alpha, slides to `to` over `time` seconds, then plays the hint without a fade-in.
    void GoWithMovement(eng::Vec3 to, float time);

    // The fades' shared filter: 0 and 1 always show; any other value only on every third call.
    void FadeFilter(float value);

private:
    eng::SpriteRenderer* Sprite() const;
    void SetAlpha(float a);
};

} // namespace tc
