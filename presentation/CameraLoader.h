#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tc {

// Fits the scene's orthographic camera to the screen and switches the desktop window between full
// screen and a 1024 x 768 window.
class CameraLoader : public eng::Component {
public:
    float resultOrtho = 0;

    // The portrait size for a screen of w x h pixels: 66.67 x (h / w) on screens taller than 3:2;
    // nothing (the scene's own size stays) at exactly 3:2 or wider.
    static std::optional<float> PortraitOrthoSize(float width, float height);
    // The viewport that letterboxes a w x h picture of the given aspect onto the screen.
    static eng::Rect BroScaleRect(float width, float height, float aspect);
    // How far the portrait run camera rises on a tall screen, for a camera of the given size.
    static float TestbedOffset(float orthoSize);

    static bool IsLowQuality() { return false; }
    static float GetBaseDecrement() { return 1.0f; }
};

} // namespace tc
