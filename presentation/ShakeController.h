#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace tc {

// The ten values of a hit-stop, in the order callers pass them (the return ramp comes before
// the amount and its hold, though it runs after them).
struct StickyFriction {
    float minTimeScale, delay, decreaseTime, holdTime, increaseTime, overshootTime, overshootRightTime,
        overshootAmount, overshootHoldTime, timeDeltaDuring;
};

// Gives hits and strong moves their weight: a punch of the camera (or another object) that springs
// back, and a hit-stop that nearly stops game time for a moment and then lets it run a little fast.
class ShakeController : public eng::Component {
public:
    // The camera's object; when not set, the scene object named "Main Camera".
    eng::Ref<eng::GameObject> mainCamera;
    eng::Vec3 originalCameraPosition;
    bool inShake = false;
    bool isMobShake = false;
    bool inFriction = false;

    // The rest is taken when the controller first runs: the scene's camera loader has placed the
    // camera by then (it starts first).
    void Start() override;

    // Nothing interrupts a mob shake; any other request starts its own punch at once.
    void RequestShake(eng::Vec3 fakeDirectoion, float magnitude, float time, bool mobShake,
                      eng::GameObject* objectToShake = nullptr);
    void ShakeComplete();

    void RequestStickyFriction(float minTimeScale, float delay, float decreaseTime, float holdTime,
                               float increaseTime, float overshootTime, float overshootRightTime,
                               float overshootAmount, float overshootHoldTime, float timeDeltaDuring);

private:
    eng::GameObject* CameraObject() const;
    void RecordRest();
    bool restRecorded_ = false;
    eng::Routine Friction(StickyFriction f);
    eng::RoutineHandle friction_;
};

} // namespace tc
