#pragma once

namespace tc::Mathfx {

// Each blends start to end by t; all but Lerp limit the blend factor to 0..1.
float Hermite(float start, float end, float t);
float Sinerp(float start, float end, float t);
float Coserp(float start, float end, float t);
float Lerp(float start, float end, float t); // t not clamped: extrapolates

} // namespace tc::Mathfx
