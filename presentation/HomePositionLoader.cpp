/*
 * Compares the screen's ratio with a fixed list and keeps the best match for other components to
 * read.
 */
#include "presentation/HomePositionLoader.h"

#include <cmath>
#include <string>

#include "core/Helpers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tc {

void HomePositionLoader::Awake() {
    const int w = Helpers::GetScreenWidth(), h = Helpers::GetScreenHeight();
    // A zero width gives ratio 0, which leaves the default ThreeToTwo chosen.
    Decide(w > 0 ? static_cast<float>(h) / static_cast<float>(w) : 0.0f);
}

void HomePositionLoader::Decide(float f) {
    aspectRatios = {ThreeToTwo, SixteenToNine, FiveToThree, SeventeenToTen, EightToFive, SuperTall};
    ClosestAspect = ThreeToTwo;
    for (float c : aspectRatios) {
        if (!(std::fabs(f - c) < std::fabs(f - ClosestAspect))) continue;
        eng::Log::Debug("Aspect class " + std::to_string(c) + " lies " + std::to_string(c - f) + " from the screen");
        // At f = 1.64 the class 1.6666666 is nearest but lies 0.027 above, so 1.6 is taken.
        if (c - f < 0.02f) ClosestAspect = c;
    }
}

} // namespace tc
