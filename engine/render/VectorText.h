#pragma once
#include <string>

#include "engine/render/Fonts.h"
#include "engine/render/TextDrawable.h"

namespace eng {

// The vector text: a font asset by name at a size in world units, a colour with an optional
// four-corner gradient (per character, multiplied into the colour), character spacing in
// hundredths of an em, alignment inside a text rectangle that wraps long lines, and a count
// of visible characters for typing effects.
class VectorText : public TextDrawable {
public:
    std::string fontAsset = "Rightsize";
    float fontSize = 8;       // world units
    Color color{1, 1, 1, 1};
    bool enableVertexGradient = false;
    Color topLeft{1, 1, 1, 1}, topRight{1, 1, 1, 1}, bottomLeft{1, 1, 1, 1}, bottomRight{1, 1, 1, 1};
    float characterSpacing = 0; // hundredths of an em
    float lineSpacing = 1;
    TextAlign alignment = TextAlign::Center;
    TextVAlign verticalAlignment = TextVAlign::Middle;
    int maxVisibleCharacters = -1; // -1: all
    Vec2 rectSize{0, 0};           // world units; 0 wide: no wrapping
    bool enableWordWrapping = true;

    void SetText(const std::string& s) override { text_ = s; }
    void SetVerticalGradient(Color top, Color bottom) {
        enableVertexGradient = true;
        topLeft = topRight = top;
        bottomLeft = bottomRight = bottom;
    }
    // Characters laid out (the count a typing effect runs up to).
    int characterCount() const { return Layout().characters; }

protected:
    float EmSize() const override { return fontSize; }
    FontFace Face() const override { return VectorFontFace(fontAsset); }
    void FillOptions(LayoutOptions& o) const override;
    void CornerColors(Color out[4]) const override;
    int VisibleCharacters() const override { return maxVisibleCharacters; }
};

} // namespace eng
