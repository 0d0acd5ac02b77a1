/*
 * Turns the grid into rows of letters and rebuilds it from them; the text has the top row first,
 * while the grid counts y from the bottom. Going out, each tile's block type is looked up among
 * the tile kinds to find its letter. Coming in, the whole text is checked before a tile is
 * touched, then the old tiles are cleared and the generator makes one tile per letter.
 */
#include "board/BoardText.h"

#include <cstring>
#include <vector>

#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/InactiveBreakyTile.h"
#include "board/TheGrid.h"
#include "board/TileGenerator.h"
#include "board/TilePool.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"

namespace tc {

std::string BoardToLetters(const TheGrid& grid) {
    std::string out;
    for (int y = grid.YSize() - 1; y >= 0; --y) {
        for (int x = 0; x < grid.XSize(); ++x) {
            GridObject* t = grid.GetGridItemAt(x, y);
            char c = '.';
            if (t && t->breaky) {
                // The search runs to the end, so the last kind with this block type gives the
                // letter; '?' marks a tile whose type matches none.
                const InactiveBreakyTile* k = nullptr;
                for (const auto& templ : AllBreakyTiles())
                    if (templ->blockType == t->breaky->GetBlockType()) k = templ.get();
                c = k ? k->Letter() : '?';
            }
            out += c;
        }
        out += '\n';
    }
    return out;
}

bool SetBoardFromLetters(TheGrid& grid, TileGenerator& generator, const std::string& letters) {
    std::vector<std::string> rows(1);
    for (char c : letters) {
        if (c == '/' || c == '\n') {
            // A separator opens a new row only when the present one has letters, so "AB//CD/"
            // gives AB, CD and an empty last row, which is dropped after the loop.
            if (!rows.back().empty()) rows.emplace_back();
        } else if (c != ' ' && c != '\r') {
            rows.back() += c;
        }
    }
    if (rows.back().empty()) rows.pop_back();
    if (static_cast<int>(rows.size()) != grid.YSize()) return false;
    for (const std::string& r : rows) {
        if (static_cast<int>(r.size()) != grid.XSize()) return false;
        // strchr also matches the zero that ends its list, so a '\0' in the text has to be refused
        // separately.
        for (char c : r)
            if (c != '.' && (c == '\0' || !std::strchr(kTileLetters, c))) return false;
    }
    if (!grid.HasBoard()) grid.LoadForLevel(nullptr);
    TilePool* pool = ObjectBroker::Find<TilePool>(grid.world()).get();
    for (int x = 0; x < grid.XSize(); ++x)
        for (int y = 0; y < grid.YSize(); ++y)
            if (GridObject* old = grid.GetGridItemAt(x, y)) {
                grid.RemoveTile(old);
                if (pool && old->breaky) pool->ReturnToPool(old->breaky);
            }
    std::string saved = generator.tileList;
    for (int y = 0; y < grid.YSize(); ++y) {
        // The text runs downward and y upward: with 8 rows, y = 0 reads rows[7].
        const std::string& r = rows[static_cast<size_t>(grid.YSize() - 1 - y)];
        for (int x = 0; x < grid.XSize(); ++x) {
            char c = r[static_cast<size_t>(x)];
            if (c == '.') continue;
            // A list of one letter leaves the generator no other to deal. The caller's list is put
            // back after the last cell.
            generator.tileList = std::string(1, c);
            GridObject* t = generator.CreateNewTile({});
            if (!t) continue;
            t->transform()->SetParent(grid.transform());
            grid.AddAtPosition(t, x, y);
        }
    }
    generator.tileList = saved;
    return true;
}

} // namespace tc
