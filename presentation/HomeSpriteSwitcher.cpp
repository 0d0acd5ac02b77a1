/*
 * Looks up the aspect class chosen by the scene's HomePositionLoader and gives the sprite the
 * picture named for it, once. Without a loader it logs a warning and leaves the sprite alone.
 */
#include "presentation/HomeSpriteSwitcher.h"

#include <utility>

#include "core/ExtensionMethods.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "presentation/HomePositionLoader.h"

namespace tc {

// Runs in Start, not Awake, because the loader fills in ClosestAspect in its own Awake.
void HomeSpriteSwitcher::Start() {
    eng::Ref<HomePositionLoader> loader = ObjectBroker::Find<HomePositionLoader>(world());
    if (!loader) {
        eng::Log::Warning("HomeSpriteSwitcher on '" + gameObject()->name() + "' found no HomePositionLoader");
        return;
    }
    eng::SpriteRenderer* sprite = spriteToSwitch ? spriteToSwitch.get() : gameObject()->GetComponent<eng::SpriteRenderer>();
    const float c = loader->ClosestAspect;
    // Independent checks: of two equal classes the later one wins.
    const std::pair<float, const std::string*> classes[] = {
        {loader->ThreeToTwo, &ThreeToTwoName},         {loader->SixteenToNine, &SixteenToNineName},
        {loader->FiveToThree, &FiveToThreeName},       {loader->SeventeenToTen, &SeventeenToTenName},
        {loader->EightToFive, &EightToFiveName},       {loader->SuperTall, &SuperTallName},
    };
    // ClosestAspect is copied from one of these ratios, so exact equality finds it; no tolerance
    // is needed.
    for (auto& [ratio, name] : classes)
        if (c == ratio) ExtensionMethods::SetSpriteTo(sprite, *name);
}

} // namespace tc
