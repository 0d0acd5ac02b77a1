/*
 * Holds the board as a flat array of tile pointers and keeps each tile's own coordinates in step
 * with its cell. Line getters and setters let callers lift out a row or column and write it back
 * rearranged. A refill works column by column: existing tiles drop into the gaps, new ones enter
 * from above, and per-column counters track the moves in flight. When the last column has settled,
 * the caller's callback receives the tiles involved.
 */
#include "board/TheGrid.h"

#include <algorithm>
#include <cmath>

#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/Level.h"
#include "board/TileBuffer.h"
#include "board/TilePool.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tc {

void DirtyColumns::Mark(int x) {
    // Each column is kept once, in the order of marking; a duplicate would refill it twice.
    if (!Contains(x)) keys_.push_back(x);
}

bool DirtyColumns::Contains(int x) const { return std::find(keys_.begin(), keys_.end(), x) != keys_.end(); }

void TheGrid::LoadForLevel(Level* level) {
    // The sizes must be set before this call. Old pointers are dropped, but their tiles are not
    // destroyed.
    _gridArray.assign(static_cast<size_t>(_xSize * _YSize), nullptr);
    _currentLevel = level;
    if (_tileBuffer && level) _tileBuffer->LoadNewBuffer(level->GetRollChart());
}

eng::Vec3 TheGrid::GridSpaceToWorldSpace(int x, int y) const {
    // Neighbouring cells sit half a unit closer than the cell size: a size of 8 gives a pitch of
    // 7.5, so column 2 is 15 from the origin.
    return {_gridOrigin.x + (_cellSize.x - 0.5f) * static_cast<float>(x),
            _gridOrigin.y + (_cellSize.y - 0.5f) * static_cast<float>(y), -1};
}

GridObject* TheGrid::GetGridItemAt(int x, int y) const {
    if (!InBounds(x, y) || _gridArray.empty()) return nullptr;
    // Cells are stored column after column: with a height of 6, cell (2, 3) is entry 15.
    return _gridArray[static_cast<size_t>(x * _YSize + y)];
}

void TheGrid::AddAtPosition(GridObject* newMob, int x, int y) {
    if (!InBounds(x, y)) return;
    // An occupied cell keeps its tile, and the newcomer goes back to the pool. The caller must not
    // go on using it as a board tile.
    if (Cell(x, y)) {
        if (TilePool* pool = ObjectBroker::Find<TilePool>(world()).get(); pool && newMob->breaky)
            pool->ReturnToPool(newMob->breaky);
        return;
    }
    Cell(x, y) = newMob;
    newMob->SetCurrentX(x);
    newMob->SetCurrentY(y);
    newMob->transform()->SetPosition(GridSpaceToWorldSpace(x, y));
}

void TheGrid::RemoveTile(GridObject* tile) {
    // Finds the cell from the tile's own coordinates, so they must be current. The tile itself is
    // left alive.
    if (InBounds(tile->CurrentX(), tile->CurrentY())) Cell(tile->CurrentX(), tile->CurrentY()) = nullptr;
}

std::vector<GridObject*> TheGrid::GetRow(int y) const {
    std::vector<GridObject*> row;
    for (int x = 0; x < _xSize; ++x) row.push_back(GetGridItemAt(x, y));
    return row;
}

std::vector<GridObject*> TheGrid::GetColumn(int x) const {
    std::vector<GridObject*> column;
    for (int y = 0; y < _YSize; ++y) column.push_back(GetGridItemAt(x, y));
    return column;
}

// Takes tiles without nulls and updates parent, cell and coordinates, but not the position on
// screen. The cells the tiles came from are not cleared, so pass a rearrangement of the whole
// line.
void TheGrid::SetRow(int y, const std::vector<GridObject*>& line) {
    for (int i = 0; i < static_cast<int>(line.size()) && i < _xSize; ++i) {
        GridObject* t = line[static_cast<size_t>(i)];
        t->transform()->SetParent(transform());
        Cell(i, y) = t;
        t->SetCurrentX(i);
        t->SetCurrentY(y);
    }
}

void TheGrid::SetColumn(int x, const std::vector<GridObject*>& line) {
    for (int i = 0; i < static_cast<int>(line.size()) && i < _YSize; ++i) {
        GridObject* t = line[static_cast<size_t>(i)];
        t->transform()->SetParent(transform());
        Cell(x, i) = t;
        t->SetCurrentX(x);
        t->SetCurrentY(i);
    }
}

bool TheGrid::WouldCreateMatch(GridObject* tile, int x, int y) const {
    BreakyTile* b = tile->gameObject()->GetComponent<BreakyTile>();
    if (!b) {
        eng::Log::Warning("All GridObjects should have GridObjectBehavior");
        return false;
    }
    if (b->GetBlockType() == BlockType::Null) return false;
    auto same = [&](int cx, int cy) {
        GridObject* o = GetGridItemAt(cx, cy);
        if (!o) return false;
        BreakyTile* ob = o->gameObject()->GetComponent<BreakyTile>();
        return ob && ob->TileName == b->TileName;
    };
    // Looks at two cells to the left and, next, two below, but not right or above, which suits a
    // board filled from the lower left. For x = 2 it compares columns 1 and 0; below 2 there is no
    // room for a run.
    if (x > 1 && same(x - 1, y) && same(x - 2, y)) return true;
    if (y > 1 && same(x, y - 1) && same(x, y - 2)) return true;
    return false;
}

