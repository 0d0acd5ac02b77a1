/*
 * Lends out tile objects from a queue filled at start-up and takes them back at its tail. Tiles
 * are reset on the way out, not on return, so a waiting tile may still carry its last colour and
 * collider state.
 */
#include "board/TilePool.h"

#include "board/BreakyTile.h"
#include "board/ExplodeBreaky.h"
#include "board/GridObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void TilePool::Awake() {
    // New tiles enter through the same path as used ones, so both wait as children at the pool's
    // position.
    for (int i = 0; i < kInitialTiles; ++i) ReturnToPool(MakeTile());
}

BreakyTile* TilePool::MakeTile() {
    eng::GameObject* go = world().Instantiate(tileTemplate ? tileTemplate : MakeTileTemplate(),
                                              transform()->position(), transform());
    return go->GetComponent<BreakyTile>();
}

BreakyTile* TilePool::GetFromPool() {
    if (poolObjects.Count() == 0) {
        eng::Log::Warning("Pool Dry, creating new");
        // The new tile passes through the queue so that it gets the same reset as a recycled one.
        poolObjects.Enqueue(MakeTile());
    }
    BreakyTile* tile = poolObjects.Dequeue();
    tile->transform()->SetParent(nullptr);
    tile->SetColliderEnabled(true);
    tile->SetSpriteColor(eng::Color::White());
    return tile;
}

// The queue does not look for duplicates: a tile must be returned once per loan, or two callers
// would get the same object.
void TilePool::ReturnToPool(BreakyTile* tile) {
    poolObjects.Enqueue(tile);
    tile->transform()->SetParent(transform());
    tile->transform()->SetPosition(transform()->position());
}

eng::Template MakeTileTemplate(float boardScale) {
    return [boardScale](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("Tile");
        auto* g = go->AddComponent<GridObject>();
        auto* b = go->AddComponent<BreakyTile>();
        // The two components point at each other, so either can be reached from the other.
        g->breaky = b;
        b->Griddy = g;
        b->boardScale = boardScale;
        b->spriteComponent = go->AddComponent<eng::SpriteRenderer>();
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->size = {kTilePitch, kTilePitch};
        b->collider = box;
        b->SwordBreaky = MakeDebrisTemplate(BlockType::Sword);
        // The field names differ from the kinds here: Ring debris goes to StaffBreaky and Boots
        // debris to ShieldBreaky.
        b->StaffBreaky = MakeDebrisTemplate(BlockType::Ring);
        b->ShieldBreaky = MakeDebrisTemplate(BlockType::Boots);
        b->KeyBreaky = MakeDebrisTemplate(BlockType::Key);
        b->WoodBreaky = MakeDebrisTemplate(BlockType::Wood);
        b->StoneBreaky = MakeDebrisTemplate(BlockType::Stone);
        b->WildBreaky = MakeDebrisTemplate(BlockType::Wild);
        b->ItemBreaky = MakeDebrisTemplate(BlockType::Item);
        return go;
    };
}

} // namespace tc
