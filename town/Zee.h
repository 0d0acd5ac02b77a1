#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {
class TextMesh;
}

namespace tc {

// A "z" rising over the sleeping hero: it fades in, drifts, fades out and goes.
class Zee : public eng::Component {
public:
    float lifeTime = 3;
    float aliveTime = 0;
    eng::Ref<eng::TextMesh> zeeText;
    float xMod = 0;
    eng::Vec3 StartPosition;
    float currentAlpha = 0;
    float perlinSeed = 0;

    void Start() override;
    void Update() override;

    // The alpha after t seconds of a life of `life` seconds.
    static float AlphaAt(float t, float life);
    // Smooth noise in about [0, 1]; the same point always gives the same value.
    static float Noise(float x, float y);

    static eng::Template MakeTemplate();
};

} // namespace tc
