/*
 * Turns linear progress into eased progress through closed formulas, with no state kept between
 * calls for a running animation. Evaluate pins the ends and picks the formula, sharing helpers for
 * the power and bounce families. The name lookups use one table indexed by the enum's value.
 * PunchProfile stands apart: it returns to 0 and suits an offset, not a move from one value to
 * another.
 */
#include "engine/core/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

// Four parabolas of the same steepness, one per bounce. Each later branch shifts t to the middle
// of its arc and adds the arc's lowest value: at t = 1.5 / 2.75 the second gives 0.75, and at its
// edges it meets its neighbours at 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float In(float t, int power) { return std::pow(t, static_cast<float>(power)); }
// In turned round in both time and value: Out(0.25, 2) is 1 - 0.75 squared, or 0.4375.
float Out(float t, int power) { return 1 - std::pow(1 - t, static_cast<float>(power)); }
// The factor 2^(power - 1) brings the first half to 0.5 at the middle, where the second takes
// over. With power 2, 0.25 gives 0.125 and 0.75 gives 0.875.
float InOut(float t, int power) {
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(power)) / 2;
}

// The order must match Ease, as both lookups cast between position and enum value. A new curve
// needs its entry at the same place in both.
constexpr std::array<std::string_view, 31> kNames = {
    "linear",
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "easeInBack", "easeOutBack", "easeInOutBack",
    "easeInElastic", "easeOutElastic", "easeInOutElastic",
    "easeInBounce", "easeOutBounce", "easeInOutBounce",
};
} // namespace

float Evaluate(Ease ease, float t) {
    // Pins the ends exactly, which some formulas miss: InExpo at 0 would give 2^-10, about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return In(t, 2);
    case Ease::OutQuad: return Out(t, 2);
    case Ease::InOutQuad: return InOut(t, 2);
    case Ease::InCubic: return In(t, 3);
    case Ease::OutCubic: return Out(t, 3);
    case Ease::InOutCubic: return InOut(t, 3);
    case Ease::InQuart: return In(t, 4);
    case Ease::OutQuart: return Out(t, 4);
    case Ease::InOutQuart: return InOut(t, 4);
    case Ease::InQuint: return In(t, 5);
    case Ease::OutQuint: return Out(t, 5);
    case Ease::InOutQuint: return InOut(t, 5);
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    // The squared term wins early on and pulls the curve below 0: t = 0.5 gives about -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c = kBack * 1.525f;
        return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic:
        // The sine repeats every 0.3 of t while its size doubles every 0.1, so the swings grow
        // towards the end.
        return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
        constexpr float c = 2 * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half runs a full bounce at double speed and half height: 0.25 gives (1 -
    // OutBounce(0.5)) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached by a value cast from outside the enum, which then eases linearly; EaseName falls
    // back the same way.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    auto i = static_cast<size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("linear");
}

float PunchProfile(float t) {
    if (t <= 0 || t >= 1) return 0;
    // A spring decaying by 2^-10t with a 0.3 period; scaled so that its first swing peaks at 1.
    constexpr float kPeriod = 0.3f;
    auto raw = [](float x) { return std::pow(2.0f, -10 * x) * std::sin(x * 2 * kPi / kPeriod); };
    // Found by sampling x up to just under 0.1, which covers the first crest near 0.06. Being
    // static, the search runs once, on the first call.
    static const float peak = [&] {
        float best = 0;
        for (int i = 1; i < 2000; ++i) best = std::max(best, raw(static_cast<float>(i) / 20000.0f));
        return best;
    }();
    return raw(t) / peak;
}

} // namespace eng
