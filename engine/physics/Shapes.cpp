/*
 * Tests 2D shapes for overlap, taking boxes as centre and half extents, and compares squared
 * distances to avoid square roots.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

namespace eng::shapes {

bool BoxBox(Vec2 ca, Vec2 ha, Vec2 cb, Vec2 hb) {
    return std::fabs(ca.x - cb.x) <= ha.x + hb.x && std::fabs(ca.y - cb.y) <= ha.y + hb.y;
}

bool BoxCircle(Vec2 cb, Vec2 hb, Vec2 cc, float r) {
    // Clamping gives the box's nearest point to the circle; a centre inside the box clamps to
    // itself, at distance 0.
    float nx = std::clamp(cc.x, cb.x - hb.x, cb.x + hb.x);
    float ny = std::clamp(cc.y, cb.y - hb.y, cb.y + hb.y);
    float dx = cc.x - nx, dy = cc.y - ny;
    return dx * dx + dy * dy <= r * r;
}

bool CircleCircle(Vec2 ca, float ra, Vec2 cb, float rb) {
    float dx = ca.x - cb.x, dy = ca.y - cb.y, r = ra + rb;
    return dx * dx + dy * dy <= r * r;
}

} // namespace eng::shapes
