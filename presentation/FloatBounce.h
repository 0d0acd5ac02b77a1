#pragma once
#include "engine/core/Component.h"

namespace tc {

// Bobs its object between its resting height and floatMagnitude above it: oscillationSpeed seconds
// up, as long down. It adds to any other movement of the object's y.
class FloatBounce : public eng::Component {
public:
    float floatMagnitude = 0;
    float oscillationSpeed = 0;
    float timeFloating = 0;
    float currentFloatOffset = 0;

    void Update() override;
};

} // namespace tc
