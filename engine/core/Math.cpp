/*
 * Parses hex colours and implements the matrix arithmetic that places objects. TRS builds a matrix
 * from translation, Euler angles and scale, operator* chains two of them, and the Multiply
 * functions carry points or directions through the result. Inverse gives the way back. Everything
 * here indexes m as column * 4 + row, so a change of layout has to be made in all of these
 * functions together.
 */
#include "engine/core/Math.h"

#include <cstring>

namespace eng {

// Gives -1 for a character that is not a hex digit, which FromHex takes as a malformed colour.
static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color Color::FromHex(const char* hex) {
    // The '#' test also rejects an empty string before hex + 1 is measured.
    if (!hex || hex[0] != '#') return White();
    size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return White();
    // Alpha starts at 1 because six digits fill only three channels. "#ff8000" gives 255/255 = 1,
    // 128/255 = about 0.502 and 0, with alpha left at 1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(hex[1 + i * 2]), lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return White();
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

// Rotation order z, then x, then y, as scene tools commonly apply Euler angles.
Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) {
    float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
    float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
    float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
    // R = Ry * Rx * Rz
    float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz, r02 = sy * cx;
    float r10 = cx * sz, r11 = cx * cz, r12 = -sx;
    float r20 = -sy * cz + cy * sx * sz, r21 = sy * sz + cy * sx * cz, r22 = cy * cx;
    Mat4 r;
    // Each scale factor multiplies a whole column, so a point is scaled first, then rotated, then
    // moved by the last column. With e = (0, 0, 90) and s = (2, 1, 1) the first column is about
    // (0, 2, 0), so the point (1, 0, 0) lands at t + (0, 2, 0).
    r.m[0] = r00 * s.x; r.m[1] = r10 * s.x; r.m[2] = r20 * s.x; r.m[3] = 0;
    r.m[4] = r01 * s.y; r.m[5] = r11 * s.y; r.m[6] = r21 * s.y; r.m[7] = 0;
    r.m[8] = r02 * s.z; r.m[9] = r12 * s.z; r.m[10] = r22 * s.z; r.m[11] = 0;
    r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z; r.m[15] = 1;
    return r;
}

// The right operand acts first: (a * b) applied to a point equals a applied to the result of b. A
// parent matrix therefore goes on the left of a local one.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

// Treats the point as having w = 1, so the translation in m[12] to m[14] is added. The bottom row
// is ignored and nothing is divided by w, which suits matrices made by TRS and their products.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// For directions and offsets: rotation and scale apply, translation does not. The result is not
// normalised.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::Inverse() const {
    // General 4x4 inverse (cofactor expansion).
    const float* a = m;
    float inv[16];
    // inv collects the signed cofactors already transposed, so dividing by the determinant is all
    // that remains. The terms depend on each other's exact signs and indices.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first row, reusing cofactors computed above. A uniform scale of 2 has
    // inv[0] = 4 and det = 2 * 4 = 8, so r.m[0] becomes 0.5.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix with no inverse, such as one with a zero scale on some axis, yields the identity,
    // since that is what a default Mat4 holds.
    if (det == 0) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

} // namespace eng
