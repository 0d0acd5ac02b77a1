/*
 * Converts between RGB and hue, saturation and brightness, and blends two such colours along the
 * shorter way round the hue circle. Hue is stored as 0 to 1 and worked on in degrees; alpha passes
 * through conversions unchanged.
 */
#include "core/HSBColor.h"

#include <algorithm>
#include <cmath>

#include "core/Helpers.h"

namespace tc {

HSBColor HSBColor::FromColor(eng::Color c) {
    float r = c.r, g = c.g, bl = c.b;
    float max = std::max({r, g, bl});
    // Black has no hue or saturation, and leaving here avoids dividing by a zero max below.
    if (max <= 0) return {0, 0, 0, c.a};
    float min = std::min({r, g, bl});
    float dif = max - min;
    float hue = 0;
    if (max > min) {
        if (g == max)
            hue = (bl - r) / dif * 60.0f + 120.0f;
        else if (bl == max)
            hue = (r - g) / dif * 60.0f + 240.0f;
        else if (bl > g)
            hue = (g - bl) / dif * 60.0f + 360.0f;
        else
            hue = (g - bl) / dif * 60.0f;
        if (hue < 0) hue += 360.0f;
    }
    // Orange (1, 0.5, 0) has max 1 and dif 1, so its hue is 30 degrees, stored as about 0.083,
    // with full saturation and brightness.
    return {hue * (1.0f / 360.0f), dif / max, max, c.a};
}

eng::Color HSBColor::ToColor() const {
    float r = b, g = b, bl = b;
    if (s != 0) {
        float max = b, dif = b * s, min = b - dif;
        float H = h * 360.0f;
        // Each 60-degree sector holds one channel at max and one at min while the third ramps. For
        // h 0.25 with s and b at 1, H is 90 and gives (0.5, 1, 0).
        if (H < 60) {
            r = max; g = H * dif / 60 + min; bl = min;
        } else if (H < 120) {
            r = -(H - 120) * dif / 60 + min; g = max; bl = min;
        } else if (H < 180) {
            r = min; g = max; bl = (H - 120) * dif / 60 + min;
        } else if (H < 240) {
            r = min; g = -(H - 240) * dif / 60 + min; bl = max;
        } else if (H < 300) {
            r = (H - 240) * dif / 60 + min; g = min; bl = max;
        } else if (H <= 360) {
            r = max; g = min; bl = -(H - 360) * dif / 60 + min;
        } else {
            r = g = bl = 0;
        }
    }
    return {Helpers::Clamp01(r), Helpers::Clamp01(g), Helpers::Clamp01(bl), a};
}

HSBColor HSBColor::Lerp(HSBColor x, HSBColor y, float t) {
    t = Helpers::Clamp01(t);
    float hue, sat;
    // Black carries no usable hue or saturation, so both come from the other colour; below, a grey
    // likewise borrows the other's hue.
    if (x.b == 0) {
        hue = y.h; sat = y.s;
    } else if (y.b == 0) {
        hue = x.h; sat = x.s;
    } else {
        sat = x.s + (y.s - x.s) * t;
        if (x.s == 0) {
            hue = y.h;
        } else if (y.s == 0) {
            hue = x.h;
        } else {
            float d = y.h * 360.0f - x.h * 360.0f;
            d = Helpers::Clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
            // Going from 350 to 10 degrees, d is -340, wrapped to 20; from 10 to 350 it is 340,
            // turned into -20. Halfway, these give 360 and 0, both red.
            if (d > 180) d -= 360;
            float angle = x.h * 360.0f + d * t;
            while (angle < 0) angle += 360;
            while (angle > 360) angle -= 360;
            hue = angle / 360.0f;
        }
    }
    return {hue, sat, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

} // namespace tc
