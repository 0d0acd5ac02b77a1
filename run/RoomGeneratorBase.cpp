/*
 * Keeps the running odds for look changes and for spawns. Both rolls update their own counters, so
 * asking twice counts twice and a caller should ask once per decision.
 */
#include "run/RoomGeneratorBase.h"

#include "core/Helpers.h"
#include "engine/core/Random.h"

namespace tc {

bool RoomGeneratorBase::ShouldGenerateNewRoom(float unlockablePreference, float threshold) {
    const int r = roomsSinceLastChange;
    if (unlockablePreference < threshold || r < minBeforeRoomChange) {
        ++roomsSinceLastChange;
        return false;
    }
    if (r > maxBeforeRoomChange) {
        roomsSinceLastChange = 0;
        return true;
    }
    const float u = eng::Random::Value();
    // The chance grows with the rooms passed: with a maximum of 8 it is 3/8 after three rooms and
    // 1/2 after four.
    if (u < static_cast<float>(r) / static_cast<float>(maxBeforeRoomChange)) {
        roomsSinceLastChange = 0;
        return true;
    }
    ++roomsSinceLastChange;
    return false;
}

int RoomGeneratorBase::SpawnThreshold() const {
    // The starting counts 1 and 2 give a ratio of 0.5 and a threshold of 55, so rolls 56 to 99
    // spawn. After one spawn the threshold is 80. Starting timesNotSpawned above zero also keeps
    // the division defined.
    const float ratio = static_cast<float>(timesSpawned) / static_cast<float>(timesNotSpawned);
    return Helpers::RoundToInt((ratio - desiredSpawnToNoSpawnRatio) * 50.0f) + 50;
}

bool RoomGeneratorBase::DoStatefulSpawnRoll() {
    const int a = SpawnThreshold();
    const int roll = eng::Random::Range(0, 100);
    if (roll > a) {
        ++timesSpawned;
        return true;
    }
    ++timesNotSpawned;
    return false;
}

} // namespace tc
