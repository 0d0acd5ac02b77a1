/*
 * Ends a thrown shot at its first contact with the hero's collider or a door, told apart by the
 * collider's name. A hit on the hero alone is reported, before the shot is destroyed.
 */
#include "run/Projectile.h"

#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace tc {

void Projectile::OnTriggerEnter(eng::Collider* other) {
    if (spent_ || !other) return;
    const std::string& name = other->name();
    if (name == HeroColliderName) {
        spent_ = true;
        if (auto bus = ObjectBroker::Find<EventPublisher>(world())) bus->FireProjectileHit(MobType);
        world().Destroy(gameObject());
    } else if (name.starts_with(DoorPrefix)) {
        spent_ = true;
        world().Destroy(gameObject());
    }
}

} // namespace tc
