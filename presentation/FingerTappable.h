#pragma once
#include <optional>

#include "core/Event.h"
#include "engine/core/Component.h"

namespace tc {

// The tap target behind every button; the touch routers find it under the finger and call in.
class FingerTappable : public eng::Component {
public:
    Event<> OnTap;
    // The run's router still delivers to it while board input is off.
    bool ForceTappable = false;
    std::optional<bool> forcedState;

    void Tap();
    void Depressed();
    void Release();
    // Fixes the pressed or released look for good; taps still fire.
    void ForceState(bool buttonIsDown);

private:
    void ShowPressed();
    void ShowReleased();
};

} // namespace tc
