#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
struct FingerEvent;
} // namespace eng

namespace tc {

class FingerTappable;

// Turns the town's finger events into actions on what lies under the finger: taps on tap targets
// and list rows, drags of lists, sliders and the pannable picture, wheel steps of lists. The back
// key opens the settings when no town screen is open, the menu key whenever they are not open.
class OverworldInputManager : public eng::Component {
public:
    eng::Ref<eng::GameObject> focusedObject;
    eng::Ref<FingerTappable> currentlyDepressedTappable;

    // The hero's layer: rays pass through him to the point behind.
    static constexpr int PlayerLayer = 8;
    static constexpr float PickDistance = 500;

    // Before the screens, which close on the same back key: a screen closing this frame still counts
    // as open.
    int ExecutionOrder() const override { return -10; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    eng::GameObject* PickObject(float x, float y) const;

private:
    void OnFingerDown(const eng::FingerEvent& e);
    void OnFingerUp(const eng::FingerEvent& e);
    void OnFingerMove(const eng::FingerEvent& e);
    void OnTap(const eng::FingerEvent& e);
    void OnDragBegin(const eng::FingerEvent& e);
    void OnDragMove(const eng::FingerEvent& e);
    void OnDragEnd(const eng::FingerEvent& e);
};

} // namespace tc
