#pragma once
#include <string>

#include "engine/render/Fonts.h"
#include "engine/render/TextDrawable.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The bitmap-font text mesh: a font slot at its fixed pixel size (kPixelsPerUnit pixels to the
// unit, then the transform's scale), a top and a bottom colour, anchored on its object.
class TextMesh : public TextDrawable {
public:
    FontSlot font = FontSlot::FourteenBorderCollected;
    Color color{1, 1, 1, 1};  // top
    Color color2{1, 1, 1, 1}; // bottom
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float spacing = 0; // extra sprite pixels between characters

    void SetText(const std::string& s) override { text_ = s; }
    void SetText(int v) { SetText(std::to_string(v)); }
    // Invariant culture: a decimal point, no grouping, the shortest text that reads back the same.
    void SetText(float v);
    void SetColors(Color top, Color bottom) { color = top, color2 = bottom; }
    // Drawing always shows the current text; kept so callers can say when a change is complete.
    void Commit() {}

protected:
    float EmSize() const override;
    FontFace Face() const override { return SlotInfo(font).face; }
    void FillOptions(LayoutOptions& o) const override;
    void CornerColors(Color out[4]) const override;
    int OutlinePixels(int rasterPixels) const override;
};

std::string FormatFloat(float v);

} // namespace eng
