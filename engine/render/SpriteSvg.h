#pragma once
#include <string>

#include "engine/render/SpriteManifest.h"

namespace eng {

// The house style every sprite shares; the manifest's README describes it for artists.
namespace SpriteStyle {
constexpr const char* kOutline = "#1d1626"; // near-black plum, around backings and icons
constexpr float kOutlineWidth = 3.0f;        // sprite pixels
constexpr float kShadowOffset = 2.5f;        // icon drop shadow, straight down
constexpr float kShadowOpacity = 0.45f;
} // namespace SpriteStyle

// One sprite as an SVG fragment, drawn in its own cell of an atlas page: the backing shape with
// a top-to-bottom gradient and outline, then the icon with shadow, outline and fill.
// iconPath is the icon's path data (512 x 512) or empty for none; x, y is the cell's top left
// in page texels; id keeps the gradient names apart.
std::string SpriteSvgFragment(const SpriteDef& def, const std::string& iconPath, float x, float y, float rasterScale,
                              int id);

// Wraps fragments into a page document of the given size in texels.
std::string SvgPage(int width, int height, const std::string& fragments);

std::string SvgColor(Color c);

} // namespace eng
