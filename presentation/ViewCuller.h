#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

namespace tc {

// Keeps the pieces of a long row of scenery active only while they are near the camera's view, so
// that a row far longer than the screen costs no more to draw than what shows. Each piece spans
// `halfWidth` either side of its x; the pieces must have nothing to do while out of view.
class ViewCuller : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> pieces;
    float halfWidth = 0;
    float margin = 20; // world units beyond the view's edges

    void Start() override { Cull(); }
    void LateUpdate() override { Cull(); }
    void Cull();
};

} // namespace tc
