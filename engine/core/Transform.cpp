/*
 * Keeps the tree of transforms and converts between local and world values. Only local values are
 * stored; world values are worked out by walking up the parents on each call, so nothing needs
 * refreshing when an ancestor moves.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

Transform* Transform::Find(const std::string& childName) const {
    // Looks at direct children only and returns the first match in child order.
    for (Transform* c : children_)
        if (c->gameObject()->name() == childName) return c;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return; // never a cycle
    // World values are read while the old parent still applies; after the relink they are
    // converted into the new parent's space.
    Vec3 worldPos = position();
    Vec3 worldScale = lossyScale();
    Vec3 worldEuler = eulerAngles();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    owner_->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        // A world scale of 4 under a parent scale of 2 stores 2. An axis where the parent's scale
        // is 0 cannot be divided, so it takes the world value.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
        SetEulerAngles(worldEuler);
    }
}

Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::TRS(localPosition_, localEuler_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    // Its own rotation and scale do not move its own origin, so the parent's matrix is enough.
    return parent_ ? parent_->localToWorld().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->worldToLocal().MultiplyPoint(world) : world;
}

// Rotations compose by adding Euler angles: the game only turns about z and flips about y.
Vec3 Transform::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_;
}

// A world angle of 90 under a parent at 30 stores 60.
void Transform::SetEulerAngles(Vec3 world) { localEuler_ = parent_ ? world - parent_->eulerAngles() : world; }

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale().Scaled(localScale_) : localScale_;
}

} // namespace eng
