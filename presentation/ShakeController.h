#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace tc {

// A hit-stop, in the order it runs: after `delay` seconds of game time, game time slows to
// `minTimeScale` over `decreaseTime`, stays there for `holdTime` and comes back over `increaseTime`;
// then it runs fast, up to `overshootAmount` over `overshootTime`, stays for `overshootHoldTime` and
// returns to normal over `overshootRightTime` (real seconds, all of these). The fixed step is
// `timeDeltaDuring` meanwhile. The defaults change nothing.
struct StickyFriction {
    float delay = 0;
    float minTimeScale = 1;
    float decreaseTime = 0;
    float holdTime = 0;
    float increaseTime = 0;
    float overshootAmount = 1;
    float overshootTime = 0;
    float overshootHoldTime = 0;
    float overshootRightTime = 0;
    float timeDeltaDuring = 0.02f;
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

    void RequestStickyFriction(const StickyFriction& friction);

private:
    eng::GameObject* CameraObject() const;
    void RecordRest();
    bool restRecorded_ = false;
    eng::Routine Friction(StickyFriction f);
    eng::RoutineHandle friction_;
};

} // namespace tc
