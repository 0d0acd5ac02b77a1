#pragma once
#include <string>

#include "engine/core/Component.h"
#include "run/RoomControllerBase.h"

namespace tc {

class RoomComponent;

// A fixed mob of a designed room (the tutorial's): always this mob, here.
class Spawner : public eng::Component {
public:
    std::string MobToSpawn;    // a mob name of the game data
    MobTemplate mobTemplate;   // the scene's mob factory
    bool neuterMob = false;    // it will not attack in any realistic time
    std::string itemCarrying;  // the item it drops; empty: a rolled one

    eng::Ref<RoomComponent> spawned;

    void Start() override;
};

} // namespace tc
