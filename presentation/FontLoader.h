#pragma once
#include "engine/core/Component.h"
#include "engine/render/Fonts.h"

namespace tc {

// The twelve sprite-font slots, each naming one of the text mesh's real fonts (by default the slot
// of the same name; a scene may point a slot elsewhere), and the two fonts in use.
class FontLoader : public eng::Component {
public:
    eng::FontSlot FourteenBorderCollected = eng::FontSlot::FourteenBorderCollected;
    eng::FontSlot FixedSysFourteen = eng::FontSlot::FixedSysFourteen;
    eng::FontSlot FixedSysSixtyFour = eng::FontSlot::FixedSysSixtyFour;
    eng::FontSlot RegularSix = eng::FontSlot::RegularSix;
    eng::FontSlot DroidFont = eng::FontSlot::DroidFont;
    eng::FontSlot NineSixty = eng::FontSlot::NineSixty;
    eng::FontSlot BiggyFont = eng::FontSlot::BiggyFont;
    eng::FontSlot EvenBiggier = eng::FontSlot::EvenBiggier;
    eng::FontSlot CollectedExtraSmall = eng::FontSlot::CollectedExtraSmall;
    eng::FontSlot FixedSysExtraSmall = eng::FontSlot::FixedSysExtraSmall;
    eng::FontSlot ProggySquare = eng::FontSlot::ProggySquare;
    eng::FontSlot DoublePixelBerry = eng::FontSlot::DoublePixelBerry;

    eng::FontSlot FontToUse = eng::FontSlot::FourteenBorderCollected;
    eng::FontSlot SmallFontToUse = eng::FontSlot::FixedSysExtraSmall;

    // Picks the two fonts in use; the argument changes nothing.
    void LoadFonts(bool force);
    // The fonts are rasterised at fixed sizes, so a new window height needs nothing.
    void RebuildFontsForHeight() {}
};

} // namespace tc
