/*
 * Moves this object to the hero's position every frame, while there is a hero.
 */
#include "run/TightCharacterColliderHack.h"

#include "engine/core/GameObject.h"
#include "run/InGameCharacterBase.h"

namespace tc {

void TightCharacterColliderHack::Update() {
    if (auto* hero = theCharacter.get()) transform()->SetPosition(hero->transform()->position());
}

} // namespace tc
