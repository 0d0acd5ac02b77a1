#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tc {

// Walks its object (local coordinates) through a loop of points at a steady speed. With one point
// it runs from resetPoint to that point over and over.
class StepAnimation : public eng::Component {
public:
    eng::Vec3 target;
    eng::Vec3 resetPoint;
    float speed = 1; // units per second
    std::vector<eng::Vec3> targetPoints;
    int targetPointer = 0;

    void Start() override;
    void DoAnimComplete();

private:
    void Move();
};

} // namespace tc
