/*
 * Searches for the best single line shift by brute force on a private grid. Best first mirrors the
 * board's kinds and names into that grid, then has Evaluate apply each shift, score the resulting
 * matches and put the line back. The copied tiles are reused between searches while the board
 * keeps its size, and the real board is only read.
 */
#include "board/MoveFinder.h"

#include <algorithm>

#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/MatchHelper.h"
#include "board/TheGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace tc {

MoveFinder::MoveFinder(eng::World& world) : world_(world) {
    eng::GameObject* root = world.CreateGameObject("MoveFinderCopy");
    // Keeps the copy far from the origin.
    root->transform()->SetPosition({-5000, -5000, 0});
    root_ = root;
    grid_ = root->AddComponent<TheGrid>();
    helper_ = root->AddComponent<MatchHelper>();
    helper_->_theGrid = grid_;
}

MoveFinder::~MoveFinder() {
    // The world is held by reference and must outlive the finder.
    if (root_) world_.Destroy(root_.get());
}

void MoveFinder::CopyFrom(const TheGrid& board) {
    // Tiles are created again when the size changes or no board is loaded yet; otherwise their
    // contents are just overwritten below.
    if (grid_->XSize() != board.XSize() || grid_->YSize() != board.YSize() || !grid_->HasBoard()) {
        grid_->_xSize = board.XSize();
        grid_->_YSize = board.YSize();
        // The sizes must be set first, since loading allocates the cells from them. A null level
        // skips the tile buffer, so nothing is rolled for the copy.
        grid_->LoadForLevel(nullptr);
        tiles_.clear();
        for (int i = 0; i < board.XSize() * board.YSize(); ++i) {
            eng::GameObject* go = world_.CreateGameObject("CopyTile", root_->transform());
            auto* g = go->AddComponent<GridObject>();
            g->breaky = go->AddComponent<BreakyTile>();
            g->breaky->Griddy = g;
            tiles_.push_back(g);
        }
    }
    for (int x = 0; x < board.XSize(); ++x) {
        std::vector<GridObject*> column;
        for (int y = 0; y < board.YSize(); ++y) {
            GridObject* copy = tiles_[static_cast<size_t>(x * board.YSize() + y)];
            const GridObject* real = board.GetGridItemAt(x, y);
            // An empty cell still gets a copy tile, of kind Null, because the match scan expects a
            // full board and SetColumn dereferences each tile.
            copy->breaky->SetBlockType(real && real->breaky ? real->breaky->GetBlockType() : BlockType::Null);
            copy->breaky->TileName = real && real->breaky ? real->breaky->TileName : std::string("NullBreaky");
            column.push_back(copy);
        }
        grid_->SetColumn(x, column);
    }
}

int MoveFinder::Evaluate(bool row, int index, int shift, const std::vector<BlockType>& favoured) {
    std::vector<GridObject*> line = row ? grid_->GetRow(index) : grid_->GetColumn(index);
    const int n = static_cast<int>(line.size());
    std::vector<GridObject*> shifted(line.size());
    // The remainder of a negative number is negative in C++, hence the added n: in a line of 6,
    // tile 0 shifted by -1 goes to (-1 + 6) % 6 = 5.
    for (int i = 0; i < n; ++i) shifted[static_cast<size_t>(((i + shift) % n + n) % n)] = line[static_cast<size_t>(i)];
    row ? grid_->SetRow(index, shifted) : grid_->SetColumn(index, shifted);
    int score = 0;
    // A drag only ever takes the runs across its line (a row's columns, a column's rows): a run
    // along the line itself never commits, so it is worth nothing here.
    const ScrollDirection across = row ? ScrollDirection::Vertical : ScrollDirection::Horizontal;
    for (const Match& m : helper_->GetAllMatches()) {
        if (m.Direction() != across || !m.ContainsOneOf(shifted)) continue;
        // A run of three is worth 30, or 30 + 45 = 75 when its kind is favoured.
        score += m.Count() * 10;
        if (std::find(favoured.begin(), favoured.end(), m.GetMatchType()) != favoured.end()) score += m.Count() * 15;
    }
    // The next call starts from this grid, so the line must be restored whatever the score.
    row ? grid_->SetRow(index, line) : grid_->SetColumn(index, line);
    return score;
}

std::optional<MoveFinder::LineMove> MoveFinder::Best(const TheGrid& board, const std::vector<BlockType>& favoured) {
    CopyFrom(board);
    std::optional<LineMove> best;
    auto consider = [&](bool row, int index, int size) {
        // Each line position once, by its shorter drag.
        for (int k = 1; k < size; ++k) {
            // For size 6, k runs 1 to 5 and gives shifts 1, 2, 3, -2, -1.
            const int shift = k <= size / 2 ? k : k - size;
            const int score = Evaluate(row, index, shift, favoured);
            // A shift without a match scores 0 and is never chosen, so the result can be empty.
            // The strict comparison keeps the first of equal scores: rows before columns, then the
            // lower index.
            if (score > 0 && (!best || score > best->score)) best = LineMove{row, index, shift, score};
        }
    };
    for (int y = 0; y < board.YSize(); ++y) consider(true, y, board.XSize());
    for (int x = 0; x < board.XSize(); ++x) consider(false, x, board.YSize());
    return best;
}

} // namespace tc
