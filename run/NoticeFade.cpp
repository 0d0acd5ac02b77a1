/*
 * Holds the shared motion of rising notices and the helpers their fade callbacks can use to skip
 * steps and set the alpha.
 */
#include "run/NoticeFade.h"

#include "engine/core/Tween.h"
#include "engine/render/TextMesh.h"

namespace tc::NoticeFade {

void RiseAndFade(eng::GameObject* notice, Rise rise, std::function<void(float)> fade, std::function<void()> done) {
    eng::Tween::MoveBy(notice, {0, rise.raiseAmount, 0}, {.time = rise.raiseSpeed, .easing = eng::Ease::OutCubic});
    eng::Tween::Value(notice, 1.0f, 0.0f,
                      {.time = rise.fadeAwayTime, .delay = rise.fadeAwayDelay, .easing = eng::Ease::OutCubic,
                       .onUpdate = std::move(fade), .onComplete = std::move(done)});
}

bool Applies(float v, int& current, int everyOther) {
    // With everyOther 2 and current 0, two in-between values are skipped and the third shows; with
    // 0 each one shows. Values 0 and 1 also restart the count.
    if (v != 0.0f && v != 1.0f && current != everyOther) {
        ++current;
        return false;
    }
    current = 0;
    return true;
}

void SetAlpha(eng::TextMesh* text, float v) {
    if (!text) return;
    text->color.a = v;
    text->color2.a = v;
    text->Commit();
}

} // namespace tc::NoticeFade
