#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tc {

// The pictures that room components make over themselves. The corridor only needs these calls;
// the notices' own looks and animations live with their templates.

// The line of text with the rewards a killed mob or an opened chest gave, rising and fading out.
class CorridorNotificationBase : public eng::Component {
public:
    // Called right after the notice is made, before it first runs.
    virtual void Go(std::string withText, int goldReward, int woodReward, int stoneReward, int expReward,
                    int scoreReward) = 0;
};

// The row of padlocks over a chest or a door, one per lock.
class LockDisplayBase : public eng::Component {
public:
    // Called right after the display is made and parented; startPos is local to the chest or door.
    virtual void Initialise(int amount, eng::Vec3 startPos) = 0;
    // Whenever the number of opened locks changes.
    virtual void UpdateLockDisplay(int totalUnlocked) = 0;
};

} // namespace tc
