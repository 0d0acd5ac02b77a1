/*
 * Animates one letter that rises, sways and fades, then destroys itself. Start fixes a random seed
 * and the starting position; each Update then derives the alpha and the sideways shift from the
 * time lived, and only the height builds up from frame to frame. The sway comes from gradient
 * noise computed here, which keeps it smooth.
 */
#include "town/Zee.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/TextMesh.h"

namespace tc {
namespace {

// A gradient at each lattice point, from a hash of its coordinates.
eng::Vec2 Gradient(int ix, int iy) {
    // Unsigned arithmetic lets the products wrap, which signed overflow would not allow, and takes
    // negative coordinates too.
    uint32_t h = static_cast<uint32_t>(ix) * 374761393u + static_cast<uint32_t>(iy) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits become an angle within one full turn: 0x4000 gives 0.25, a quarter turn.
    const float a = static_cast<float>(h & 0xffff) / 65536.0f * 6.2831853f;
    return {std::cos(a), std::sin(a)};
}

// Runs from 0 to 1 with no slope at either end, so neighbouring noise cells join without a kink;
// 0.5 gives 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

} // namespace

float Zee::Noise(float x, float y) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto dot = [&](int ix, int iy) {
        eng::Vec2 g = Gradient(ix, iy);
        return g.x * (x - static_cast<float>(ix)) + g.y * (y - static_cast<float>(iy));
    };
    const float u = Fade(fx), v = Fade(fy);
    const float a = dot(x0, y0) + (dot(x0 + 1, y0) - dot(x0, y0)) * u;
    const float b = dot(x0, y0 + 1) + (dot(x0 + 1, y0 + 1) - dot(x0, y0 + 1)) * u;
    const float n = a + (b - a) * v; // about -0.7 .. 0.7
    // Maps -0.7 to 0.7 onto about 0.005 to 0.995; the clamp catches any excess.
    return std::clamp(n * 0.7071f + 0.5f, 0.0f, 1.0f);
}

// With a life of 3, alpha is 0.5 at 0.5 s, 1 from 1 s to 2 s, 0.5 at 2.5 s and 0 at 3 s. A life of
// 2 or less has no fade-out, which also keeps the divisor above 0.
float Zee::AlphaAt(float t, float life) {
    if (t <= 1.5f) return std::min(t, 1.0f);
    if (t < 2 || life <= 2) return 1; // between the two rules it stays whole
    return std::max(0.0f, 1 - (t - 2) / (life - 2));
}

void Zee::Start() {
    perlinSeed = eng::Random::Range(0.0f, 50.0f);
    StartPosition = transform()->position();
    if (!zeeText) zeeText = gameObject()->GetComponent<eng::TextMesh>();
}

void Zee::Update() {
    const float dt = world().time.deltaTime;
    aliveTime += dt;
    currentAlpha = AlphaAt(aliveTime, lifeTime);
    if (eng::TextMesh* t = zeeText.get()) t->SetColors({1, 1, 1, currentAlpha}, {0.85f, 0.9f, 1, currentAlpha});
    const eng::Vec3 p = transform()->position();
    // The shift of 0 to 2 is added to the starting x, so it never accumulates.
    xMod = 2 * Noise(perlinSeed + aliveTime, perlinSeed + aliveTime);
    transform()->SetPosition({StartPosition.x + xMod, p.y + 4 * dt, p.z});
    if (aliveTime > lifeTime) world().Destroy(gameObject());
}

eng::Template Zee::MakeTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("Zee");
        auto* text = go->AddComponent<eng::TextMesh>();
        text->font = eng::FontSlot::FourteenBorderCollected;
        text->SetText("z");
        // Transparent from the start, so the letter does not flash before its first Update.
        text->SetColors({1, 1, 1, 0}, {0.85f, 0.9f, 1, 0});
        go->AddComponent<Zee>()->zeeText = text;
        return go;
    };
}

} // namespace tc
