#pragma once
#include <functional>

namespace eng {
class GameObject;
}

namespace tc::AlphaFlash {

// The flash both corridor effects share: a value from 0 up to targetAlpha over timeIn, and from
// targetAlpha back to 0 over timeOut after it, both circular ease-in; `done` when it is out.
void Run(eng::GameObject* owner, float targetAlpha, float timeIn, float timeOut, std::function<void(float)> tick,
         std::function<void()> done);

} // namespace tc::AlphaFlash
