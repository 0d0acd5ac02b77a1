#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace tc {

class FingerTappable;

// The touch router of a scene that has neither the board's nor the town's: a finger on a tap target
// presses it, lifting it releases it, and a tap on it taps it. The target is the front collider under
// the finger, seen through the main camera.
class TapRouter : public eng::Component {
public:
    // Tests may pick the object under a screen point themselves.
    std::function<eng::GameObject*(eng::Vec2 screen)> picker;

    void Awake() override;

private:
    eng::GameObject* PickObject(eng::Vec2 screen) const;
    void OnFingerDown(eng::Vec2 position);
    void OnFingerUp();
    void OnTap(eng::Vec2 position);
    eng::Ref<FingerTappable> pressed_;
};

} // namespace tc
