/*
 * Holds the table of tile kinds and turns an entry into a live tile. AllBreakyTiles fills the
 * table through LoadBreakyTiles, CreateActive initialises a pooled tile from an entry, and Letter
 * uses the entry's place in the table.
 */
#include "board/InactiveBreakyTile.h"

#include <cstring>

#include "board/BreakyTile.h"
#include "board/TilePool.h"
#include "core/ObjectBroker.h"

namespace tc {

std::unique_ptr<InactiveBreakyTile> InactiveBreakyTile::Create(BlockType blockType, std::string tileName,
                                                               std::string spriteName) {
    auto t = std::make_unique<InactiveBreakyTile>();
    t->blockType = blockType;
    t->TileName = std::move(tileName);
    t->SpriteName = std::move(spriteName);
    return t;
}

eng::GameObject* InactiveBreakyTile::CreateActive(eng::World& world, const eng::Template*,
                                                  EventPublisher* publisher) const {
    TilePool* pool = ObjectBroker::Find<TilePool>(world).get();
    // Without a pool in the world the result is null, so callers have to check it.
    if (!pool) return nullptr;
    BreakyTile* tile = pool->GetFromPool();
    tile->InitialiseTo(*this, publisher);
    return tile->gameObject();
}

char InactiveBreakyTile::Letter() const {
    // The search compares blockType and not addresses, so an object made separately with Create
    // finds its letter too. Stone sits at index 5 and gives 'S'.
    const BreakyTileList& all = AllBreakyTiles();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->blockType == blockType) return kTileLetters[i];
    return '\0';
}

void LoadBreakyTiles(BreakyTileList& into) {
    into.push_back(InactiveBreakyTile::Create(BlockType::Sword, "SwordBreaky", "SwordTile"));
    into.push_back(InactiveBreakyTile::Create(BlockType::Ring, "RingBreaky", "RingTile"));
    into.push_back(InactiveBreakyTile::Create(BlockType::Key, "KeyBreaky", "KeyTile"));
    into.push_back(InactiveBreakyTile::Create(BlockType::Item, "ItemBreaky", "ItemTile"));
    into.push_back(InactiveBreakyTile::Create(BlockType::Boots, "BootsBreaky", "BootsTile"));
    into.push_back(InactiveBreakyTile::Create(BlockType::Stone, "StoneBreaky", "RocksTile"));
    into.push_back(InactiveBreakyTile::Create(BlockType::Wood, "WoodBreaky", "WoodsTile"));
    // This name and the next must stay equal to kWildName and kNullName, or the line scan would
    // take wild and blank tiles for plain kinds.
    into.push_back(InactiveBreakyTile::Create(BlockType::Wild, "WildBreaky", "WildcardTile"));
    into.push_back(InactiveBreakyTile::Create(BlockType::Null, "NullBreaky", "SingleColorAlpha"));
}

const BreakyTileList& AllBreakyTiles() {
    static const BreakyTileList all = [] {
        BreakyTileList l;
        LoadBreakyTiles(l);
        return l;
    }();
    return all;
}

} // namespace tc
