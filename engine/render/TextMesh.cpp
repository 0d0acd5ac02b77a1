/*
 * Formats floats as text and derives the mesh's em size, alignment, colours and outline from its
 * font slot and public fields, for its base class to use.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {

std::string FormatFloat(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Catches negative zero too, which to_chars would print as "-0".
    if (v == 0) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
    std::string s(buf, r.ptr);
    // Plain decimals for ordinary magnitudes, as a score or a timer reads.
    if (s.find('e') != std::string::npos && std::fabs(v) >= 1e-5f && std::fabs(v) < 1e15f) {
        r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        s.assign(buf, r.ptr);
    }
    return s;
}

void TextMesh::SetText(float v) { SetText(FormatFloat(v)); }

float TextMesh::EmSize() const { return static_cast<float>(SlotInfo(font).pixels) / kPixelsPerUnit; }

void TextMesh::FillOptions(LayoutOptions& o) const {
    // The anchors run row by row, three to a row: LowerLeft is 6, so 6 % 3 = 0 gives Left and 6 /
    // 3 = 2 gives Bottom.
    int a = static_cast<int>(anchor);
    o.align = a % 3 == 0 ? TextAlign::Left : a % 3 == 1 ? TextAlign::Center : TextAlign::Right;
    o.valign = a / 3 == 0 ? TextVAlign::Top : a / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
    o.charSpacing = spacing / kPixelsPerUnit;
}

void TextMesh::CornerColors(Color out[4]) const {
    out[0] = out[1] = color;
    out[2] = out[3] = color2;
}

int TextMesh::OutlinePixels(int raster) const {
    // Integer division: 42 pixels give 3, and anything below 28 gives the minimum of 1.
    return SlotInfo(font).outlined ? std::max(1, raster / 14) : 0;
}

} // namespace eng
