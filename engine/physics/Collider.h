#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng {

// A flat shape in the xy plane at its object's z. Shapes are axis aligned: rotation is ignored,
// the object's scale is not. Contacts between two colliders are reported only when at least one
// of them is a trigger; solid pairs pass through each other (nothing here needs collisions).
class Collider : public Component {
public:
    bool isTrigger = false;

    void Awake() override;

    // Counts for contacts and queries: enabled, on an active object, not being destroyed.
    bool Counts() const { return isActiveAndEnabled() && !IsDestroyPending(); }

    // The shape's world centre (the object's position moved by the scaled offset).
    Vec3 WorldCenter() const;
    // The world box around the shape.
    Rect Bounds() const;
    // The same box for the object at a world position and lossy scale (those of its transform).
    virtual Rect BoundsAt(Vec3 position, Vec3 lossyScale) const = 0;
    virtual bool ContainsPoint(Vec2 worldPoint) const = 0;
    virtual bool Overlaps(const Collider& other) const = 0;

    // Whom a contact is with: callers test the other object's name or look for a component.
    const std::string& name() const { return gameObject()->name(); }
    template <class T>
    T* GetComponent() const { return gameObject()->GetComponent<T>(); }

    Vec3 offset{};
    // 0 to 31; a ray's layer mask may leave a layer out (the town's hero never blocks a tap).
    int layer = 0;

protected:
    Vec2 ScaleXY() const;
};

} // namespace eng
