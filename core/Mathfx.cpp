/*
 * Each function turns t into a weight, by a cubic, sine or cosine curve or t itself, and mixes
 * start and end by it.
 */
#include "core/Mathfx.h"

#include <cmath>

#include "core/Helpers.h"

namespace tc::Mathfx {
namespace {
constexpr float kPi = 3.1415927f;
}

float Hermite(float start, float end, float t) {
    // The curve is limited, not t: t = 2 gives 4 * (3 - 4) = -4, which becomes 0 and returns
    // start.
    return start + (end - start) * Helpers::Clamp01(t * t * (3.0f - 2.0f * t));
}
float Sinerp(float start, float end, float t) {
    return start + (end - start) * Helpers::Clamp01(std::sin(t * kPi * 0.5f));
}
float Coserp(float start, float end, float t) {
    return start + (end - start) * Helpers::Clamp01(1.0f - std::cos(t * kPi * 0.5f));
}
float Lerp(float start, float end, float t) { return (1.0f - t) * start + t * end; }

} // namespace tc::Mathfx
