#include "scenes/SceneRegistry.h"

#include "engine/core/World.h"

namespace tc {

void RegisterScenes(eng::World& world) {
    // The start scene holds nothing yet.
    world.RegisterScene("InitialScene", [](eng::World&) {});
}

} // namespace tc
