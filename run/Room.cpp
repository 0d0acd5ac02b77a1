/*
 * Works from the current transforms, so a stored result goes stale once the rooms scroll.
 */
#include "run/Room.h"

#include "engine/core/GameObject.h"

namespace tc {

eng::Vec3 Room::DoorPosition() const {
    if (auto* at = doorLocation.get()) return at->transform()->position();
    return transform()->position();
}

} // namespace tc
