/*
 * Rounding, limits, easing, extremes of point lists and a pixel snap for the layout. Both
 * RoundToInt forms and the float rounding go through the double RoundHalfToEven. SetScreenSize
 * stores the window size in two file-level ints that start at 0; RoundPlacementFour reads them
 * together with Locator::Portrait, so it hands its input back until a size is set.
 */
#include "core/Helpers.h"

#include <climits>
#include <cmath>

#include "core/Locator.h"
#include "engine/core/GameObject.h"

namespace tc::Helpers {
namespace {
int g_screenWidth = 0;
int g_screenHeight = 0;
} // namespace

double RoundHalfToEven(double x) {
    if (!std::isfinite(x)) return x;
    double r = std::floor(x);
    double d = x - r;
    // floor keeps d at 0 or above for negative x too, so one test serves both signs: -2.5 gives r
    // = -3 and d = 0.5, fmod(-3, 2) is -1, so r rises to the even -2.
    if (d > 0.5 || (d == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return r;
}

float RoundHalfToEven(float x) { return static_cast<float>(RoundHalfToEven(static_cast<double>(x))); }

int RoundToInt(double x) {
    if (std::isnan(x)) return 0;
    double r = RoundHalfToEven(x);
    // The limits are tested as doubles before the cast, because casting a value outside the int
    // range is undefined; infinities end here as well.
    if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(r);
}

int RoundToInt(float x) { return RoundToInt(static_cast<double>(x)); }

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float EaseInSine(float start, float end, float t) {
    float c = end - start;
    return c - c * std::cos(t * 1.5707964f) + start;
}

eng::Vec3 EaseInSine(eng::Vec3 start, eng::Vec3 end, float t) {
    return {EaseInSine(start.x, end.x, t), EaseInSine(start.y, end.y, t), EaseInSine(start.z, end.z, t)};
}

float Lowest(const std::vector<eng::Vec3>& points, bool YNotX) {
    float best = 99999;
    for (const auto& p : points) {
        float v = YNotX ? p.y : p.x;
        if (v < best) best = v;
    }
    return best;
}

float Highest(const std::vector<eng::Vec3>& points, bool YNotX) {
    float best = -99999;
    for (const auto& p : points) {
        float v = YNotX ? p.y : p.x;
        if (v > best) best = v;
    }
    return best;
}

std::vector<BlockType> GetStandardBlockTypes() {
    return {BlockType::Stone, BlockType::Wood, BlockType::Boots, BlockType::Key,
            BlockType::Sword, BlockType::Ring, BlockType::Item};
}

void SetScreenSize(int width, int height) {
    g_screenWidth = width;
    g_screenHeight = height;
}
int GetScreenWidth() { return g_screenWidth; }
int GetScreenHeight() { return g_screenHeight; }

eng::Vec3 RoundPlacementFour(eng::Vec3 position) {
    int pixels = Locator::Portrait ? g_screenWidth : g_screenHeight;
    if (pixels <= 0) return position; // no window yet: nothing to snap to
    // Units per pixel: portrait at 400 pixels wide gives 0.3333, so x = 10.1 is 30.3 pixels,
    // rounds to 30 and comes back as 10.
    float unit = (Locator::Portrait ? 133.33334f : 160.0f) / static_cast<float>(pixels);
    position.x = unit * RoundHalfToEven(position.x / unit);
    return position;
}

void CenterOnScreen(eng::GameObject* object, const void*) {
    if (object) object->transform()->SetPosition({0, 0, 0});
}

} // namespace tc::Helpers
