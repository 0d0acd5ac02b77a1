#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}

namespace tc {

class InactiveRoomMob;

// The arc of a thrown shot: up to a fixed height and down onto the target while it crosses to the
// target's x. The corridor scrolls meanwhile, so the x follows the room parent's movement.
class ParabolicMovement : public eng::Component {
public:
    eng::Vec3 _target{};
    float _flyTime = 1.1f;   // set in the scene
    float _maxHeight = 60;   // world y of the top of the arc; set in the scene
    bool fullRotate = false;
    eng::SpriteRenderer* _sprite = nullptr;
    eng::Ref<eng::GameObject> roomParent;
    eng::Vec3 startRoomParentPosition{};

    void DoAnimation(InactiveRoomMob* mob);
    // The three shooters with a shot of their own spin it; the others keep the template's.
    void SetForMob(InactiveRoomMob* mob);
    void UpdateYPos(float v);
    void UpdateXPos(float v);
    void FlightComplete();
};

} // namespace tc
