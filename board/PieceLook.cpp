#include "board/PieceLook.h"

#include "engine/core/GameObject.h"

namespace tc {

PieceBounds BoundsOfPiece(const eng::GameObject* piece) { return {piece->transform()->position(), {}}; }

void SetPieceColor(eng::GameObject*, eng::Color) {}

} // namespace tc