// ---- refill

void TheGrid::RefillColumns(const DirtyColumns& isColumnDirty, RefillCallback refilledWithTiles) {
    // The keys are read now: the caller empties its dictionary right after this call.
    std::vector<int> columns = isColumnDirty.Keys();
    // The total is set before the loop because a column where nothing moves reports at once,
    // inside it. The count, callback and tile list belong to one refill, so finish it before
    // starting another.
    expectedCallbacks = static_cast<int>(columns.size());
    _refillCallback = std::move(refilledWithTiles);
    movedMobs.clear();
    for (int x : columns) {
        // Shared with the arrival actions, which may outlive this call.
        auto stepRef = std::make_shared<ColumnStep>();
        ColumnStep& step = *stepRef;
        // Both counts hold one extra until every move of the column has started, so an early
        // arrival cannot report the column before its last move began.
        step.collapse.Push();
        step.arrivals.Push();
        CollapseColumn(x, stepRef);
        // Must follow the collapse, which gathers the gaps at the top of the column.
        AddNewTiles(x, stepRef);
        step.collapse.Pop();
        step.arrivals.Pop();
        // Covers a column with no moves left to wait for, which no arrival would report.
        CheckColumn(step);
    }
}

void TheGrid::CollapseColumn(int x, const StepRef& step) {
    for (int y = 0; y < _YSize; ++y) {
        GridObject* tile = Cell(x, y);
        if (!tile) continue;
        // Finds the lowest empty cell, or the tile's own if there is none below. Going upwards, a
        // column A, gap, B, gap, C sends B to row 1 and then C to row 2.
        int r = 0;
        while (r < _YSize && Cell(x, r) && Cell(x, r) != tile) ++r;
        if (r >= _YSize) {
            eng::Log::Error("eh");
            return;
        }
        // A tile already in place must be skipped, or clearing its old cell below would remove it
        // from the board.
        if (r == y) continue;
        Cell(x, r) = tile;
        tile->SetCurrentY(r);
        Cell(x, y) = nullptr;
        // The callback holds its own reference to the counters, keeping them alive until the tile
        // lands.
        bool moving = tile->SeekTo(GridSpaceToWorldSpace(x, r), [this, step] {
            step->collapse.Pop();
            CheckColumn(*step);
        });
        if (moving) step->collapse.Push();
        movedMobs.push_back(tile);
    }
}

void TheGrid::AddNewTiles(int x, const StepRef& step) {
    std::vector<int> empty;
    // The gaps are listed first because adding tiles fills them.
    for (int y = 0; y < _YSize; ++y)
        if (!Cell(x, y)) empty.push_back(y);
    for (size_t k = 0; k < empty.size(); ++k) {
        if (!_tileBuffer || !_currentLevel) return;
        GridObject* tile = _tileBuffer->PopTile(_currentLevel->GetRollChart());
        // No tile from the buffer leaves this cell empty, and the column can still report.
        if (!tile) continue;
        movedMobs.push_back(tile);
        AddAtPosition(tile, x, empty[k]);
        // AddAtPosition put the tile at its final cell, so it is lifted above the board
        // afterwards. With a height of 6 and gaps at rows 4 and 5, the new tiles start at rows 6
        // and 7 and each falls two rows.
        tile->transform()->SetPosition(GridSpaceToWorldSpace(x, _YSize + static_cast<int>(k)));
        bool moving = tile->SeekTo(GridSpaceToWorldSpace(x, empty[k]), [this, step] {
            step->arrivals.Pop();
            CheckColumn(*step);
        });
        if (moving) step->arrivals.Push();
    }
}

void TheGrid::CheckColumn(ColumnStep& step) {
    // Runs after each landing, but a column reports once, when both counts are zero.
    if (step.reported || step.collapse.Count() != 0 || step.arrivals.Count() != 0) return;
    step.reported = true;
    ColumnRefilled();
}

void TheGrid::ColumnRefilled() {
    expectedCallbacks -= 1;
    if (expectedCallbacks > 0) return;
    // The list is copied and cleared before the callback runs, and the callback is copied too, so
    // it may start a new refill without disturbing this one.
    std::vector<GridObject*> copy = movedMobs;
    movedMobs.clear();
    RefillCallback cb = _refillCallback;
    if (cb) cb(std::move(copy));
}

// ---- counts for the room generator

int TheGrid::GetFightablePreference() const {
    int n = 0;
    for (GridObject* t : _gridArray)
        if (t && t->breaky &&
            (t->breaky->GetBlockType() == BlockType::Sword || t->breaky->GetBlockType() == BlockType::Ring))
            ++n;
    return n;
}

int TheGrid::GetUnlockablePreference() const {
    int keys = 0;
    for (GridObject* t : _gridArray)
        if (t && t->breaky && t->breaky->GetBlockType() == BlockType::Key) ++keys;
    // Weights keys by 1.6 and rounds to the nearest whole: 1 key gives 2, 2 give 3 and 3 give 5.
    return static_cast<int>(std::lround(keys * 1.6));
}

} // namespace tc
