/*
 * Places the opening door and lines up the live rooms for the derived corridor. Both work in world
 * positions taken from the active room, so that room has to be in place before either is called.
 */
#include "run/RoomControllerBase.h"

#include "core/LayerHelp.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "run/Room.h"
#include "run/RoomDoor.h"

namespace tc {

void RoomControllerBase::PlaceAndActivateStartDoor(float timeToStart, eng::Vec3 doorPosition, eng::Transform* toParent) {
    if (!doorTemplate) return;
    eng::GameObject* door = world().Instantiate(doorTemplate, doorPosition + eng::Vec3{8, 0, 3}, toParent);
    if (!door) return;
    for (auto* c : door->GetComponentsInChildren<eng::Collider>(true)) c->SetEnabled(false);
    startDoor = door->GetComponent<RoomDoor>();
    if (auto* d = startDoor.get())
        if (auto* shroud = d->shroudSprite.get()) shroud->SetEnabled(false);
    StartRoutine(OpenStartDoorAfter(timeToStart));
}

eng::Routine RoomControllerBase::OpenStartDoorAfter(float seconds) {
    co_await eng::WaitForSeconds(seconds);
    // Looked up again after the wait, since the door may have been destroyed in the meantime.
    if (auto* d = startDoor.get()) d->DoFinish();
}

void RoomControllerBase::SetRoomPositions() {
    Room* active = _activeRoom.get();
    if (!active) return;
    eng::Transform* parent = roomParent ? roomParent->transform() : nullptr;
    active->transform()->SetParent(parent, true);
    // Read after the reparenting, as the other two rooms are placed from it: with the active room
    // at x = 0 they stand at about 128.33 and 256.67.
    const eng::Vec3 a = active->transform()->position();
    if (Room* next = _nextRoom.get()) {
        next->transform()->SetPosition({a.x + RoomSpacing, a.y, LayerHelp::RoomLayer});
        next->transform()->SetParent(parent, true);
    }
    if (Room* after = _nextPlusOneRoom.get()) {
        after->transform()->SetPosition({a.x + 256.66663f, a.y, LayerHelp::RoomLayer});
        after->transform()->SetParent(parent, true);
    }
}

} // namespace tc
