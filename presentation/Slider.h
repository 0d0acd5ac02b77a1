#pragma once
#include "core/Event.h"
#include "data/EventArgs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class SpriteRenderer;
}

namespace tc {

class SliderBar;

// The knob of a slider bar; the touch routers drag it by screen pixels.
class Slider : public eng::Component {
public:
    SliderBar* ParentBar = nullptr;
    void MoveBy(float dx, float dy);
};

// A bar with a knob and a value from 0 to 100.
class SliderBar : public eng::Component {
public:
    int currentValue = 50;
    eng::SpriteRenderer* barBackground = nullptr;
    Slider* theSlider = nullptr;
    eng::Vec3 ZeroPosition, EndPosition;
    float yPos = 0, xPos = 0;
    bool horizontal = true;
    bool loaded = false;
    Event<EventArgs<int>> ProgressUpdated;

    void Start() override;
    // Places the knob at a value without raising the event; the value is kept as given.
    void InitialiseToPosition(int progress);
    // Moves the knob toward a point, clamped to the bar; a changed value is raised.
    void RequestMove(eng::Vec3 position);

private:
    void Measure();
};

} // namespace tc
