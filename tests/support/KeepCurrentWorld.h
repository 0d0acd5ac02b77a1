#pragma once
#include "engine/core/World.h"

namespace tc::testing {

// Hands the running world back when it goes. Declare it before the world it guards, so that it
// runs last: a world made inside a test would otherwise leave itself as the current one.
struct KeepCurrentWorld {
    eng::World* previous = eng::World::Current();
    ~KeepCurrentWorld() {
        if (previous) eng::World::SetCurrent(previous);
    }
};

} // namespace tc::testing
