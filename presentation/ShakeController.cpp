#include "presentation/ShakeController.h"

#include <algorithm>

#include "engine/core/Tween.h"
#include "engine/core/World.h"

namespace tc {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

eng::GameObject* ShakeController::CameraObject() const {
    if (eng::GameObject* cam = mainCamera.get()) return cam;
    return world().Find("Main Camera");
}

void ShakeController::Start() { RecordRest(); }

void ShakeController::RecordRest() {
    if (restRecorded_) return;
    if (eng::GameObject* cam = CameraObject()) {
        originalCameraPosition = cam->transform()->position();
        restRecorded_ = true;
    }
}

void ShakeController::RequestShake(eng::Vec3 dir, float magnitude, float time, bool mobShake,
                                   eng::GameObject* objectToShake) {
    if (inShake && isMobShake) return;
    // A shake asked for before the controller first ran still springs back to the rest.
    RecordRest();
    eng::GameObject* target = objectToShake ? objectToShake : CameraObject();
    if (!target) return;
    inShake = true;
    isMobShake = mobShake;
    eng::Ref<ShakeController> self(this);
    // Against the direction given; z plays no part. Full speed during a hit-stop.
    eng::Tween::PunchPosition(target, {-dir.x * magnitude, -dir.y * magnitude, 0},
                              {.time = time, .ignoreTimeScale = true, .onComplete = [self] {
                                   if (auto* s = self.get()) s->ShakeComplete();
                               }});
}

void ShakeController::ShakeComplete() {
    if (eng::GameObject* cam = CameraObject()) cam->transform()->SetPosition(originalCameraPosition);
    inShake = false;
}

void ShakeController::RequestStickyFriction(const StickyFriction& friction) {
    // A running one stops where it stands; the time scale keeps the value it had.
    StopRoutine(friction_);
    inFriction = true;
    friction_ = StartRoutine(Friction(friction));
}

// Each phase counts real time from the unscaled frame time, so a time scale held at 0 elsewhere (an
// open dialog) neither stalls nor breaks it. A phase tests before it waits: length 0 takes no frame.
eng::Routine ShakeController::Friction(StickyFriction f) {
    eng::Time& clock = world().time;
    co_await eng::WaitForSeconds(f.delay);
    clock.fixedDeltaTime = f.timeDeltaDuring;
    clock.timeScale = 1;

    auto ramp = [&](float from, float to, float length, float t) {
        return from + (to - from) * Clamp01(length > 0 ? t / length : 1);
    };
    float t = 0;
    for (t = 0; t < f.decreaseTime; t += clock.unscaledDeltaTime) {
        clock.timeScale = ramp(1, f.minTimeScale, f.decreaseTime, t);
        co_await eng::NextFrame();
    }
    clock.timeScale = f.minTimeScale;
    for (t = 0; t < f.holdTime; t += clock.unscaledDeltaTime) {
        clock.timeScale = f.minTimeScale;
        co_await eng::NextFrame();
    }
    for (t = 0; t < f.increaseTime; t += clock.unscaledDeltaTime) {
        clock.timeScale = ramp(f.minTimeScale, 1, f.increaseTime, t);
        co_await eng::NextFrame();
    }
    clock.timeScale = 1;
    for (t = 0; t < f.overshootTime; t += clock.unscaledDeltaTime) {
        clock.timeScale = ramp(1, f.overshootAmount, f.overshootTime, t);
        co_await eng::NextFrame();
    }
    clock.timeScale = f.overshootAmount;
    for (t = 0; t < f.overshootHoldTime; t += clock.unscaledDeltaTime) co_await eng::NextFrame();
    for (t = 0; t < f.overshootRightTime; t += clock.unscaledDeltaTime) {
        clock.timeScale = ramp(f.overshootAmount, 1, f.overshootRightTime, t);
        co_await eng::NextFrame();
    }
    clock.timeScale = 1;
    clock.fixedDeltaTime = 0.02f;
    inFriction = false;
}

} // namespace tc
