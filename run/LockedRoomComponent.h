#pragma once
#include <functional>
#include <string>

#include "data/RoomComponent.h"
#include "run/RoomNotices.h"

namespace tc {

class EventPublisher;

// What chests and doors share: a number of locks that key matches open, shown by a row of padlocks.
class LockedRoomComponent : public RoomComponent {
public:
    // Set in the template.
    int locks = 1;
    eng::Template lockDisplayTemplate;
    eng::Vec3 lockPos{};
    std::function<void()> playUnlockSound; // the scene's unlock cue

    int locksLeft = 0;
    int unlockActionsTaken = 0;
    eng::Ref<LockDisplayBase> myLockDisplay;
    eng::Ref<EventPublisher> _theEventPublisher;

protected:
    // Makes the padlocks over the component, named `name` when one is given; none without a template.
    void ShowLocks(const std::string& name = {});
    void UpdateLocks();
};

} // namespace tc
