#include <gtest/gtest.h>

#include <cmath>

#include "board/DragMath.h"

using namespace tc;
using eng::Vec3;

namespace {

constexpr float kTol = 8;

struct TargetCase {
    const char* what;
    Vec3 finger; // relative to the start tile
    Vec3 target; // relative to the start tile
};

} // namespace

TEST(DragMath, DirectionTieIsHorizontal) {
    Vec3 s{10, 20, -1};
    EXPECT_TRUE(drag::IsGenerallyHorizontal(s, s + Vec3{5, 5, 0}));
    EXPECT_TRUE(drag::IsGenerallyHorizontal(s, s + Vec3{-5, 5, 0}));
    EXPECT_FALSE(drag::IsGenerallyHorizontal(s, s + Vec3{5, -5.01f, 0}));
    EXPECT_TRUE(drag::IsGenerallyHorizontal(s, s));
}

TEST(DragMath, TargetFollowsAnchorBendAndRawZone) {
    const float b8 = 8 * (1 - std::cos(3.1415927f / 4)); // the bend at the very start, about 2.34
    const TargetCase cases[] = {
        {"raw zone takes the finger, z included", {2.9f, -2.9f, 5}, {2.9f, -2.9f, 5}},
        {"past the lead-in the row runs alone", {20, 5, 0}, {15, 0, 0}},
        {"leftward past the lead-in", {-20, 5, 0}, {-15, 0, 0}},
        {"vertical past the lead-in", {4, -30, 0}, {0, -26, 0}},
        {"exactly at tolerance along the line: no bend", {8, 0, 0}, {8, 0, 0}},
        // 3 along, 3 across: anchor 0, bend 8*(1-cos(pi/4)) about 2.34 on both axes, but the
        // finger's own 3 units are more than the bend, so the bend is kept
        {"lead-in bends toward the finger", {3, 3, 0}, {b8, b8, 0}},
    };
    Vec3 s{10, 20, -1};
    for (const TargetCase& c : cases) {
        Vec3 p = s + c.finger;
        Vec3 t = drag::Target(s, p, drag::IsGenerallyHorizontal(s, p), kTol) - s;
        EXPECT_NEAR(t.x, c.target.x, 1e-4) << c.what;
        EXPECT_NEAR(t.y, c.target.y, 1e-4) << c.what;
        EXPECT_NEAR(t.z, c.target.z, 1e-4) << c.what;
    }
}

TEST(DragMath, BendNeverExceedsFingerOffsetOnAnAxis) {
    Vec3 s{0, 0, -1};
    // 6 along, 0.5 across: the bend (about 0.3) is below 0.5, kept; at 0.1 across the finger's y wins
    Vec3 t = drag::Target(s, {6, 0.1f, 0}, true, kTol);
    EXPECT_FLOAT_EQ(t.y, 0.1f);
    float expectBend = 8 * (1 - std::cos(3.1415927f * 0.5f * (8 - 5.9f) / 16));
    EXPECT_NEAR(t.x, 5.9f + expectBend, 1e-4);
}

TEST(DragMath, WrapBringsTileInAtTheOtherEnd) {
    drag::WrapWindow w{{-8.7f, -8.7f, 0}, 7 * 17.4f, 8 * 17.4f};
    Vec3 q{6 * 17.4f, 0, -1}; // the rightmost cell of a row
    Vec3 moved = drag::WrapMove(w, q, {17.4f, 0, 0});
    EXPECT_NEAR(moved.x, 0, 1e-3);
    EXPECT_FLOAT_EQ(moved.z, -1);
    Vec3 back = drag::WrapMove(w, moved, {-17.4f, 0, 0});
    EXPECT_NEAR(back.x, 6 * 17.4f, 1e-3);
    // a whole wrap length (and many of them) comes back to the start
    EXPECT_NEAR(drag::WrapMove(w, q, {w.wrapX, 0, 0}).x, q.x, 1e-3);
    EXPECT_NEAR(drag::WrapMove(w, q, {0, -3 * w.wrapY, 0}).y, q.y, 1e-3);
    // z moves but never wraps
    EXPECT_FLOAT_EQ(drag::WrapMove(w, q, {0, 0, -500}).z, -501);
}

TEST(DragMath, SeekTakesTheWrappedWayWhenShorter) {
    drag::WrapWindow w{{-8.7f, -8.7f, 0}, 7 * 17.4f, 8 * 17.4f};
    // start tile in column 0 whose matching cell is column 6: left past the edge
    Vec3 tile{1, 0, -1};
    Vec3 target{6 * 17.4f, 0, -1};
    Vec3 r = drag::MassageDirection(w, true, tile, 0, target);
    EXPECT_NEAR(r.x, 1 - (9.7f + 8.7f), 1e-3);
    // the same start tile going to column 1 goes straight
    EXPECT_EQ(drag::MassageDirection(w, true, tile, 0, {17.4f, 0, -1}), (Vec3{17.4f, 0, -1}));
    // columns 2 to 5 never take the wrapped way
    EXPECT_EQ(drag::MassageDirection(w, true, {40, 0, -1}, 2, target), target);
    // a column from row 7 to row 0 goes up past the top
    Vec3 up = drag::MassageDirection(w, false, {0, 7 * 17.4f, -1}, 7, {0, 0, -1});
    EXPECT_GT(up.y, w.FarCorner().y);
}

// The wrapped candidate keeps the target's cross coordinate, so the landing is exact.
TEST(DragMath, WrappedSeekLandsOnTheTargetRow) {
    drag::WrapWindow w{{-8.7f, -8.7f, 0}, 7 * 17.4f, 8 * 17.4f};
    Vec3 r = drag::MassageDirection(w, true, {1, 0.8f, -1}, 0, {6 * 17.4f, 0, -1});
    EXPECT_FLOAT_EQ(r.y, 0);
}
