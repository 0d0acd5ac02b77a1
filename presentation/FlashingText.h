#pragma once
#include <functional>

#include "core/HSBColor.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class TextMesh;
}

namespace tc {

// Flashes a text mesh between two colour sets, switching every flashInterval seconds for
// flashDuration seconds, while each set drifts from its start to its end colours (blended in
// hue, saturation and brightness). Calls back once at the end and keeps the last colours.
class FlashingText : public eng::Component {
public:
    eng::Ref<eng::TextMesh> meshToFlash; // its own object's text when not set
    eng::Color startBaseColor, endBaseColor, startBottomBaseColor, endBottomBaseColor;
    eng::Color startSecondColor, startBottomSecondColor, endSecondColor, endBottomSecondColor;
    float flashDuration = 0; // seconds
    float flashInterval = 0; // seconds each set shows in turn
    std::function<void()> callback;

    // The eight colours as HSB, made when it first runs.
    HSBColor startBaseHSB, endBaseHSB, startBottomBaseHSB, endBottomBaseHSB;
    HSBColor startSecondHSB, startBottomSecondHSB, endSecondHSB, endBottomSecondHSB;

    void Start() override;
    // value runs from 0 to flashDuration.
    void FlashTick(float value);
    void FlashComplete();
};

} // namespace tc
