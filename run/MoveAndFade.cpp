/*
 * Slides a text between two points while it turns transparent, then destroys its own object. Go
 * starts both tweens; the fade one drives DoFade and ends in KillAnimation.
 */
#include "run/MoveAndFade.h"

#include "core/ExtensionMethods.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Tween.h"
#include "engine/render/TextMesh.h"

namespace tc {

eng::TextMesh* MoveAndFade::Text() {
    if (!text) text = gameObject()->GetComponent<eng::TextMesh>();
    return text.get();
}

void MoveAndFade::Go(eng::Vec3 start, eng::Vec3 end, const std::string& value) {
    if (auto* t = Text()) {
        t->SetText(value);
        t->Commit();
    }
    transform()->SetPosition(start);
    // Ends together with the fade, which waits 0.5 s and runs for 1 s. A longer move would be cut
    // off, since the end of the fade destroys the object.
    eng::Tween::MoveTo(gameObject(), end, {.time = 1.5f, .easing = eng::Ease::OutCirc});
    eng::Tween::Value(gameObject(), 1.0f, 0.0f,
                      {.time = 1,
                       .delay = 0.5f,
                       .easing = eng::Ease::OutCubic,
                       .onUpdate = [this](float a) { DoFade(a); },
                       .onComplete = [this] { KillAnimation(); }});
}

void MoveAndFade::DoFade(float alpha) {
    if (auto* t = Text()) {
        t->SetColors(ExtensionMethods::WithA(t->color, alpha), ExtensionMethods::WithA(t->color2, alpha));
        t->Commit();
    }
}

void MoveAndFade::KillAnimation() { world().Destroy(gameObject()); }

} // namespace tc
