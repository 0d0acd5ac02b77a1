/*
 * Points the two fonts in use at their configured slots.
 */
#include "presentation/FontLoader.h"

#include "engine/core/World.h"

namespace tc {

void FontLoader::LoadFonts(bool) {
    FontToUse = FourteenBorderCollected;
    SmallFontToUse = FixedSysExtraSmall;
}

} // namespace tc
