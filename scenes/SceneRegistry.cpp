#include "scenes/SceneRegistry.h"

#include "engine/core/World.h"
#include "scenes/InitialScene.h"

namespace tc {

void RegisterScenes(eng::World& world) {
    world.RegisterScene("InitialScene", BuildInitialScene);
}

} // namespace tc
