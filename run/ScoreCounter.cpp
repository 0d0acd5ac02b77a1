/*
 * Writes the score text and plays its pop, a growth to twice the home scale and back. Pop sets
 * `popping`, a routine waits four frames and starts two tweens, and the second one's end clears
 * the flag for the next request.
 */
#include "run/ScoreCounter.h"

#include <string>

#include "core/ExtensionMethods.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

namespace tc {

void ScoreCounter::Start() {
    homeScale = 1;
    if (scoreText) ExtensionMethods::FancySetText(scoreText, "0");
}

void ScoreCounter::UpdateScore(int score) {
    if (scoreText) ExtensionMethods::FancySetText(scoreText, std::to_string(score));
}

void ScoreCounter::Pop() {
    if (popping) return;
    popping = true;
    ++pops_;
    StartRoutine(PopAfterFrames());
}

eng::Routine ScoreCounter::PopAfterFrames() {
    co_await eng::Frames(4);
    // With the text's object gone, the tweens run on this component's object, so PopFinished still
    // gets called while PopScale does nothing.
    eng::GameObject* owner = eng::alive(scoreTextObject) ? scoreTextObject.get() : gameObject();
    eng::Tween::Value(owner, homeScale, homeScale * 2,
                      {.time = 0.2f, .easing = eng::Ease::OutCubic, .onUpdate = [this](float v) { PopScale(v); }});
    // The delay equals the first tween's time, so shrinking starts as growth ends: 1 to 2 by 0.2
    // s, back to 1 by 0.4 s.
    eng::Tween::Value(owner, homeScale * 2, homeScale,
                      {.time = 0.2f,
                       .delay = 0.2f,
                       .easing = eng::Ease::OutCubic,
                       .onUpdate = [this](float v) { PopScale(v); },
                       .onComplete = [this] { PopFinished(); }});
}

void ScoreCounter::PopScale(float v) {
    eng::GameObject* target = eng::alive(scoreTextObject) ? scoreTextObject.get() : nullptr;
    if (target) target->transform()->SetLocalScale({v, v, v});
}

} // namespace tc
