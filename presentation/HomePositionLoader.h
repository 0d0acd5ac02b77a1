#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace tc {

// Sorts the screen into the nearest of six aspect classes (height / width), once, when created.
// Switchers read the choice when they first run.
class HomePositionLoader : public eng::Component {
public:
    float ThreeToTwo = 1.5f;
    float SixteenToNine = 1.775f;
    float FiveToThree = 1.6666666f;
    float SeventeenToTen = 1.7066667f;
    float EightToFive = 1.6f;
    float SuperTall = 2.1653333f;

    // In exactly the order above, unsorted: the choice depends on it.
    std::vector<float> aspectRatios;
    float ClosestAspect = 0;

    // Decides for the screen as it is now.
    void Awake() override;
    // The choice for a screen of ratio f (height / width). A class lying 0.02 or more above f is
    // never taken, and a tie keeps the earlier class.
    void Decide(float f);
};

} // namespace tc
