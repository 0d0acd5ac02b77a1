#pragma once
#include <vector>

#include "core/Types.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace tc::Helpers {

inline constexpr float PixelSize = 0.0020833333f; // one 480th

// ---- rounding and limits
// Nearest integer, halves to the even neighbour (93.5 -> 94, 92.5 -> 92).
double RoundHalfToEven(double x);
float RoundHalfToEven(float x);
// As above, as an int; values beyond the int range give its nearest end.
int RoundToInt(float x);
int RoundToInt(double x);
// min is tested first, so a min above max gives min.
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

// ---- easing and points
// Sine ease-in; t is not clamped.
float EaseInSine(float start, float end, float t);
eng::Vec3 EaseInSine(eng::Vec3 start, eng::Vec3 end, float t);
// The least (greatest) y when YNotX, else x; 99999 (-99999) for no points.
float Lowest(const std::vector<eng::Vec3>& points, bool YNotX);
float Highest(const std::vector<eng::Vec3>& points, bool YNotX);
// Stone, Wood, Boots, Key, Sword, Ring, Item: no Wild, Null or Other.
std::vector<BlockType> GetStandardBlockTypes();

// ---- screen
// The window's size in pixels; the window layer keeps it current.
void SetScreenSize(int width, int height);
int GetScreenWidth();
int GetScreenHeight();
// x snapped to the pixel grid of the layout: 133.33334 / width units in portrait, 160 / height in
// landscape; y and z unchanged.
eng::Vec3 RoundPlacementFour(eng::Vec3 position);
// Moves the object to the world origin; the camera plays no part.
void CenterOnScreen(eng::GameObject* object, const void* camera = nullptr);

} // namespace tc::Helpers
