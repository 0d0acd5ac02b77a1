/*
 * Turns movement requests into sprite clips and tweens. The jump and the run-in only start their
 * tweens and return at once; their ends are reported through JumpComplete and AtHome, which accept
 * an empty callback.
 */
#include "run/InGameCharacterBase.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteAnimator.h"

namespace tc {

void CharacterBase::SetAnimation(AnimationToPoint anim, bool leftFacing) {
    // The turn is made on the transform, so children are mirrored too. It is absolute: repeating a
    // facing changes nothing.
    transform()->SetLocalEulerAngles(leftFacing ? eng::Vec3{0, 180, 0} : eng::Vec3{0, 0, 0});
    const char* clip = nullptr;
    switch (anim) {
    case AnimationToPoint::Walk: clip = "Run"; break;
    case AnimationToPoint::Climb: clip = "Climb"; break;
    case AnimationToPoint::Idle: clip = "Stand"; break;
    case AnimationToPoint::Jump: clip = "Jump"; break;
    default: throw std::out_of_range("anim");
    }
    if (animationComponent) animationComponent->Play(clip);
}

void CharacterBase::DoJump(std::function<void()> onComplete, float time, float jumpLength) {
    SetAnimation(AnimationToPoint::Jump, false);
    eng::Tween::RotateBy(gameObject(), {0, 0, -360}, {.time = time, .easing = eng::Ease::Linear, .name = "Rotate"});
    // Both moves use absolute targets from this one point. A jump of length 20 over 0.6 s from (0,
    // 0) peaks at (10, 14) after 0.3 s and lands at (20, 0); the second move's delay keeps the two
    // from overlapping.
    const eng::Vec3 start = transform()->position();
    const float half = time / 2;
    eng::Tween::MoveTo(gameObject(), {start.x + jumpLength / 2, start.y + jumpHeight, start.z},
                       {.time = half, .easing = eng::Ease::OutCirc});
    eng::Tween::MoveTo(gameObject(), {start.x + jumpLength, start.y, start.z},
                       {.time = half,
                        .delay = half,
                        .easing = eng::Ease::InCubic,
                        .onComplete = [this, onComplete = std::move(onComplete)] { JumpComplete(onComplete); }});
}

void CharacterBase::JumpComplete(const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
}

void InGameCharacterBase::RunToHomePosition(std::function<void()> callback) {
    SetAnimation(AnimationToPoint::Walk, false);
    // The target is read now, so homePosition must be set before the call.
    eng::Tween::MoveTo(gameObject(), homePosition,
                       {.time = RunInTime,
                        .easing = eng::Ease::Linear,
                        .onComplete = [this, callback = std::move(callback)] { AtHome(callback); }});
}

void InGameCharacterBase::AtHome(const std::function<void()>& callback) {
    // Set before the callback, which can then rely on it.
    HasOfficiallyStarted = true;
    if (callback) callback();
}

} // namespace tc
