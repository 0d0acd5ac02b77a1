#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
} // namespace eng

namespace tc {

// The landscape loss badge: a shield with the shields lost on it that flashes in and fades out
// over a second, then goes.
class ShieldNot : public eng::Component {
public:
    // Set in the template.
    eng::Ref<eng::SpriteRenderer> shield;
    eng::Ref<eng::SpriteRenderer> flash;
    eng::Ref<eng::TextMesh> text;

    void GoWithLossOf(int loss);
    void DoFadeIn(float v);
    void FlashComplete();
};

} // namespace tc
