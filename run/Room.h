#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tc {

// One room of the corridor, the root of a room template: its backdrop, its spawn points and the
// point where a door stands when the look changes behind it.
class Room : public eng::Component {
public:
    eng::Ref<eng::GameObject> doorLocation; // set in the template
    std::string lookName;                   // which look the template draws

    // World position of the door point; the room's own position when the template has none.
    eng::Vec3 DoorPosition() const;
};

} // namespace tc
