/*
 * Simulates particles and draws them as textured quads, and draws lights as a single additive
 * quad. Update picks the time step and hands it to Step, which ages and moves the particles, drops
 * the expired ones and then adds new ones through Emit. Draw and bounds only read the list that
 * Step leaves behind. Particles and lights find their picture through the same lookup, which falls
 * back to the sheet's marker.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLibrary.h"

namespace eng {

// Particles over the limit are dropped, not queued: with 495 alive and a limit of 500, Emit(20)
// adds 5.
void ParticleEmitter::Emit(int count) {
    Vec3 origin = transform()->position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Spread is the whole angle, half to each side: direction 90 with spread 60 gives 60 to
        // 120 degrees.
        float a = (direction + Random::Range(-spread * 0.5f, spread * 0.5f)) * kDegToRad;
        float speed = Random::Range(speedMin, std::max(speedMin, speedMax));
        // Jitter may exceed the lifetime; the floor keeps life above zero, because Draw divides by
        // it.
        float life = std::max(0.01f, startLifetime + Random::Range(-lifetimeJitter, lifetimeJitter));
        particles_.push_back({origin, {std::cos(a) * speed, std::sin(a) * speed, 0}, 0, life});
    }
}

void ParticleEmitter::Start() {
    if (burstOnStart > 0) Emit(burstOnStart);
}

void ParticleEmitter::Update() {
    const Time& t = world().time;
    Step(ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleEmitter::Step(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.vel.y -= gravity * dt;
        p.pos += p.vel * dt;
    }
    // Expired particles go before new ones come, so their places count as free against
    // maxParticles.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (emitting && rate > 0) {
        // The fraction is carried over: at rate 10 and dt 0.016 a step adds 0.16, so the seventh
        // step reaches 1.12, emits one particle and keeps 0.12.
        carry_ += rate * dt;
        int n = static_cast<int>(carry_);
        carry_ -= static_cast<float>(n);
        Emit(n);
    }
}

Bounds ParticleEmitter::bounds() const {
    Vec3 c = transform()->position();
    if (particles_.empty()) return {c, {0, 0, 0}};
    Vec3 lo = particles_[0].pos, hi = lo;
    float half = std::max(startSize, endSize) * 0.5f;
    for (auto& p : particles_) {
        lo = {std::min(lo.x, p.pos.x), std::min(lo.y, p.pos.y), c.z};
        hi = {std::max(hi.x, p.pos.x), std::max(hi.y, p.pos.y), c.z};
    }
    // Positions are centres, so the box grows by half the larger of the two sizes to hold the
    // quads.
    lo = lo - Vec3(half, half, 0);
    hi = hi + Vec3(half, half, 0);
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

namespace {

const SheetEntry& EntryFor(DrawContext& ctx, const std::string& name) {
    const SheetEntry* e = SpriteLibrary::Default().Resolve(name) ? ctx.atlas().sheet().Find(name) : nullptr;
    return e ? *e : ctx.atlas().sheet().marker();
}

} // namespace

void ParticleEmitter::Draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    const SheetEntry& e = EntryFor(ctx, sprite);
    SDL_FRect src{0, 0, static_cast<float>(e.rect.w), static_cast<float>(e.rect.h)};
    float z = transform()->position().z;
    for (auto& p : particles_) {
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        Color c = Color::Lerp(startColor, endColor, t);
        float s = startSize + (endSize - startSize) * t;
        Mat4 m = Mat4::TRS({p.pos.x, p.pos.y, z}, {0, 0, 0}, {s, s, 1});
        Color cs[4] = {c, c, c, c};
        ctx.SheetQuad(e, m, {-0.5f, -0.5f, 1, 1}, src, cs, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
}

Bounds Light2D::bounds() const { return {transform()->position(), {range, range, 0}}; }

void Light2D::Draw(DrawContext& ctx) {
    if (range <= 0 || intensity <= 0) return;
    const SheetEntry& e = EntryFor(ctx, sprite);
    SDL_FRect src{0, 0, static_cast<float>(e.rect.w), static_cast<float>(e.rect.h)};
    // Intensity scales the colour but not the alpha, and may push a channel above 1.
    Color c(color.r * intensity, color.g * intensity, color.b * intensity, std::clamp(color.a, 0.0f, 1.0f));
    Color cs[4] = {c, c, c, c};
    Vec3 p = transform()->position();
    Mat4 m = Mat4::TRS(p, {0, 0, 0}, {range * 2, range * 2, 1});
    ctx.SheetQuad(e, m, {-0.5f, -0.5f, 1, 1}, src, cs, SDL_BLENDMODE_ADD);
}

} // namespace eng
