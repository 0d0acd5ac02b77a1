/*
 * Derives a box's world extents from its size and scale, and picks the overlap test by the other
 * collider's concrete type.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/Shapes.h"

namespace eng {

Vec2 BoxCollider::HalfExtents() const {
    Vec2 s = ScaleXY();
    // Size 2 at x scale -3 gives a half width of 3, as ScaleXY drops signs.
    return {size.x * s.x * 0.5f, size.y * s.y * 0.5f};
}

Rect BoxCollider::BoundsAt(Vec3 position, Vec3 s) const {
    // WorldCenter and HalfExtents.
    Vec2 c = (position + offset.Scaled(s)).xy();
    // Here the scale arrives signed: the offset needs the sign, the extents must not go negative.
    Vec2 h{size.x * std::fabs(s.x) * 0.5f, size.y * std::fabs(s.y) * 0.5f};
    return {c.x - h.x, c.y - h.y, h.x * 2, h.y * 2};
}

bool BoxCollider::ContainsPoint(Vec2 p) const { return Bounds().Contains(p); }

bool BoxCollider::Overlaps(const Collider& other) const {
    if (auto* b = dynamic_cast<const BoxCollider*>(&other))
        return shapes::BoxBox(WorldCenter().xy(), HalfExtents(), b->WorldCenter().xy(), b->HalfExtents());
    if (auto* c = dynamic_cast<const CircleCollider*>(&other))
        return shapes::BoxCircle(WorldCenter().xy(), HalfExtents(), c->WorldCenter().xy(), c->WorldRadius());
    // Any other shape counts as not overlapping.
    return false;
}

} // namespace eng
