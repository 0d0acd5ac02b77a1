/*
 * Gives a tile its kind and picture and runs its breaking. TakeKind is the step shared by board
 * tiles, tiles changed in place and track tiles, which then differ in scale, publisher and
 * collider. Break starts a routine that waits a frame, plays a pooled flash, spawns debris and
 * hands the tile back to its pool. Scale, colour and collider state are also kept in the tile's
 * own fields, so they can be read even when no sprite or collider is attached.
 */
#include "board/BreakyTile.h"

#include "board/ExplodeBreaky.h"
#include "board/FlashPool.h"
#include "board/InactiveBreakyTile.h"
#include "board/TileFlash.h"
#include "board/TilePool.h"
#include "core/LayerHelp.h"
#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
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

// The colour is not touched here: the grey that InitialiseForTrack records lasts until the next
// SetSpriteColor.
void BreakyTile::InitialiseTo(const InactiveBreakyTile& templ, EventPublisher* publisher) {
    TakeKind(templ, {boardScale, boardScale, 0.1f});
    _theEventPublisher = publisher;
    SetColliderEnabled(true);
}

void BreakyTile::ChangeToType(const InactiveBreakyTile& templ) {
    InitialiseTo(templ, _theEventPublisher.get());
}

void BreakyTile::InitialiseForTrack(const InactiveBreakyTile& templ) {
    TakeKind(templ, {0.5f, 0.5f, 0.1f});
    SetSpriteColor({0.5f, 0.5f, 0.5f, 1});
    _theEventPublisher = ObjectBroker::Find<EventPublisher>(world());
    SetColliderEnabled(false);
}

void BreakyTile::Break(std::function<void()> callback) {
    // The flag goes up before the routine starts, so a second call in the same frame stops here
    // too. Its callback is dropped, not run later.
    if (breaking) return;
    breaking = true;
    StartRoutine(BreakSteps(std::move(callback)));
}

eng::Routine BreakyTile::BreakSteps(std::function<void()> callback) {
    co_await eng::NextFrame{};
    eng::Vec3 pos = transform()->position();
    float wait = 0.1f; // a flash's own fade-in time
    if (FlashPool* pool = ObjectBroker::Find<FlashPool>(world()).get()) {
        TileFlash* flash = pool->GetFromPool();
        flash->transform()->SetPosition({pos.x, pos.y, pos.z - 0.1f});
        // Over the tile as the board draws it: smaller than the art on a board of smaller cells.
        flash->transform()->SetLocalScale({spriteScale_.x, spriteScale_.y, 1});
        flash->Flash(std::move(callback));
        wait = flash->alphaTime;
    } else if (callback) {
        // A scene without flashes still owes the caller its callback.
        callback();
    }
    co_await eng::WaitForSeconds(wait);
    // Read again because the tile may have moved during the wait.
    pos = transform()->position();
    // Kinds without a slot, and slots left empty, break without debris. The offset below matches
    // the debris layout, whose tile centre lies at (-4, 9) from its origin: a tile at (10, 20)
    // puts the debris at (14, 11).
    if (const eng::Template* debris = DebrisFor(_blockType); debris && *debris) {
        // In front of the board but behind the end-of-run popup, which may be dropping in over it.
        world().Instantiate(*debris, {pos.x + 4, pos.y - 9, LayerHelp::DebrisLayer});
    }
    // Cleared before the pool takes the tile, so that it can break again when it is reused.
    breaking = false;
    if (TilePool* pool = ObjectBroker::Find<TilePool>(world()).get()) pool->ReturnToPool(this);
}

// The slot names don't all follow the block types: Ring uses StaffBreaky and Boots uses
// ShieldBreaky.
const eng::Template* BreakyTile::DebrisFor(BlockType kind) const {
    switch (kind) {
    case BlockType::Sword: return &SwordBreaky;
    case BlockType::Ring: return &StaffBreaky;
    case BlockType::Boots: return &ShieldBreaky;
    case BlockType::Key: return &KeyBreaky;
    case BlockType::Wood: return &WoodBreaky;
    case BlockType::Stone: return &StoneBreaky;
    case BlockType::Wild: return &WildBreaky;
    case BlockType::Item: return &ItemBreaky;
    default: return nullptr;
    }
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
