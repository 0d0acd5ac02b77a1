/*
 * Lays a row of small sprites between two pieces. Init puts the object at the midpoint of the pair
 * and turns updates on, Update then reads both pieces afresh and places the items, and Park turns
 * updates off.
 */
#include "board/InBetweenVis.h"

#include "board/PieceLook.h"
#include "core/Mathfx.h"
#include "engine/core/GameObject.h"

namespace tc {

void InBetweenVis::Park() {
    inPool = true;
    SetEnabled(false);
}

void InBetweenVis::Init() {
    inPool = false;
    SetEnabled(true);
    if (!firstSprite || !secondSprite) return;
    eng::Vec3 a = firstSprite->transform()->position();
    eng::Vec3 b = secondSprite->transform()->position();
    transform()->SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, transform()->position().z});
}

void InBetweenVis::Update() {
    if (inPool || !firstSprite || !secondSprite) return;
    PieceBounds b1 = BoundsOfPiece(firstSprite);
    PieceBounds b2 = BoundsOfPiece(secondSprite);
    PieceBounds h = InBetweenItems.empty() ? PieceBounds{} : BoundsOfPiece(InBetweenItems.front());
    eng::Vec3 p1 = firstSprite->transform()->position();
    eng::Vec3 p2 = secondSprite->transform()->position();
    if (_isHorizontal) {
        // The first piece is taken to be the left one. With its centre at 2, extents of 1 and an
        // item extent of 0.25, the row starts from 2.75.
        startTarget = {b1.centre.x + b1.extents.x - h.extents.x, p1.y, -0.5f};
        endTarget = {b2.centre.x - b2.extents.x + h.extents.x, p2.y, -0.5f};
    } else {
        startTarget = {p1.x, b1.centre.y + b1.extents.y - h.extents.y, -0.5f};
        endTarget = {p2.x, b2.centre.y - b2.extents.y + h.extents.y, -0.5f};
    }
    const float n = static_cast<float>(InBetweenItems.size());
    const float z = transform()->position().z;
    // Items advance by the fixed kStep whatever the gap, and only the cross coordinate bends. With
    // four items k / n is 0, 0.25, 0.5 and 0.75, so the last one stops short of the end value.
    for (size_t i = 0; i < InBetweenItems.size(); ++i) {
        float k = static_cast<float>(i);
        eng::Vec3 p = _isHorizontal
                          ? eng::Vec3{startTarget.x + kStep * (k + 1), Mathfx::Hermite(startTarget.y, endTarget.y, k / n), z}
                          : eng::Vec3{Mathfx::Hermite(startTarget.x, endTarget.x, k / n), startTarget.y + kStep * (k + 1), z};
        InBetweenItems[i]->transform()->SetPosition(p);
    }
}

void InBetweenVis::SetAlpha(float a) {
    alpha_ = a;
    for (eng::GameObject* item : InBetweenItems) SetPieceColor(item, {1, 1, 1, a});
}

} // namespace tc
