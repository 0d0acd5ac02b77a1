/*
 * Builds the SVG text for sprites as plain string concatenation, with no state kept between calls.
 * SpriteSvgFragment writes one sprite as a group: gradient definitions first, then the glow, the
 * backing or art along the outline from ShapePath, the light rim, and last the icon. SVG paints in
 * document order, so the order of the appends is the order of the layers. SvgPage then wraps the
 * joined fragments into one document, in which gradient names are shared by the whole page.
 */
#include "engine/render/SpriteSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>


namespace eng {
namespace {

std::string F(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// The closing Z draws the last edge, so callers list each corner once and don't repeat the first.
std::string Poly(std::initializer_list<std::pair<float, float>> pts) {
    std::string d = "M";
    bool first = true;
    for (auto& [x, y] : pts) {
        d += (first ? "" : " L") + F(x) + " " + F(y);
        first = false;
    }
    return d + " Z";
}

std::string RoundRect(float x0, float y0, float x1, float y1, float r) {
    // A radius over half a side would make neighbouring corner arcs overlap. A 10 x 40 box asked
    // for radius 8 gets 5, which leaves its short edges no straight part.
    r = std::min({r, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f});
    return "M" + F(x0 + r) + " " + F(y0) + " H" + F(x1 - r) + " A" + F(r) + " " + F(r) + " 0 0 1 " + F(x1) + " " +
           F(y0 + r) + " V" + F(y1 - r) + " A" + F(r) + " " + F(r) + " 0 0 1 " + F(x1 - r) + " " + F(y1) + " H" +
           F(x0 + r) + " A" + F(r) + " " + F(r) + " 0 0 1 " + F(x0) + " " + F(y1 - r) + " V" + F(y0 + r) + " A" +
           F(r) + " " + F(r) + " 0 0 1 " + F(x0 + r) + " " + F(y0) + " Z";
}

// Two half arcs, left to right along the bottom and back along the top, because SVG draws nothing
// for an arc that ends where it starts.
std::string Ellipse(float cx, float cy, float rx, float ry) {
    return "M" + F(cx - rx) + " " + F(cy) + " A" + F(rx) + " " + F(ry) + " 0 1 0 " + F(cx + rx) + " " + F(cy) + " A" +
           F(rx) + " " + F(ry) + " 0 1 0 " + F(cx - rx) + " " + F(cy) + " Z";
}

// Puts n points evenly around an ellipse, starting at startDeg. With inner above 0 every odd point
// is pulled in to that share of the radius, so a star needs an even n: 16 points give 8 tips. As y
// grows downward, -90 puts the first tip at the top.
std::string Radial(int n, float cx, float cy, float rx, float ry, float inner, float startDeg) {
    std::string d;
    for (int i = 0; i < n; ++i) {
        float r = (inner > 0 && i % 2) ? inner : 1.0f;
        float a = (startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * 3.14159265f / 180.0f;
        d += (i ? " L" : "M") + F(cx + std::cos(a) * rx * r) + " " + F(cy + std::sin(a) * ry * r);
    }
    return d + " Z";
}

// Small sprites get a thinner outline so the icon still reads.
float OutlineWidth(float w, float h) { return std::clamp(std::min(w, h) / 28.0f, 1.25f, SpriteStyle::kOutlineWidth); }

// The backing's outline in sprite pixels, inset so the stroke stays inside the cell.
std::string ShapePath(SpriteShape s, float w, float h) {
    // A stroke is centred on its path, so half its width falls outside; one more pixel is kept
    // free for the soft edge. An 84 x 84 sprite has a 3 pixel outline and so an inset of 2.5.
    const float m = OutlineWidth(w, h) * 0.5f + 1.0f;
    const float x0 = m, y0 = m, x1 = w - m, y1 = h - m, cx = w * 0.5f, cy = h * 0.5f;
    const float mn = std::min(w, h);
    switch (s) {
    // Rect alone ignores the inset and fills the cell to its edges.
    case SpriteShape::Rect: return Poly({{0, 0}, {w, 0}, {w, h}, {0, h}});
    case SpriteShape::Frame: return Poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    case SpriteShape::Tile: return RoundRect(x0, y0, x1, y1, mn * 0.2f);
    // The cap takes over at a shorter side of 50 (50 * 0.18 = 9), so big panels keep the same
    // corners whatever their size.
    case SpriteShape::Panel: return RoundRect(x0, y0, x1, y1, std::min(mn * 0.18f, 9.0f));
    case SpriteShape::Disc: return Ellipse(cx, cy, cx - m, cy - m);
    case SpriteShape::Banner: {
        // Both ends are notched inward by this depth, so the inset box must be wider than 0.7 of
        // its height or the notches meet.
        float n = (y1 - y0) * 0.35f;
        return Poly({{x0, y0}, {x1, y0}, {x1 - n, cy}, {x1, y1}, {x0, y1}, {x0 + n, cy}});
    }
    case SpriteShape::Diamond: return Poly({{cx, y0}, {x1, cy}, {cx, y1}, {x0, cy}});
    case SpriteShape::Hex: return Radial(6, cx, cy, cx - m, cy - m, 0, 0);
    case SpriteShape::Octagon: {
        // Cutting 0.29 off each end makes a square's eight sides nearly equal: of 100, 42 stay
        // straight and each diagonal is about 41 long.
        float c = (x1 - x0) * 0.29f, d = (y1 - y0) * 0.29f;
        return Poly({{x0 + c, y0}, {x1 - c, y0}, {x1, y0 + d}, {x1, y1 - d}, {x1 - c, y1}, {x0 + c, y1}, {x0, y1 - d},
                     {x0, y0 + d}});
    }
    case SpriteShape::Shield:
        return "M" + F(x0) + " " + F(y0) + " H" + F(x1) + " V" + F(h * 0.45f) + " Q" + F(x1) + " " + F(h * 0.82f) + " " +
               F(cx) + " " + F(y1) + " Q" + F(x0) + " " + F(h * 0.82f) + " " + F(x0) + " " + F(h * 0.45f) + " Z";
    case SpriteShape::Triangle: return Poly({{cx, y0}, {x1, y1}, {x0, y1}});
    case SpriteShape::Star: return Radial(16, cx, cy, cx - m, cy - m, 0.74f, -90);
    case SpriteShape::Arch: {
        float r = cx - m;
        return "M" + F(x0) + " " + F(y1) + " V" + F(y0 + r) + " A" + F(r) + " " + F(r) + " 0 0 1 " + F(x1) + " " +
               F(y0 + r) + " V" + F(y1) + " Z";
    }
    // An empty path tells SpriteSvgFragment there is no backing, which also turns off the outline,
    // the rim and the light over art.
    case SpriteShape::Plain:
    case SpriteShape::Glow: return "";
    }
    return "";
}

// Where the icon's centre sits: lower in shapes whose visual middle is low.
float IconCentreY(SpriteShape s, float h) {
    switch (s) {
    case SpriteShape::Triangle: return h * 0.62f;
    case SpriteShape::Shield: return h * 0.44f;
    case SpriteShape::Arch: return h * 0.55f;
    default: return h * 0.5f;
    }
}

// The share of the shorter side the icon may fill, given the shape's room.
float ShapeRoom(SpriteShape s) {
    switch (s) {
    case SpriteShape::Triangle: return 0.62f;
    case SpriteShape::Diamond: return 0.78f;
    case SpriteShape::Star: return 0.85f;
    default: return 1.0f;
    }
}

} // namespace

std::string SvgColor(Color c) {
    // Clamping keeps each channel at two hex digits; 0.5 becomes 128, written 80. Alpha is not
    // written, so a caller that needs it adds an opacity attribute.
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", b(c.r), b(c.g), b(c.b));
    return buf;
}

std::string SpriteSvgFragment(const SpriteDef& def, const std::string& iconPath, float x, float y, float rasterScale,
                              int id) {
    const float w = static_cast<float>(def.width), h = static_cast<float>(def.height);
    const float line = OutlineWidth(w, h);
    // The names must differ between all fragments of a page, or a sprite would pick up another's
    // colours. Id 7 gives g7 and i7 here, and rg7 and lg7 for the glow and the art's light.
    const std::string gid = "g" + std::to_string(id), iid = "i" + std::to_string(id);
    // The scale applies before the move, so everything inside the group is in sprite pixels while
    // x and y stay in page texels. With x = 100 and a scale of 2, pixel 10 lands on texel 120.
    std::string out = "<g transform=\"translate(" + F(x) + " " + F(y) + ") scale(" + F(rasterScale) + ")\">";
    // A plain rectangle's box is the whole cell, which the rasteriser measures wrongly; it gets its
    // gradient in the cell's own units.
    const std::string backSpan = def.shape == SpriteShape::Rect
                                     ? "gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" + F(h) + "\""
                                     : "x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"";
    out += "<defs><linearGradient id=\"" + gid + "\" " + backSpan + "><stop offset=\"0\" stop-color=\"" +
           SvgColor(def.back) + "\"/><stop offset=\"1\" stop-color=\"" + SvgColor(def.back2) + "\"/></linearGradient>";
    Color inkLow(def.ink.r * 0.8f, def.ink.g * 0.8f, def.ink.b * 0.8f);
    out += "<linearGradient id=\"" + iid + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
           SvgColor(def.ink) + "\"/><stop offset=\"1\" stop-color=\"" + SvgColor(inkLow) + "\"/></linearGradient>";
    if (def.shape == SpriteShape::Glow) {
        // The radius is half the shorter side, so the glow stays round and fades out before the
        // edge: a 64 x 32 cell gets radius 16.
        out += "<radialGradient id=\"r" + gid + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + F(w * 0.5f) + "\" cy=\"" +
               F(h * 0.5f) + "\" r=\"" + F(std::min(w, h) * 0.5f) + "\"><stop offset=\"0\" stop-color=\"" +
               SvgColor(def.back) + "\" stop-opacity=\"1\"/><stop offset=\"0.35\" stop-color=\"" + SvgColor(def.back) +
               "\" stop-opacity=\"0.55\"/><stop offset=\"1\" stop-color=\"" + SvgColor(def.back) +
               "\" stop-opacity=\"0\"/></radialGradient>";
    }
    out += "</defs>";

    if (def.shape == SpriteShape::Glow) {
        out += "<rect x=\"0\" y=\"0\" width=\"" + F(w) + "\" height=\"" + F(h) + "\" fill=\"url(#r" + gid + ")\"/>";
    }
    std::string shape = ShapePath(def.shape, w, h);
    // Both art sizes are divisors below; if either is not positive the sprite falls back to its
    // gradient backing.
    if (!def.art.empty() && def.artWidth > 0 && def.artHeight > 0) {
        // The art takes the backing's place inside the outline, lit from above. (The rasteriser reads
        // bare gradient ends as pixels, not as shares of the box: they must be percentages.)
        const float m = line * 0.5f + 1.0f;
        // Each axis is scaled on its own, so art of other proportions is stretched to the inset
        // box. For an 84 pixel side and art 158 wide the scale is (84 - 5) / 158 = 0.5. The markup
        // goes in unchanged and has to be well formed.
        out += "<g transform=\"translate(" + F(m) + " " + F(m) + ") scale(" + F((w - 2 * m) / def.artWidth) + " " +
               F((h - 2 * m) / def.artHeight) + ")\">" + def.art + "</g>";
        if (!shape.empty()) {
            out += "<defs><linearGradient id=\"l" + gid +
                   "\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0\" stop-color=\"#ffffff\" "
                   "stop-opacity=\"0.24\"/><stop offset=\"0.45\" stop-color=\"#ffffff\" stop-opacity=\"0\"/><stop "
                   "offset=\"1\" stop-color=\"" +
                   std::string(SpriteStyle::kOutline) + "\" stop-opacity=\"0.3\"/></linearGradient></defs>";
            out += "<path d=\"" + shape + "\" fill=\"url(#l" + gid + ")\"/>";
            if (def.outline)
                out += "<path d=\"" + shape + "\" fill=\"none\" stroke=\"" + SpriteStyle::kOutline + "\" stroke-width=\"" +
                       F(line) + "\" stroke-linejoin=\"round\"/>";
        }
    } else if (!shape.empty()) {
        // The alpha of back covers the whole gradient; that of back2 is not used.
        std::string opacity = def.back.a < 1 ? " fill-opacity=\"" + F(def.back.a) + "\"" : "";
        out += "<path d=\"" + shape + "\" fill=\"url(#" + gid + ")\"" + opacity;
        if (def.outline)
            out += std::string(" stroke=\"") + SpriteStyle::kOutline + "\" stroke-width=\"" + F(line) +
                   "\" stroke-linejoin=\"round\"";
        out += "/>";
    }
    // Planes without an outline are stretched over whole areas, where a rim would show as a frame.
    if (!shape.empty() && def.outline) {
        // A thin light rim just inside the outline gives the backing its raised edge.
        float sx = (w - 2 * line - 2) / w, sy = (h - 2 * line - 2) / h;
        // The path is shrunk about the cell's centre, and its stroke with it, so the width is
        // divided by the smaller scale to come out at 1.5 pixels or more. At 84 x 84 the scale is
        // 76 / 84, the written width 1.66 and the shift 4 pixels.
        out += "<path d=\"" + shape + "\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.28\" stroke-width=\"" +
               F(1.5f / std::min(sx, sy)) + "\" transform=\"translate(" + F(w * (1 - sx) * 0.5f) + " " +
               F(h * (1 - sy) * 0.5f) + ") scale(" + F(sx) + " " + F(sy) + ")\"/>";
    }

    if (!iconPath.empty()) {
        // The shape's room multiplies the sprite's own icon size: a 100 x 120 triangle with
        // iconSize 0.5 gets an icon 31 pixels wide. The size must be above zero, since the stroke
        // width below is divided by the scale.
        float side = std::min(w, h) * def.iconSize * ShapeRoom(def.shape);
        float k = side / 512.0f;
        float cx = w * 0.5f, cy = IconCentreY(def.shape, h);
        auto place = [&](float dy) {
            std::string t = "translate(" + F(cx) + " " + F(cy + dy) + ")";
            if (def.iconRotate != 0) t += " rotate(" + F(def.iconRotate) + ")";
            // Transforms apply from right to left: the 512 box is centred on the origin, scaled
            // and perhaps mirrored, then turned, then moved into place. Mirroring before turning
            // keeps the direction of iconRotate the same for flipped icons.
            t += " scale(" + F(def.iconFlip ? -k : k) + " " + F(k) + ") translate(-256 -256)";
            return t;
        };
        // The width is in icon units, as the transform scales the stroke too. With a 3 pixel line
        // and k = 0.25 it is 24 units, or 6 pixels, of which 3 show outside the icon.
        float stroke = line * 2 / k; // twice: half of it hides under the fill
        std::string d = "d=\"" + iconPath + "\"";
        // The shadow is stroked like the outline so that it has the same silhouette. Its offset
        // shrinks with the line: a line of 1.5 drops it by 1.25 pixels instead of 2.5.
        out += "<path " + d + " transform=\"" + place(SpriteStyle::kShadowOffset * line / SpriteStyle::kOutlineWidth) + "\" fill=\"" + SpriteStyle::kOutline +
               "\" fill-opacity=\"" + F(SpriteStyle::kShadowOpacity) + "\" stroke=\"" + SpriteStyle::kOutline +
               "\" stroke-opacity=\"" + F(SpriteStyle::kShadowOpacity) + "\" stroke-width=\"" + F(stroke) +
               "\" stroke-linejoin=\"round\"/>";
        if (def.outline)
            out += "<path " + d + " transform=\"" + place(0) + "\" fill=\"" + SpriteStyle::kOutline + "\" stroke=\"" +
                   SpriteStyle::kOutline + "\" stroke-width=\"" + F(stroke) + "\" stroke-linejoin=\"round\"/>";
        // Painted last, to cover the inner half of the outline's stroke.
        out += "<path " + d + " transform=\"" + place(0) + "\" fill=\"url(#" + iid + ")\"/>";
    }
    out += "</g>";
    return out;
}

// The viewBox equals the size, so one unit is one texel and fragment positions need no conversion.
std::string SvgPage(int width, int height, const std::string& fragments) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\">" +
           fragments + "</svg>";
}

} // namespace eng
