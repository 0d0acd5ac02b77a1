#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tc {

class Room;

// The corridor's decisions that keep state over a run: when the look of the rooms changes and
// whether a spawn point that comes into view gets something.
class RoomGeneratorBase : public eng::Component {
public:
    // The look-change counters.
    int minBeforeRoomChange = 3;
    int maxBeforeRoomChange = 8;
    int roomsSinceLastChange = 0;
    // The stateful spawn roll: the more the run has spawned above the ratio, the rarer the next.
    float desiredSpawnToNoSpawnRatio = 0.4f;
    int timesSpawned = 1;
    int timesNotSpawned = 2;

    // A spawn point of `room` has come into view at `position`.
    virtual void JustInTimeSpawn(eng::Vec3 position, Room* room) = 0;

    // Whether the next room starts a new look, given what the board and backpack offer to unlock.
    bool ShouldGenerateNewRoom(float unlockablePreference, float threshold);
    bool DoStatefulSpawnRoll();
    // The roll above which a spawn happens, 0 to 99 rolled.
    int SpawnThreshold() const;
};

} // namespace tc
