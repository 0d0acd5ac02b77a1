#pragma once
#include <optional>
#include <vector>

#include "core/Types.h"
#include "engine/core/Object.h"

namespace eng {
class World;
class GameObject;
}

namespace tc {

class GridObject;
class MatchHelper;
class TheGrid;

// The player stand-in of whole-run tests and the sim: tries every line shift of the board on a
// copy of the grid with the board's own match finder and names the one that matches most.
class MoveFinder {
public:
    struct LineMove {
        bool row = true;
        int index = 0; // the row's y or the column's x
        int shift = 0; // cells toward +x (rows) or +y (columns); negative the other way
        int score = 0;
    };

    // The copy lives in its own object of `world`, off every layer and never drawn.
    explicit MoveFinder(eng::World& world);
    ~MoveFinder();
    MoveFinder(const MoveFinder&) = delete;
    MoveFinder& operator=(const MoveFinder&) = delete;

    // Kinds worth more (what the engaged component needs) add a bonus per tile.
    std::optional<LineMove> Best(const TheGrid& board, const std::vector<BlockType>& favoured = {});

private:
    void CopyFrom(const TheGrid& board);
    int Evaluate(bool row, int index, int shift, const std::vector<BlockType>& favoured);

    eng::World& world_;
    eng::Ref<eng::GameObject> root_;
    TheGrid* grid_ = nullptr;
    MatchHelper* helper_ = nullptr;
    std::vector<GridObject*> tiles_; // one per cell, x * ySize + y
};

} // namespace tc
