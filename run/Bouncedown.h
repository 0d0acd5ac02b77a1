#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Easing.h"

namespace tc {

// Added at run time: when it first runs, moves its object up by distanceUp, then down by
// distanceDown, and calls back when it reaches the bottom.
class Bouncedown : public eng::Component {
public:
    float distanceUp = 10;
    float timeToApex = 0.5f;
    eng::Ease upEaseType = eng::Ease::OutSine;
    float distanceDown = 40;
    float timeToBottom = 1;
    eng::Ease downEaseType = eng::Ease::InSine;
    float timeAtApex = 0;
    std::function<void()> callback;

    void Start() override;
    void HitBottom();
};

} // namespace tc
