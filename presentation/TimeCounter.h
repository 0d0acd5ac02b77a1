#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace eng {
class TextMesh;
}

namespace tc {

// The start countdown: the scene's first text, "2" and "1" each shrink and fade away in turn, then
// "GO!" flickers yellow and green while it fades out. Runs once, when it first runs.
class TimeCounter : public eng::Component {
public:
    eng::Ref<eng::TextMesh> startCountdown;

    // Seconds from the start at which "2" and "1" appear, and how long each number fades.
    static constexpr float SecondNumberAt = 0.8f;
    static constexpr float ThirdNumberAt = 1.6f;
    static constexpr float NumberFadeTime = 0.6f;

    void Start() override;
    // Both colours take alpha value and the text is scaled to 4 value.
    void FadeAway(float value);
    void StartTwo();
    void StartOne();
    void OneComplete();

    // The countdown text over the corridor, starting at "3".
    static eng::Template MakeTemplate();

private:
    eng::Routine ShowGo();
};

} // namespace tc
