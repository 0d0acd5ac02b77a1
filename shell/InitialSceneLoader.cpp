/*
 * Leaves the start-up scene for the next one, a frame after Start, provided start-up has produced
 * a Player.
 */
#include "shell/InitialSceneLoader.h"

#include "core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "presentation/LevelTransition.h"
#include "profile/Player.h"

namespace tc {

void InitialSceneLoader::Start() { StartRoutine(LoadNext()); }

std::string InitialSceneLoader::NextScene(const eng::World& world) {
    // A chosen scene that is unknown falls back to the town. "InitialScene" is refused because it
    // would load itself again and again.
    if (!sceneAfterStartUp.empty() && sceneAfterStartUp != "InitialScene" && world.HasScene(sceneAfterStartUp))
        return sceneAfterStartUp;
    return LevelTransition::TownScene(world);
}

eng::Routine InitialSceneLoader::LoadNext() {
    co_await eng::NextFrame();
    // A start-up that could not make the profile has nothing to enter the game with.
    if (!world().FindObjectOfType<Player>()) {
        eng::Log::Error("Start-up did not finish; staying in InitialScene");
        co_return;
    }
    const std::string next = NextScene(world());
    if (!world().HasScene(next)) {
        eng::Log::Warning("There is no scene '" + next + "' to enter after start-up; staying in InitialScene");
        co_return;
    }
    // The marker must exist and be kept across scene changes before the load, or the run scene
    // would not find it.
    if (sceneAfterStartUp.empty() && next == LevelTransition::TownScene(world()) && next == LevelTransition::RunScene())
        world().DontDestroyOnLoad(world().CreateGameObject(StandInTownEntry));
    world().LoadScene(next);
}

void SceneReload::Start() { world().LoadScene("testbed"); }

} // namespace tc
