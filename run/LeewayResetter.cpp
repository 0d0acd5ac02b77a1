/*
 * Clears the director's tutorialLeeway flag when a collider recognised as the hero touches this
 * trigger; other colliders are ignored.
 */
#include "run/LeewayResetter.h"

#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "run/GameDirector.h"

namespace tc {

bool LeewayResetter::IsHero(const eng::Collider* other) {
    if (!other) return false;
    const std::string& name = other->gameObject()->name();
    // The hero is known by exact object name, so renaming either object stops the flag from being
    // cleared.
    return name == "Character" || name == "StandardCharacter";
}

void LeewayResetter::Start() {
    if (auto broker = ObjectBroker::Get(world())) director = broker->Service<GameDirector>();
}

void LeewayResetter::OnTriggerEnter(eng::Collider* other) {
    if (!IsHero(other)) return;
    if (auto* d = director.get()) d->tutorialLeeway = false;
}

void LeewayResetter::OnTriggerStay(eng::Collider* other) {
    if (!IsHero(other)) return;
    // Catches a flag set while the hero already stands inside, when no new enter event comes.
    if (auto* d = director.get(); d && d->tutorialLeeway) d->tutorialLeeway = false;
}

} // namespace tc
