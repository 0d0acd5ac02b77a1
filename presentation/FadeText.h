#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class TextMesh;
}

namespace tc {

// Fades both colours of a text mesh from fadeFrom to fadeTo when it first runs, then stays.
class FadeText : public eng::Component {
public:
    float fadeDuration = 0;           // seconds
    eng::Ref<eng::TextMesh> textToFade; // its own object's text when not set
    float fadeFrom = 1;
    float fadeTo = 0;

    void Start() override;
    // The top and the bottom colour take alpha value.
    void FadeTick(float value);
};

} // namespace tc
