/*
 * Turns a looping timer into an eased height and applies it to the object's y.
 */
#include "presentation/FloatBounce.h"

#include "core/Mathfx.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace tc {

void FloatBounce::Update() {
    const float s = oscillationSpeed;
    if (!(s > 0)) return; // no period, no bob (and no 0/0)
    const float m = floatMagnitude, t = timeFloating;
    float h = t < s ? Mathfx::Hermite(0, m, t / s) : Mathfx::Hermite(m, 0, (t - s) / s);
    // Only the change since last frame is added: an offset going from 2 to 3 lifts it by 1.
    transform()->SetY(transform()->position().y + h - currentFloatOffset);
    currentFloatOffset = h;
    const float dt = world().time.deltaTime;
    timeFloating = t + dt > 2 * s ? 0 : t + dt;
}

} // namespace tc
