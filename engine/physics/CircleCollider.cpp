/*
 * Derives a circle's world radius from the object's scale, and picks the overlap test by the other
 * collider's concrete type.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Shapes.h"

namespace eng {

float CircleCollider::WorldRadius() const {
    Vec2 s = ScaleXY();
    // Uneven scale still gives a circle: radius 0.5 at scale (2, -3) becomes 1.5.
    return radius * std::max(s.x, s.y);
}

Rect CircleCollider::BoundsAt(Vec3 position, Vec3 s) const {
    // WorldCenter and WorldRadius.
    Vec2 c = (position + offset.Scaled(s)).xy();
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    return {c.x - r, c.y - r, r * 2, r * 2};
}

bool CircleCollider::ContainsPoint(Vec2 p) const {
    Vec2 d = p - WorldCenter().xy();
    float r = WorldRadius();
    // Comparing squares spares a square root; a point on the rim is inside.
    return d.x * d.x + d.y * d.y <= r * r;
}

bool CircleCollider::Overlaps(const Collider& other) const {
    if (auto* c = dynamic_cast<const CircleCollider*>(&other))
        return shapes::CircleCircle(WorldCenter().xy(), WorldRadius(), c->WorldCenter().xy(), c->WorldRadius());
    // BoxCircle takes the box first, so the roles are swapped here.
    if (auto* b = dynamic_cast<const BoxCollider*>(&other))
        return shapes::BoxCircle(b->WorldCenter().xy(), b->HalfExtents(), WorldCenter().xy(), WorldRadius());
    return false;
}

} // namespace eng
