/*
 * Moves a body in two stages: forces change its velocity as they arrive, and Step later turns
 * velocity into position and rotation. Awake registers the body with its world's Physics. An
 * explosion ends in one AddForce call, so it obeys the same kinematic and mass checks.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace eng {

void Rigidbody::Awake() { Physics::Of(world()).Register(this); }

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic || mass <= 0) return;
    // A Force of 100 on mass 2 with a 0.02 s step adds 100 * 0.02 / 2 = 1 to velocity; an Impulse
    // of 100 adds 50.
    float scale = mode == ForceMode::Force ? world().time.fixedDeltaTime : 1.0f;
    velocity += force * (scale / mass);
}

void Rigidbody::AddExplosionForce(float force, Vec3 position, float radius, ForceMode mode) {
    Vec3 d = worldCenterOfMass() - position;
    float dist = d.Length();
    if (radius > 0 && dist > radius) return;
    // Keeps the division by dist below away from zero.
    if (dist < 1e-6f) return;
    // At distance 1 with radius 4 the falloff is 0.75.
    float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
    AddForce(d * (force * falloff / dist), mode);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (auto* c = gameObject()->GetComponent<Collider>()) return c->WorldCenter();
    return gameObject()->transform()->position();
}

void Rigidbody::Step(float dt, Vec3 gravity, ParentFrame* frame) {
    if (isKinematic || dt <= 0) return;
    if (useGravity) velocity += gravity * dt;
    // Dividing by 1 + drag * dt keeps the factor between 0 and 1, so a large drag or dt cannot
    // reverse the motion.
    if (drag > 0) velocity = velocity * (1.0f / (1.0f + drag * dt));
    // Comes after gravity, so any z that gravity added is dropped before the move.
    if (freezePositionZ) velocity.z = 0;
    Transform* t = gameObject()->transform();
    // A body at rest leaves its transform (and the cached matrices below it) alone.
    if (velocity.x != 0 || velocity.y != 0 || velocity.z != 0) {
        const Transform* p = t->parent();
        if (!frame || !p) {
            t->Translate(velocity * dt);
        } else {
            // Translate, with the parent's matrices of the frame.
            if (frame->parent != p) {
                // Only the pointer is compared, so a frame must not be reused once that parent has
                // moved.
                frame->parent = p;
                frame->toWorld = p->localToWorld();
                frame->toLocal = frame->toWorld.Inverse();
            }
            t->SetLocalPosition(frame->toLocal.MultiplyPoint(frame->toWorld.MultiplyPoint(t->localPosition()) + velocity * dt));
        }
    }
    if (angularVelocity.z != 0) {
        Vec3 e = t->localEulerAngles();
        e.z += angularVelocity.z * dt / kDegToRad;
        t->SetLocalEulerAngles(e);
    }
}

} // namespace eng
