#pragma once
#include <string>

namespace tc {

class TheGrid;
class TileGenerator;

// The board as tile letters ("PMKIBSWX0"), one row per line from the top row down; '.' marks an
// empty cell. For tests and the simulator.
std::string BoardToLetters(const TheGrid& grid);

// Deals the board from letters in the same layout (rows may be split by '/' or new lines);
// tiles already on the board go back to the pool. False when the text has a wrong shape or letter.
bool SetBoardFromLetters(TheGrid& grid, TileGenerator& generator, const std::string& letters);

} // namespace tc
