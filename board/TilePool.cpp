#include "board/TilePool.h"

#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "engine/core/Log.h"

namespace tc {

TilePool* TilePool::Find() {
    eng::World* w = eng::World::Current();
    return w ? w->FindObjectOfType<TilePool>() : nullptr;
}

void TilePool::Awake() {
    for (int i = 0; i < kInitialTiles; ++i) ReturnToPool(MakeTile());
}

BreakyTile* TilePool::MakeTile() {
    eng::GameObject* go = world().Instantiate(tileTemplate ? tileTemplate : MakeTileTemplate(),
                                              transform()->position(), transform());
    return go->GetComponent<BreakyTile>();
}

BreakyTile* TilePool::GetFromPool() {
    if (poolObjects.empty()) {
        eng::Log::Warning("Pool Dry, creating new");
        poolObjects.push_back(MakeTile());
    }
    BreakyTile* tile = poolObjects.front();
    poolObjects.pop_front();
    tile->transform()->SetParent(nullptr);
    tile->SetColliderEnabled(true);
    tile->SetSpriteColor(eng::Color::White());
    return tile;
}

void TilePool::ReturnToPool(BreakyTile* tile) {
    poolObjects.push_back(tile);
    tile->transform()->SetParent(transform());
    tile->transform()->SetPosition(transform()->position());
}

eng::Template MakeTileTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("Tile");
        auto* g = go->AddComponent<GridObject>();
        auto* b = go->AddComponent<BreakyTile>();
        g->breaky = b;
        b->Griddy = g;
        return go;
    };
}

} // namespace tc
