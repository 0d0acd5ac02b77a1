/*
 * Holds one object's place in the hierarchy. The local setters write the stored fields directly,
 * while the world getters and setters go through the parent chain, so their cost grows with depth.
 * Parent and children refer to each other by plain pointers, which SetParent and DetachFromParent
 * keep in step.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

// Position, rotation (Euler degrees) and scale relative to the parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    // Not copyable, because the parent and children hold this object's address.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // An index out of range throws; a negative one becomes a huge size_t and throws too.
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    Transform* Find(const std::string& childName) const;
    Transform* root();

    // worldPositionStays keeps the world position, as a reparent in a scene tool would.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    Vec3 lossyScale() const;

    // The delta is along the world axes, even under a rotated parent.
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    // Convenience setters for one coordinate.
    void SetX(float x) { Vec3 p = position(); p.x = x; SetPosition(p); }
    void SetY(float y) { Vec3 p = position(); p.y = y; SetPosition(p); }
    void SetZ(float z) { Vec3 p = position(); p.z = z; SetPosition(p); }
    // Changes the stored value directly, with no matrix work, unlike SetX.
    void SetLocalX(float x) { localPosition_.x = x; }
    void SetLocalY(float y) { localPosition_.y = y; }
    void SetLocalZ(float z) { localPosition_.z = z; }

    Mat4 localToWorld() const;
    // Rebuilds and inverts the whole chain on each call; keep the result when converting many
    // points.
    Mat4 worldToLocal() const { return localToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return localToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocal().MultiplyPoint(world); }

private:
    friend class GameObject;
    friend class World;
    // World::DestroyNow calls this to unhook a destroyed object from its parent.
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    // In order of attachment; not owned.
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
};

} // namespace eng
