#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace tc {

class InactiveRoomMob;
class Rank;
class Room;
class RoomComponent;
class RoomDoor;

// What the corridor asks of a new mob before it first runs.
struct MobOrder {
    InactiveRoomMob* definition = nullptr; // the mob's _baseMob
    bool neuterMob = false;                // timeSinceLastAttack := -99999: it will not attack
    std::string preDefinedRewardName;      // the item it drops in place of a rolled one; empty: none
};

// The scene's mob factory: makes a mob from the mob template at `position` under `parent`, applies
// the order and returns the mob. The corridor only knows mobs as room components.
using MobTemplate =
    std::function<RoomComponent*(eng::World& world, eng::Vec3 position, eng::Transform* parent, const MobOrder& order)>;

// The scrolling strip of rooms above the board. The hero stays near a fixed point while the rooms
// move toward negative x under him; three rooms are alive at a time. The run director drives it
// through these virtuals, the interaction controller starts and stops the scroll.
class RoomControllerBase : public eng::Component {
public:
    static constexpr float RoomSpacing = 128.33331f; // twice 64.16666

    eng::Ref<Room> _pendingDestroyRoom; // the room that last left the active place
    eng::Ref<Room> _activeRoom;         // the room the hero is in
    eng::Ref<Room> _nextRoom;
    eng::Ref<Room> _nextPlusOneRoom;

    eng::Template doorTemplate;  // a RoomDoor object
    eng::Ref<RoomDoor> startDoor;
    // Parent of every live room, the object named "RoomParent"; the scroll and the director's
    // drag move it.
    eng::Ref<eng::GameObject> roomParent;

    bool moving = false;         // the corridor scrolls (the hero walks)
    bool forcemove = false;      // the end-of-run scroll is on
    bool superForceStop = false; // the end-of-run scroll is over: never moves again

    // The director's set-up: the start rank, then the corridor is built.
    void Initialise(Rank* startRank) {
        levelRank = startRank;
        Initialise();
    }
    Rank* levelRank = nullptr;

    // In slot order.
    virtual void Initialise() = 0;
    virtual void MoveUp() { moving = true; }
    virtual void StopMoving() { moving = false; }
    virtual void GenerateRankUpRoom(Rank* next) = 0;
    virtual void DoLevelEnd() = 0;
    virtual void StopLevelEndScroll() = 0;
    virtual void DoSecondStage() = 0;

    // A door from the door template at the room's door location + (8, 0, 3), collider off and shroud
    // hidden, parented to `toParent`; it opens by itself after timeToStart seconds.
    void PlaceAndActivateStartDoor(float timeToStart, eng::Vec3 doorPosition, eng::Transform* toParent);
    // Active room under the room parent; the next two at one and two room spacings to its right.
    void SetRoomPositions();

private:
    eng::Routine OpenStartDoorAfter(float seconds);
};

} // namespace tc
