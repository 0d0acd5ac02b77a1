#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace tc {

// A hint of a swipe: once doit is set, a pointer glides from its start to its end trailing
// particles, then removes itself. Successive pointers of a scene alternate direction.
class SwipePointer : public eng::Component {
public:
    static constexpr float kDepth = -4;
    eng::Vec3 startPoint, endPoint;
    float warmupAmount = 0;   // how far along the way it first shows, 0 to 1
    float warmupTime = 0.4f;  // seconds back to the start
    float swipeTime = 1.0f;   // seconds from the start to the end
    eng::GameObject* particles = nullptr;
    bool doit = false;
    static bool Reverse;

    void Update() override;
    void WarmupComplete();
    void KillAnim();

private:
    void Swipe();
};

// The pointing hand with its trail, switched off until the swipe.
eng::Template MakeSwipePointerTemplate();

} // namespace tc
