#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tc {

// Keeps a heads-up piece (the settings button) at an edge of the view, which the screen's shape
// decides: when it first runs, each axis set to an edge moves the object that far inside it.
class ViewAnchor : public eng::Component {
public:
    enum class Edge { Keep, Low, High }; // Keep: the coordinate the scene gave
    Edge horizontal = Edge::Low, vertical = Edge::Low;
    eng::Vec2 inset{8, 8};

    void Start() override;
    // After the camera loader has sized and placed the camera.
    int ExecutionOrder() const override { return -900; }
};

} // namespace tc
