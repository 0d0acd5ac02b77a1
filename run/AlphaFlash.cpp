/*
 * Chains two value tweens on one owner, the second delayed by the length of the first, so `tick`
 * sees the rise and then the fall.
 */
#include "run/AlphaFlash.h"

#include "engine/core/Tween.h"

namespace tc::AlphaFlash {

void Run(eng::GameObject* owner, float targetAlpha, float timeIn, float timeOut, std::function<void(float)> tick,
         std::function<void()> done) {
    eng::Tween::Value(owner, 0.0f, targetAlpha, {.time = timeIn, .easing = eng::Ease::InCirc, .onUpdate = tick});
    // Only the fall carries `done`.
    eng::Tween::Value(owner, targetAlpha, 0.0f,
                      {.time = timeOut, .delay = timeIn, .easing = eng::Ease::InCirc, .onUpdate = tick,
                       .onComplete = std::move(done)});
}

} // namespace tc::AlphaFlash
