#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleEmitter.h"

namespace tc {

// A torch that burns down over 50 seconds: its light's range and intensity step from the start
// values to the end values, a tenth of the way every 5 s, and stay there.
class FlickeringTorch : public eng::Component {
public:
    eng::Ref<eng::Light2D> flickeringSpot; // empty: the light on this object
    eng::Color startColor{1, 1, 1, 1};
    eng::Color endColor{1, 1, 1, 1};
    float startAngle = 0, endAngle = 0; // the light's range
    float startIntensity = 1, endIntensity = 0;
    float currentProgress = 1;
    float runTime = 0;
    float intensityMod = 0, angleMod = 0;
    float colorMod = 0;
    float progressToMod = 0;

    void Update() override;
};

} // namespace tc
