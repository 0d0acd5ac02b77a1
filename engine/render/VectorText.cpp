/*
 * Translates the vector text's public settings into layout options and the colours of its four
 * corners.
 */
#include "engine/render/VectorText.h"

namespace eng {

void VectorText::FillOptions(LayoutOptions& o) const {
    o.align = alignment;
    o.valign = verticalAlignment;
    // Hundredths of an em to world units: 5 at size 8 gives 0.4.
    o.charSpacing = characterSpacing * 0.01f * fontSize;
    o.lineSpacing = lineSpacing;
    o.boxWidth = rectSize.x;
    o.boxHeight = rectSize.y;
    o.wrapWidth = enableWordWrapping ? rectSize.x : 0;
}

void VectorText::CornerColors(Color out[4]) const {
    auto mul = [&](Color g) { return Color(color.r * g.r, color.g * g.g, color.b * g.b, color.a * g.a); };
    if (!enableVertexGradient) {
        out[0] = out[1] = out[2] = out[3] = color;
        return;
    }
    // Corners go clockwise from the top left, so bottomRight comes before bottomLeft.
    out[0] = mul(topLeft);
    out[1] = mul(topRight);
    out[2] = mul(bottomRight);
    out[3] = mul(bottomLeft);
}

} // namespace eng
