/*
 * Maps scene names to the functions that build them, handing the world one callback per name.
 */
#include "scenes/SceneRegistry.h"

#include "engine/core/World.h"
#include "scenes/EndgameScene.h"
#include "scenes/InitialScene.h"
#include "scenes/RunScene.h"
#include "scenes/TownScene.h"

namespace tc {

void RegisterScenes(eng::World& world) {
    // The callback receives only a world, so the lambda fixes the portrait flag: true here, false
    // for the landscape name below.
    world.RegisterScene("EndgameScene", [](eng::World& w) { BuildEndgameScene(w, true); });
    world.RegisterScene("EndGameSceneLandscape", [](eng::World& w) { BuildEndgameScene(w, false); });
    // Has no portrait variant and already fits the callback's signature.
    world.RegisterScene("InitialScene", BuildInitialScene);
    world.RegisterScene("testbed", [](eng::World& w) { BuildRunScene(w, true); });
    world.RegisterScene("WideTestbed", [](eng::World& w) { BuildRunScene(w, false); });
    world.RegisterScene("NewOverworld", [](eng::World& w) { BuildTownScene(w, true); });
    world.RegisterScene("NewOverworldLandscape", [](eng::World& w) { BuildTownScene(w, false); });
}

} // namespace tc
