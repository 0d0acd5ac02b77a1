/*
 * Chains tweens without end: Move starts one toward target, and its completion calls
 * DoAnimComplete, which prepares the next leg and calls Move again.
 */
#include "presentation/StepAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"

namespace tc {

void StepAnimation::Start() {
    const float sq = target.x * target.x + target.y * target.y + target.z * target.z;
    // A target more than 1e-5 from the origin replaces the whole list, so listed points count only
    // when target is left at zero.
    if (!(sq < 1e-10f)) targetPoints = {target};
    if (targetPoints.empty()) {
        eng::Log::Warning("StepAnimation on '" + gameObject()->name() + "' has no points to walk");
        return;
    }
    if (targetPointer < 0 || targetPointer >= static_cast<int>(targetPoints.size())) targetPointer = 0;
    target = targetPoints[static_cast<size_t>(targetPointer)];
    Move();
}

void StepAnimation::Move() {
    // The callback may run after this component is gone, hence the Ref and the check.
    eng::Ref<StepAnimation> self(this);
    eng::Tween::MoveTo(gameObject(), target,
                       {.speed = speed, .easing = eng::Ease::Linear, .local = true, .onComplete = [self] {
                            if (auto* s = self.get()) s->DoAnimComplete();
                        }});
}

void StepAnimation::DoAnimComplete() {
    if (targetPoints.size() < 2) {
        transform()->SetLocalPosition(resetPoint);
    } else {
        // With three points, index 2 wraps to 0.
        targetPointer = (targetPointer + 1) % static_cast<int>(targetPoints.size());
        target = targetPoints[static_cast<size_t>(targetPointer)];
    }
    Move();
}

} // namespace tc
