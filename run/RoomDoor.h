#pragma once
#include "engine/render/SpriteRenderer.h"
#include "run/LockedRoomComponent.h"

namespace tc {

// A locked door at the point where the corridor's look changes; the run's start door is one too.
// Key matches open its locks at once; an opened door lets the hero walk on.
class RoomDoor : public LockedRoomComponent {
public:
    static constexpr const char* OpenSprite = "RoomDoor_Open";

    // Set in the template.
    eng::Ref<eng::SpriteRenderer> doorSprite;
    eng::Ref<eng::SpriteRenderer> shroudSprite; // the darkness of the next look behind the door

    RoomComponentKind Kind() const override { return RoomComponentKind::Door; }

    // Names the object "RoomDoor" and a number: projectiles know doors by that prefix.
    void Awake() override;
    void Activate() override;
    void NotifyMatch(BlockType type, int count, MatchSource source) override;
    void NotifyKey(int amount) override;
    // Opens the door; an open door ignores every later unlock.
    void DoFinish();

private:
    eng::Routine AlphaShroudAway();
};

} // namespace tc
