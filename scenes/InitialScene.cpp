/*
 * Assembles the start-up scene in a fixed order: camera, two services, the Initialiser with its
 * templates, then the scene loader.
 */
#include "scenes/InitialScene.h"

#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "presentation/CameraLoader.h"
#include "profile/SerialisationHelper.h"
#include "shell/InitialSceneLoader.h"
#include "shell/Initialiser.h"

namespace tc {

void BuildInitialScene(eng::World& world) {
    eng::GameObject* camera = world.CreateGameObject("Main Camera");
    camera->transform()->SetPosition({0, 0, -100});
    camera->AddComponent<eng::Camera>();
    camera->AddComponent<CameraLoader>();

    world.CreateGameObject("ObjectBroker")->AddComponent<ObjectBroker>();
    world.CreateGameObject("SerialisationHelper")->AddComponent<SerialisationHelper>();

    // The Initialiser's object wakes first of those below; the camera loader it needs already stands.
    auto* init = world.CreateGameObject("Initialiser")->AddComponent<Initialiser>();
    // Assigned once AddComponent has returned, so code run inside that call can't see them. The
    // run and town scenes' fallback start-up fills in only the first two.
    init->playerTemplate = Initialiser::MakePlayerTemplate();
    init->databaseTemplate = Initialiser::MakeDatabaseTemplate();
    init->fontLoaderTemplate = Initialiser::MakeFontLoaderTemplate();
    init->socialiteTemplate = Initialiser::MakeSocialiteTemplate();

    // Created last, so the Initialiser already holds its four templates when this loader comes
    // into being.
    world.CreateGameObject("InitialSceneLoader")->AddComponent<InitialSceneLoader>();
}

} // namespace tc
