#pragma once
#include "engine/core/Component.h"

namespace tc {

class Room;
class RoomGeneratorBase;

// A spawn point inside a room: when it scrolls into view the generator decides what appears here.
class JustInTimeSpawner : public eng::Component {
public:
    eng::Ref<RoomGeneratorBase> generator; // found when it first runs
    eng::Ref<Room> RoomParent;             // the room it belongs to; set in the template

    void Start() override;
    void Update() override;
};

} // namespace tc
