#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// Force: a push that acts for one physics step (time.fixedDeltaTime), so a one-off push gives the
// same kick whatever the frame rate. Impulse: a change of momentum at once.
enum class ForceMode { Force, Impulse };

// A small body for debris and thrown things: it moves its object and collides with nothing.
class Rigidbody : public Component {
public:
    Vec3 velocity{};
    Vec3 angularVelocity{}; // radians per second; only z turns the object
    float mass = 1;
    float drag = 0;         // velocity lost per second, as a fraction
    bool useGravity = true;
    bool isKinematic = false; // moved by its owner (tweens), never by forces or gravity
    // Moves in the picture's plane only: its depth, and so what it is drawn over, stays where its
    // owner put it.
    bool freezePositionZ = false;

    void Awake() override;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Pushes away from position, falling off linearly to nothing at radius (0: no falloff). A
    // body standing exactly on the centre gets no push: there is no direction to push it in.
    void AddExplosionForce(float force, Vec3 position, float radius, ForceMode mode = ForceMode::Force);

    // The centre of the object's collider when it has one, else the object's position.
    Vec3 worldCenterOfMass() const;

    // Advances the body by dt seconds of game time.
    void Step(float dt, Vec3 gravity) { Step(dt, gravity, nullptr); }

    // The placement of a parent, worked out once for the bodies that hang from it side by side.
    struct ParentFrame {
        const Transform* parent = nullptr;
        Mat4 toWorld, toLocal;
    };
    // As Step, reading the parent's placement from frame when it is the same parent (and filling
    // it in when not): the same numbers as working them out again.
    void Step(float dt, Vec3 gravity, ParentFrame* frame);
};

} // namespace eng
