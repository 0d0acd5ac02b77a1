#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vec2 size{1, 1}; // local units, scaled by the object's scale

    Vec2 HalfExtents() const;
    Rect BoundsAt(Vec3 position, Vec3 lossyScale) const override;
    bool ContainsPoint(Vec2 worldPoint) const override;
    bool Overlaps(const Collider& other) const override;
};

} // namespace eng
