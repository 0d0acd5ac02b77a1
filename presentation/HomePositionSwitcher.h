#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tc {

// Puts its object at the local position set for the screen's aspect class.
class HomePositionSwitcher : public eng::Component {
public:
    eng::Vec3 ThreeToTwoPosition;
    eng::Vec3 SixteenToNinePosition;
    eng::Vec3 FiveToThreePosition;
    eng::Vec3 SeventeenToTenPosition;
    eng::Vec3 EightToFivePosition;
    eng::Vec3 SuperTallPosition;

    void Start() override;
};

} // namespace tc
