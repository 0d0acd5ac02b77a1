#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class CircleCollider : public Collider {
public:
    float radius = 0.5f; // local units, scaled by the larger of the object's x and y scale

    float WorldRadius() const;
    Rect BoundsAt(Vec3 position, Vec3 lossyScale) const override;
    bool ContainsPoint(Vec2 worldPoint) const override;
    bool Overlaps(const Collider& other) const override;
};

} // namespace eng
