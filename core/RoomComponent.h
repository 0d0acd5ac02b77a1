#pragma once
#include "engine/core/Component.h"

namespace tc {

class InactiveRoomMob;

enum class RoomComponentKind { Mob, Chest, Door };

// What the hero meets in a room: a mob, a chest or a door. The run's room components derive from
// this; the lower layers (the run statistics) tell them apart through Kind.
class RoomComponent : public eng::Component {
public:
    bool Handled = false; // set once the component is done with

    virtual RoomComponentKind Kind() const = 0;
    // The mob's definition; null for chests and doors.
    virtual InactiveRoomMob* MobDefinition() const { return nullptr; }
};

} // namespace tc
