#pragma once
#include <string>

#include "engine/loc/TextTarget.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextLayout.h"

namespace eng {

// What both kinds of text share: a string laid out with a real font, drawn glyph by glyph from
// the glyph cache with a colour per glyph corner.
class TextDrawable : public Drawable, public TextTarget {
public:
    const std::string& text() const override { return text_; }
    void SetText(const std::string& s) override { text_ = s; }

    Bounds bounds() const override;
    void Draw(DrawContext& ctx) override;
    // The layout as drawn at the nominal screen scale, in the object's own units.
    TextLayoutResult Layout() const { return LayoutAt(kNominalPixelsPerUnit); }

    static constexpr float kNominalPixelsPerUnit = 4.8f;

protected:
    // The em size in world units before the transform's scale, and the face.
    virtual float EmSize() const = 0;
    virtual FontFace Face() const = 0;
    virtual void FillOptions(LayoutOptions& o) const = 0;
    // Corner colours of every glyph: top left, top right, bottom right, bottom left.
    virtual void CornerColors(Color out[4]) const = 0;
    virtual int VisibleCharacters() const { return -1; }
    // A dark rim in raster pixels; 0 for none.
    virtual int OutlinePixels(int rasterPixels) const { return 0; }

    std::string text_;

private:
    // The CJK collection's face for the world's current language.
    int CjkFace() const;
    TextLayoutResult LayoutAt(float screenPixelsPerUnit) const;
};

} // namespace eng
