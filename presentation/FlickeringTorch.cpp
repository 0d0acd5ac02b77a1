/*
 * Counts down a torch's remaining burn each frame and maps it, in rounded steps, onto its light.
 */
#include "presentation/FlickeringTorch.h"

#include "core/Helpers.h"
#include "core/Mathfx.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace tc {

void FlickeringTorch::Update() {
    const float dt = world().time.deltaTime;
    currentProgress -= dt / 50;
    runTime += dt * 1.5f;
    // Rounding to tenths makes the light step: 0.87 becomes 0.9.
    progressToMod = Helpers::RoundHalfToEven(currentProgress * 10) / 10;
    eng::Light2D* light = flickeringSpot ? flickeringSpot.get() : gameObject()->GetComponent<eng::Light2D>();
    if (!light) return;
    // End comes before start because progress runs from 1 down to 0.
    light->range = Mathfx::Sinerp(endAngle, startAngle, progressToMod);
    light->intensity = Mathfx::Sinerp(endIntensity, startIntensity, progressToMod);
    light->color = {startColor.r + colorMod, startColor.g + colorMod, startColor.b + colorMod, 1};
}

} // namespace tc
