#pragma once
#include "engine/core/Math.h"

namespace eng::shapes {

// Overlap tests shared by the collider kinds; touching edges count as overlapping.
bool BoxBox(Vec2 ca, Vec2 ha, Vec2 cb, Vec2 hb);
bool BoxCircle(Vec2 cb, Vec2 hb, Vec2 cc, float r);
bool CircleCircle(Vec2 ca, float ra, Vec2 cb, float rb);

} // namespace eng::shapes
