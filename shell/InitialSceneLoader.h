#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tc {

// One frame after start-up, leaves "InitialScene" for the town of the layout. (Phones drew a splash
// image meanwhile; the desktop draws none.)
class InitialSceneLoader : public eng::Component {
public:
    // A developer's choice of scene to enter after start-up instead of the town (--scene).
    static inline std::string sceneAfterStartUp;

    void Start() override;

    // The town of the layout, or, while the game has no town scene, the run scene of the layout.
    static std::string NextScene(const eng::World& world);
    // While the run scene stands in for the missing town, start-up leaves an object of this name
    // for the run scene it enters: that run greets a first start as the town would.
    static constexpr const char* StandInTownEntry = "StandInTownEntry";

private:
    eng::Routine LoadNext();
};

// A developer's shortcut straight into the portrait run scene; no scene holds it.
class SceneReload : public eng::Component {
public:
    void Start() override;
};

} // namespace tc
