#pragma once
#include "engine/core/Math.h"

namespace eng {

// Sprite art is authored in pixels; this many pixels make one world unit. At the default
// 1024x768 landscape window (160 units high) one sprite pixel is one screen pixel.
constexpr float kPixelsPerUnit = 4.8f;

// Sprites are rasterised this many times denser than their pixel size so that full-screen
// and tall phone layouts stay sharp.
constexpr float kRasterScale = 2.0f;

// An axis-aligned box in world space, as renderer bounds are read by bars and sliders.
struct Bounds {
    Vec3 center;
    Vec3 extents;
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
};

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace eng
