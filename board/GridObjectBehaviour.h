#pragma once
#include <string>

#include "engine/core/Component.h"

namespace tc {

class GridObject;

// The base of a tile's behaviour: the key by which tiles are compared for matches.
class GridObjectBehaviour : public eng::Component {
public:
    GridObject* Griddy = nullptr;
    std::string TileName;
};

} // namespace tc
