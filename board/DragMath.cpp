/*
 * Works out where a dragged tile goes, how a moved tile wraps and which way a settling line
 * glides, from its arguments alone and with no state kept. Target and MassageDirection take the
 * line's axis as a flag, while WrapMove wraps x and y alike.
 */
#include "board/DragMath.h"

#include <algorithm>
#include <cmath>

namespace tc::drag {

using eng::Vec3;

namespace {

// Eases in: slow near start and faster toward end, so t = 0.5 covers only about 0.29 of the way.
float Coserp(float start, float end, float t) {
    float v = std::clamp(1.0f - std::cos(t * 3.1415927f * 0.5f), 0.0f, 1.0f);
    return start + (end - start) * v;
}

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// Adds whole wrap lengths until the offset is positive, then takes the remainder.
float Wrap(float offset, float length) {
    // fmod keeps the sign of its first argument, so a negative offset is lifted first: -3 with
    // length 80 becomes 7997, then 77. This holds down to -100 lengths, and length must not be 0.
    if (offset <= 0) offset += 100.0f * length;
    return std::fmod(offset, length);
}

} // namespace

bool IsGenerallyHorizontal(Vec3 start, Vec3 finger) {
    return std::fabs(finger.x - start.x) >= std::fabs(finger.y - start.y);
}

// With the start at (0, 0), a finger at (30, 10) and a tolerance of 10, a horizontal drag gives
// (20, 0). A finger further across than along, such as (5, 8), moves the anchor to the other side
// of the start, here to x = -3.
Vec3 Target(Vec3 start, Vec3 p, bool horizontal, float tolerance) {
    float dx = p.x - start.x;
    float dy = p.y - start.y;
    Vec3 anchor = start;
    if (horizontal)
        anchor.x = start.x + (dx >= 0 ? dx - std::fabs(dy) : dx + std::fabs(dy));
    else
        anchor.y = start.y + (dy >= 0 ? dy - std::fabs(dx) : dy + std::fabs(dx));

    float ax = std::fabs(anchor.x - start.x);
    float ay = std::fabs(anchor.y - start.y);
    float bend = 0;
    // The bend is largest with the anchor on the start, about 0.29 of the tolerance, and shrinks
    // to 0 as the anchor gets a full tolerance away.
    if (!(ay > tolerance || ax >= tolerance))
        bend = Coserp(0, tolerance, (tolerance - ax - ay) / (2 * tolerance));

    Vec3 target{anchor.x + Sign(dx) * bend, anchor.y + Sign(dy) * bend, anchor.z};
    // Closer to the start than the bend, the finger's own coordinate is used, so the bend can't
    // carry the tile past the finger.
    if (std::fabs(dx) < bend) target.x = p.x;
    if (std::fabs(dy) < bend) target.y = p.y;

    if (std::fabs(dx) < 3 && std::fabs(dy) < 3) target = p;
    return target;
}

Vec3 WrapMove(const WrapWindow& w, Vec3 q, Vec3 m) {
    float rx = q.x + m.x - w.origin.x;
    float ry = q.y + m.y - w.origin.y;
    return {w.origin.x + Wrap(rx, w.wrapX), w.origin.y + Wrap(ry, w.wrapY), q.z + m.z};
}

Vec3 MassageDirection(const WrapWindow& w, bool horizontal, Vec3 tile, int index, Vec3 target) {
    Vec3 far = w.FarCorner();
    float a = Vec3::Distance(tile, target);
    // Cells 2 to 5 keep this large value, so they normally go straight to the target.
    float b = 99999;
    Vec3 candidate = target;
    if (horizontal) {
        if (index < 2) {
            // With origin 0, wrapX 80, a tile at 5 and a target at 75, straight is 70 but round
            // the edge is 5 + 5 = 10. The candidate is then x = -5, which WrapMove shows at 75.
            b = std::fabs(tile.x - w.origin.x) + std::fabs(target.x - far.x);
            candidate.x = tile.x - b;
        } else if (index > 5) {
            b = std::fabs(tile.x - far.x) + std::fabs(target.x - w.origin.x);
            candidate.x = tile.x + b;
        }
    } else {
        if (index < 2) {
            b = std::fabs(tile.y - w.origin.y) + std::fabs(target.y - far.y);
            candidate.y = tile.y - b;
        } else if (index > 5) {
            b = std::fabs(tile.y - far.y) + std::fabs(target.y - w.origin.y);
            candidate.y = tile.y + b;
        }
    }
    return b < a ? candidate : target;
}

} // namespace tc::drag
