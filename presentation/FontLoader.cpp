#include "presentation/FontLoader.h"

#include "engine/core/World.h"

namespace tc {

void FontLoader::LoadFonts(bool) {
    FontToUse = FourteenBorderCollected;
    SmallFontToUse = FixedSysExtraSmall;
}

FontLoader* FontLoader::Get() {
    static eng::Ref<FontLoader> instance;
    if (!eng::alive(instance))
        if (eng::World* w = eng::World::Current()) instance = w->FindObjectOfType<FontLoader>();
    return instance.get();
}

} // namespace tc
