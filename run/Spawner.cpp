/*
 * Finds the named mob in the Database on start and hands its definition, with the neuter flag and
 * carried item, to the scene's factory, which makes the mob at the spawner's place.
 */
#include "run/Spawner.h"

#include "core/ObjectBroker.h"
#include "data/RoomComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "profile/Database.h"

namespace tc {

void Spawner::Start() {
    if (MobToSpawn.empty()) return;
    MobOrder order;
    if (auto db = ObjectBroker::Find<Database>(world()))
        for (auto& mob : db->AllRoomMobs())
            if (mob->MobName == MobToSpawn) {
                order.definition = mob.get();
                break;
            }
    // An unknown name is only logged: the factory is still called, with a null definition.
    if (!order.definition) eng::Log::Debug("Could not find requested mob");
    order.neuterMob = neuterMob;
    order.preDefinedRewardName = itemCarrying;
    if (!mobTemplate) return;
    spawned = mobTemplate(world(), transform()->position(), transform()->parent(), order);
}

} // namespace tc
