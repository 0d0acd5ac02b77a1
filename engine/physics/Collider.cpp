/*
 * Registers a collider with its world's Physics on Awake and derives its world placement from the
 * object's transform on every call, without caching.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace eng {

void Collider::Awake() { Physics::Of(world()).Register(this); }

Vec2 Collider::ScaleXY() const {
    Vec3 s = gameObject()->transform()->lossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}

Rect Collider::Bounds() const {
    const Transform* t = gameObject()->transform();
    return BoundsAt(t->position(), t->lossyScale());
}

Vec3 Collider::WorldCenter() const {
    const Transform* t = gameObject()->transform();
    Vec3 s = t->lossyScale();
    // The scale keeps its sign: offset x 1 at scale -2 moves the centre by -2.
    return t->position() + offset.Scaled(s);
}

} // namespace eng
