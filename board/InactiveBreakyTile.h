#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/InactiveGridObject.h"
#include "core/Types.h"

namespace tc {

// A tile kind: its kind, match key and picture.
class InactiveBreakyTile : public InactiveGridObject {
public:
    BlockType blockType = BlockType::Other;
    std::string SpriteName;

    static std::unique_ptr<InactiveBreakyTile> Create(BlockType blockType, std::string tileName,
                                                      std::string spriteName);
    // Takes a tile from the pool and makes it this kind; the object template is not used.
    eng::GameObject* CreateActive(eng::World& world, const eng::Template* objectTemplate,
                                  EventPublisher* publisher) const override;

    // The letter of a kind in scripted tile strings, '\0' for none.
    char Letter() const;
};

using BreakyTileList = std::vector<std::unique_ptr<InactiveBreakyTile>>;

// Appends the nine kinds in their fixed order: the index is the letter's position in "PMKIBSWX0".
void LoadBreakyTiles(BreakyTileList& into);

// The nine kinds, made once for the life of the process.
const BreakyTileList& AllBreakyTiles();

inline constexpr const char* kTileLetters = "PMKIBSWX0";

} // namespace tc
