/*
 * Start settles which text to fade, then a single tween passes its values through FadeTick.
 */
#include "presentation/FadeText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/TextMesh.h"

namespace tc {

void FadeText::Start() {
    if (!textToFade) textToFade = gameObject()->GetComponent<eng::TextMesh>();
    eng::Tween::Value(gameObject(), fadeFrom, fadeTo,
                      {.time = fadeDuration, .easing = eng::Ease::OutSine, .onUpdate = [this](float v) { FadeTick(v); }});
}

void FadeText::FadeTick(float value) {
    auto* text = textToFade.get();
    if (!text) return;
    // Both colours change before Commit, so the text does not show one faded without the other.
    text->color.a = value;
    text->color2.a = value;
    text->Commit();
}

} // namespace tc
