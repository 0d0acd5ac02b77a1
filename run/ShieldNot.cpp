/*
 * Plays the loss badge once and then destroys it. GoWithLossOf sets the number and starts two
 * tweens that feed DoFadeIn, the second of which ends in FlashComplete.
 */
#include "run/ShieldNot.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace tc {

void ShieldNot::GoWithLossOf(int loss) {
    if (auto* t = text.get()) {
        t->SetText(loss);
        t->Commit();
    }
    // Clears the badge at once, so it can't show at full strength before the first tween step.
    DoFadeIn(0);
    eng::Tween::Value(gameObject(), 0.0f, 1.0f,
                      {.time = 0.1f, .easing = eng::Ease::InCirc, .onUpdate = [this](float v) { DoFadeIn(v); }});
    // Starts as the fade-in ends. InCirc begins slowly, so halfway through, at 0.55 s, the opacity
    // is still about 0.87.
    eng::Tween::Value(gameObject(), 1.0f, 0.0f,
                      {.time = 0.9f,
                       .delay = 0.1f,
                       .easing = eng::Ease::InCirc,
                       .onUpdate = [this](float v) { DoFadeIn(v); },
                       .onComplete = [this] { FlashComplete(); }});
}

void ShieldNot::DoFadeIn(float v) {
    if (auto* s = shield.get()) s->color = {1, 1, 1, v};
    if (auto* f = flash.get()) f->color = {0, 1, 0, 0.25f * v};
    if (auto* t = text.get()) {
        t->SetColors({1, 0.2f, 0.2f, v}, {1, 0.2f, 0.2f, v});
        t->Commit();
    }
}

void ShieldNot::FlashComplete() { world().Destroy(gameObject()); }

} // namespace tc
