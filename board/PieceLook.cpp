/*
 * Reads the box and sets the colour of a preview piece through its own sprite renderer; a piece
 * without one yields a point and ignores the tint.
 */
#include "board/PieceLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

PieceBounds BoundsOfPiece(const eng::GameObject* piece) {
    if (auto* r = piece->GetComponent<eng::SpriteRenderer>()) {
        eng::Bounds b = r->bounds();
        return {b.center, b.extents};
    }
    return {piece->transform()->position(), {}};
}

void SetPieceColor(eng::GameObject* piece, eng::Color c) {
    if (auto* r = piece->GetComponent<eng::SpriteRenderer>()) r->color = c;
}

} // namespace tc
