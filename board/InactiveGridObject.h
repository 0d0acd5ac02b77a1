#pragma once
#include <string>

#include "engine/core/World.h"

namespace tc {

class EventPublisher;

// The data-only template of a board object; it makes the live tile.
class InactiveGridObject {
public:
    virtual ~InactiveGridObject() = default;
    std::string TileName;
    virtual eng::GameObject* CreateActive(eng::World& world, const eng::Template* objectTemplate,
                                          EventPublisher* publisher) const = 0;
};

} // namespace tc
