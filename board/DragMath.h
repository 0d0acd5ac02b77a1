#pragma once
#include "engine/core/Math.h"

namespace tc {

// The arithmetic of dragging a line: where the dragged tile goes for a finger position, and how
// a move wraps round the board. Positions are world units.
namespace drag {

// A tie counts as horizontal: an exactly diagonal finger drags the row.
bool IsGenerallyHorizontal(eng::Vec3 start, eng::Vec3 finger);

// Where the start tile should stand for this finger position: the finger's travel along the line
// less its travel across it, with a small bend toward the finger near the start, and the finger
// itself within 3 units of the start on both axes.
eng::Vec3 Target(eng::Vec3 start, eng::Vec3 finger, bool horizontal, float moveTolerance);

// The window a line wraps in: from origin, wrapX by wrapY.
struct WrapWindow {
    eng::Vec3 origin;
    float wrapX = 0;
    float wrapY = 0;
    eng::Vec3 FarCorner() const { return {origin.x + wrapX, origin.y + wrapY, 0}; }
};

// A tile at q moved by m: x and y come back into the window (a tile pushed out at one end shows
// at the other), z is not wrapped.
eng::Vec3 WrapMove(const WrapWindow& window, eng::Vec3 q, eng::Vec3 m);

// The way a settling line glides: straight to the target, or past the board's edge when the wrap
// brings the line round to the target cell by a shorter way. index is the tile's present cell
// along the line. The cross-axis coordinates are the target's, so the line lands on its centres.
eng::Vec3 MassageDirection(const WrapWindow& window, bool horizontal, eng::Vec3 tile, int index,
                           eng::Vec3 target);

} // namespace drag
} // namespace tc
