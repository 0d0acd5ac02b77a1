#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Drawable;
}

namespace tc {

// A picture wider than the screen that a drag slides sideways, its left edge starting at the
// screen's and its right edge never coming in past the screen's.
class Pannable : public eng::Component {
public:
    float panModifier = 0; // not read
    eng::Vec3 minimumPosition{}, maximumPosition{};
    // What measures the picture's right edge.
    eng::Ref<eng::Drawable> pictureRenderer;
    static constexpr float DragFactor = 0.34f;

    void Start() override;
    // A finger delta in screen pixels.
    void MoveBy(float dx, float dy);
    void ClampPosition();
    void CalculateBounds();
};

} // namespace tc
