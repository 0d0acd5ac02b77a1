#pragma once
#include "engine/core/Math.h"

namespace tc {

// A colour as hue, saturation and brightness, each 0..1 (hue = degrees / 360), with alpha.
struct HSBColor {
    float h = 0, s = 0, b = 0, a = 1;
    HSBColor() = default;
    HSBColor(float h_, float s_, float b_, float a_ = 1) : h(h_), s(s_), b(b_), a(a_) {}

    static HSBColor FromColor(eng::Color c);
    eng::Color ToColor() const;
    // Hue the short way round the circle; t is clamped to 0..1.
    static HSBColor Lerp(HSBColor x, HSBColor y, float t);
    HSBColor WithA(float alpha) const { return {h, s, b, alpha}; }
};

} // namespace tc
