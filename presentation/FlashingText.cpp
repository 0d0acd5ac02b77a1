/*
 * Alternates a text mesh between two top-to-bottom colour pairs while one tween counts off the
 * seconds. The colours are converted to HSB once at the start, so later changes to the RGB fields
 * have no effect. Each tick works out both the drift and the active set from the tween's value,
 * and completion runs the optional callback.
 */
#include "presentation/FlashingText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/TextMesh.h"

namespace tc {

void FlashingText::Start() {
    if (!meshToFlash) meshToFlash = gameObject()->GetComponent<eng::TextMesh>();
    startBaseHSB = HSBColor::FromColor(startBaseColor);
    endBaseHSB = HSBColor::FromColor(endBaseColor);
    startBottomBaseHSB = HSBColor::FromColor(startBottomBaseColor);
    endBottomBaseHSB = HSBColor::FromColor(endBottomBaseColor);
    startSecondHSB = HSBColor::FromColor(startSecondColor);
    startBottomSecondHSB = HSBColor::FromColor(startBottomSecondColor);
    endSecondHSB = HSBColor::FromColor(endSecondColor);
    endBottomSecondHSB = HSBColor::FromColor(endBottomSecondColor);
    // The tween's value is elapsed seconds, not a 0 to 1 fraction, so FlashTick can get both
    // progress and phase from it. Linear easing matters: a curve would make the flashes uneven.
    eng::Tween::Value(gameObject(), 0.0f, flashDuration,
                      {.time = flashDuration,
                       .easing = eng::Ease::Linear,
                       .onUpdate = [this](float v) { FlashTick(v); },
                       .onComplete = [this] { FlashComplete(); }});
}

void FlashingText::FlashTick(float value) {
    auto* text = meshToFlash.get();
    if (!text) return;
    // A zero duration is over at once; a zero interval never leaves the base set.
    const float p = flashDuration > 0 ? value / flashDuration : 1.0f;
    // With an interval of 0.2, value 0.5 gives phase 0.1 and the base set, while 0.7 gives 0.3 and
    // the second set.
    const float phase = flashInterval > 0 ? std::fmod(value, 2 * flashInterval) : 0.0f;
    const bool base = phase < flashInterval || flashInterval <= 0;
    const HSBColor top = base ? HSBColor::Lerp(startBaseHSB, endBaseHSB, p) : HSBColor::Lerp(startSecondHSB, endSecondHSB, p);
    const HSBColor bottom = base ? HSBColor::Lerp(startBottomBaseHSB, endBottomBaseHSB, p)
                                 : HSBColor::Lerp(startBottomSecondHSB, endBottomSecondHSB, p);
    text->SetColors(top.ToColor(), bottom.ToColor());
    text->Commit();
}

void FlashingText::FlashComplete() {
    if (callback) callback();
}

} // namespace tc
