/*
 * Watches its own x and, once that falls below Locator::SpawnAtX(), asks the generator to spawn at
 * this spot in its room, then destroys its object so the request is made once.
 */
#include "run/JustInTimeSpawner.h"

#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "run/Room.h"
#include "run/RoomGeneratorBase.h"

namespace tc {

void JustInTimeSpawner::Start() {
    if (!alive(generator)) generator = ObjectBroker::Find<RoomGeneratorBase>(world());
}

void JustInTimeSpawner::Update() {
    const eng::Vec3 at = transform()->position();
    if (at.x >= Locator::SpawnAtX()) return;
    if (auto* g = generator.get()) g->JustInTimeSpawn(at, RoomParent.get());
    world().Destroy(gameObject());
}

} // namespace tc
