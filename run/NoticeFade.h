#pragma once
#include <functional>

namespace eng {
class GameObject;
class TextMesh;
}

namespace tc::NoticeFade {

// What the corridor's reward and damage notices share: the rise, the fade and its thinning.
struct Rise {
    float raiseAmount, raiseSpeed, fadeAwayTime, fadeAwayDelay;
};
// Moves the notice up by raiseAmount over raiseSpeed seconds and, at the same time, fades a value
// from 1 to 0 over fadeAwayTime after fadeAwayDelay, calling fade every step and done at its end.
void RiseAndFade(eng::GameObject* notice, Rise rise, std::function<void(float)> fade, std::function<void()> done);
// Whether this fade step shows: only every (everyOther + 1)th in-between value changes the picture,
// 0 and 1 always do; `current` counts the steps left out.
bool Applies(float v, int& current, int everyOther);
// Both colours of the text take alpha v.
void SetAlpha(eng::TextMesh* text, float v);

} // namespace tc::NoticeFade
