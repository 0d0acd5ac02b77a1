/*
 * Go starts the scaling and the fades together, and GoWithMovement calls it once the slide ends.
 * The fades pass through FadeFilter, which drops some of the steps and so makes the finger
 * flicker. Nothing here destroys the object, so it can be used again.
 */
#include "presentation/FingerNotifier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"

namespace tc {

eng::SpriteRenderer* FingerNotifier::Sprite() const {
    return sprite ? sprite.get() : gameObject()->GetComponent<eng::SpriteRenderer>();
}

void FingerNotifier::SetAlpha(float a) {
    if (eng::SpriteRenderer* s = Sprite()) s->color = {1, 1, 1, a};
}

void FingerNotifier::Start() { SetAlpha(0); }

void FingerNotifier::GoWithMovement(eng::Vec3 to, float time) {
    // Stays false afterwards, so later calls of Go also skip the fade-in.
    fadeIn = false;
    SetAlpha(1);
    // The callbacks hold a reference instead of this and do nothing once the finger is gone.
    eng::Ref<FingerNotifier> self(this);
    eng::Tween::MoveTo(gameObject(), to, {.time = time, .onComplete = [self] {
                                              if (auto* f = self.get()) f->Go();
                                          }});
}

void FingerNotifier::Go() {
    if (eng::GameObject* p = pairedNavpoint.get()) {
        eng::Vec3 at = p->transform()->position();
        // Only x and y come from the point; the finger keeps its own depth.
        transform()->SetPosition({at.x, at.y, transform()->position().z});
    }
    eng::Ref<FingerNotifier> self(this);
    eng::Tween::Value(gameObject(), 0.0f, 1.0f, {.time = 2, .easing = eng::Ease::InBounce, .onUpdate = [self](float v) {
                                                     if (auto* f = self.get()) {
                                                         eng::SpriteRenderer* s = f->Sprite();
                                                         float k = 4 + 4 * v;
                                                         if (s) s->transform()->SetLocalScale({k, k, k});
                                                     }
                                                 }});
    auto filter = [self](float v) {
        if (auto* f = self.get()) f->FadeFilter(v);
    };
    if (fadeIn) eng::Tween::Value(gameObject(), 0.0f, 1.0f, {.time = 0.2f, .easing = eng::Ease::Linear, .onUpdate = filter});
    // Starts 0.2 s after the fade-in has ended and finishes at 2 s, together with the scaling.
    eng::Tween::Value(gameObject(), 1.0f, 0.0f, {.time = 1.6f, .delay = 0.4f, .easing = eng::Ease::InExpo, .onUpdate = filter});
}

void FingerNotifier::FadeFilter(float value) {
    // The end values skip the counter, so a fade cannot stop short of fully shown or hidden.
    if (value == 0 || value == 1) {
        SetAlpha(value);
        return;
    }
    // With everyOther at 2, two calls raise current to 1 and 2, and the third shows its value and
    // starts again from 0.
    if (current != everyOther) {
        ++current;
        return;
    }
    SetAlpha(value);
    current = 0;
}

} // namespace tc
