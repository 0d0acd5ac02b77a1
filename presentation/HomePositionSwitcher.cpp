/*
 * Looks up the aspect class chosen by the scene's HomePositionLoader and moves the object to the
 * matching position, once. Without a loader it logs a warning and the object stays where it is.
 */
#include "presentation/HomePositionSwitcher.h"

#include <utility>

#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "presentation/HomePositionLoader.h"

namespace tc {

void HomePositionSwitcher::Start() {
    // Looked up in Start because the loader makes its choice in Awake.
    eng::Ref<HomePositionLoader> loader = ObjectBroker::Find<HomePositionLoader>(world());
    if (!loader) {
        eng::Log::Warning("HomePositionSwitcher on '" + gameObject()->name() + "' found no HomePositionLoader");
        return;
    }
    const float c = loader->ClosestAspect;
    // Independent checks: of two equal classes the later one wins.
    const std::pair<float, eng::Vec3> classes[] = {
        {loader->ThreeToTwo, ThreeToTwoPosition},         {loader->SixteenToNine, SixteenToNinePosition},
        {loader->FiveToThree, FiveToThreePosition},       {loader->SeventeenToTen, SeventeenToTenPosition},
        {loader->EightToFive, EightToFivePosition},       {loader->SuperTall, SuperTallPosition},
    };
    // Exact float comparison works here because ClosestAspect is a copy of one of these fields,
    // not a computed ratio.
    for (auto& [ratio, pos] : classes)
        if (c == ratio) transform()->SetLocalPosition(pos);
}

} // namespace tc
