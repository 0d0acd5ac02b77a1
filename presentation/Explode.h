#pragma once
#include "engine/core/Component.h"

namespace tc {

// Gives the rigid body of its object one explosion push when it first runs.
class Explode : public eng::Component {
public:
    void Start() override;
};

} // namespace tc
