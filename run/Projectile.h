#pragma once
#include "engine/core/Component.h"

namespace tc {

class InactiveRoomMob;

// The hit of a thrown shot: it strikes the hero's tight collider and breaks on doors.
class Projectile : public eng::Component {
public:
    static constexpr const char* HeroColliderName = "TightCharacterCollider";
    static constexpr const char* DoorPrefix = "RoomDoor";

    InactiveRoomMob* MobType = nullptr; // the shooter's definition

    void OnTriggerEnter(eng::Collider* other) override;

private:
    bool spent_ = false; // two contacts in one frame must not hit twice
};

} // namespace tc
