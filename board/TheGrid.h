#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "board/GridReadinessManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tc {

class GridObject;
class Level;
class TileBuffer;

// Columns in the order they were first marked: the refill's dictionary, whose values are never read.
class DirtyColumns {
public:
    void Mark(int x);
    bool Contains(int x) const;
    const std::vector<int>& Keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    void Clear() { keys_.clear(); }

private:
    std::vector<int> keys_;
};

// The board: cells of tiles, the cell centres, and the collapse and refill after a move.
class TheGrid : public eng::Component {
public:
    // Scene values.
    eng::Vec3 _gridOrigin{};
    eng::Vec3 _cellSize{17.9f, 17.9f, 0};
    int _xSize = 7;
    int _YSize = 8;
    TileBuffer* _tileBuffer = nullptr;

    int XSize() const { return _xSize; }
    int YSize() const { return _YSize; }

    // A new empty board, and the buffer rolled from the level's chart.
    void LoadForLevel(Level* level);
    Level* CurrentLevel() const { return _currentLevel; }
    bool HasBoard() const { return !_gridArray.empty(); }

    eng::Vec3 GridSpaceToWorldSpace(int x, int y) const;
    GridObject* GetGridItemAt(int x, int y) const;
    // An occupied cell sends the new tile back to the pool.
    void AddAtPosition(GridObject* newMob, int x, int y);
    // Empties the cell the tile's own indices name.
    void RemoveTile(GridObject* tile);
    std::vector<GridObject*> GetRow(int y) const;
    std::vector<GridObject*> GetColumn(int x) const;
    // Writes a dragged line back; positions are not touched.
    void SetRow(int y, const std::vector<GridObject*>& line);
    void SetColumn(int x, const std::vector<GridObject*>& line);
    // For a board dealt column by column from row 0: would this tile make three in a line here.
    bool WouldCreateMatch(GridObject* tile, int x, int y) const;

    using RefillCallback = std::function<void(std::vector<GridObject*>)>;
    // Collapses and refills the columns; calls back once, with the moved and new tiles, when the
    // last of them has arrived. No columns: no callback.
    void RefillColumns(const DirtyColumns& isColumnDirty, RefillCallback refilledWithTiles);
    bool RefillUnderWay() const { return expectedCallbacks > 0; }

    int GetFightablePreference() const;
    int GetUnlockablePreference() const;

private:
    struct ColumnStep {
        GridReadinessManager collapse;
        GridReadinessManager arrivals;
        bool reported = false;
    };
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < _xSize && y < _YSize; }
    GridObject*& Cell(int x, int y) { return _gridArray[static_cast<size_t>(x * _YSize + y)]; }
    using StepRef = std::shared_ptr<ColumnStep>;
    void CollapseColumn(int x, const StepRef& step);
    void AddNewTiles(int x, const StepRef& step);
    void CheckColumn(ColumnStep& step);
    void ColumnRefilled();

    std::vector<GridObject*> _gridArray;
    Level* _currentLevel = nullptr;
    std::vector<GridObject*> movedMobs;
    RefillCallback _refillCallback;
    int expectedCallbacks = -1;
    
};

} // namespace tc
