#include "board/BreakyTile.h"

#include "board/InactiveBreakyTile.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void BreakyTile::TakeKind(const InactiveBreakyTile& templ, eng::Vec3 scale) {
    _blockType = templ.blockType;
    TileName = templ.TileName;
    spriteName_ = templ.SpriteName;
    spriteScale_ = scale;
    if (spriteComponent) {
        spriteComponent->SetSprite(spriteName_);
        spriteComponent->transform()->SetLocalScale(scale);
    }
}

void BreakyTile::InitialiseTo(const InactiveBreakyTile& templ, EventPublisher* publisher) {
    TakeKind(templ, {1, 1, 0.1f});
    theEventPublisher = publisher;
    SetColliderEnabled(true);
}

void BreakyTile::ChangeToType(const InactiveBreakyTile& templ) { InitialiseTo(templ, theEventPublisher); }

void BreakyTile::InitialiseForTrack(const InactiveBreakyTile& templ) {
    TakeKind(templ, {0.5f, 0.5f, 0.1f});
    SetSpriteColor({0.5f, 0.5f, 0.5f, 1});
    theEventPublisher = nullptr;
    SetColliderEnabled(false);
}

void BreakyTile::SetSpriteColor(eng::Color c) {
    spriteColor_ = c;
    if (spriteComponent) spriteComponent->color = c;
}

void BreakyTile::SetColliderEnabled(bool on) {
    colliderEnabled_ = on;
    if (collider) collider->SetEnabled(on);
}

} // namespace tc
