#pragma once
#include <string>
#include <vector>

#include "engine/render/Drawable.h"

namespace eng {

// Particles: a steady rate while emitting, bursts on request, each particle living its
// lifetime and easing its colour and size from start to end. Particles live in world space, so
// a moving emitter leaves a trail.
class ParticleEmitter : public Drawable {
public:
    std::string sprite = "Spark";
    bool emitting = true;
    float rate = 10;          // particles a second while emitting
    int burstOnStart = 0;     // emitted once, when it first runs
    float startLifetime = 1;  // seconds
    float lifetimeJitter = 0; // +- seconds
    float speedMin = 5, speedMax = 10; // world units a second
    float direction = 90;     // degrees, 90 is up
    float spread = 360;       // degrees around the direction
    float gravity = 0;        // world units a second squared, downwards
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float startSize = 2, endSize = 0.5f; // world units
    bool additive = true;
    int maxParticles = 500;
    // Scaled game time by default; a burst in a paused menu can ignore the time scale.
    bool ignoreTimeScale = false;

    void Emit(int count);
    void Clear() { particles_.clear(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    bool isAlive() const { return emitting || !particles_.empty(); }

    void Start() override;
    void Update() override;
    // Moves the particles on by dt seconds (the frame's Update does this).
    void Step(float dt);
    Bounds bounds() const override;
    void Draw(DrawContext& ctx) override;

private:
    struct Particle {
        Vec3 pos, vel;
        float age, life;
    };
    std::vector<Particle> particles_;
    float carry_ = 0;
};

// A light as a tinted additive glow: range is the glow's radius in world units, and the
// intensity scales its colour.
class Light2D : public Drawable {
public:
    float range = 20;
    float intensity = 1;
    Color color{1, 0.85f, 0.6f, 1};
    std::string sprite = "Glow";

    Bounds bounds() const override;
    void Draw(DrawContext& ctx) override;
};

} // namespace eng
