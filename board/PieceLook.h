#pragma once
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace tc {

// The drawn box of a preview piece: its sprite's bounds, or a point at its position when it
// draws nothing.
struct PieceBounds {
    eng::Vec3 centre;
    eng::Vec3 extents;
};
PieceBounds BoundsOfPiece(const eng::GameObject* piece);
// Tints the piece's sprite, when it has one.
void SetPieceColor(eng::GameObject* piece, eng::Color c);

} // namespace tc
