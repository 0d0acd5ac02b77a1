#include "run/Bouncedown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"

namespace tc {

void Bouncedown::Start() {
    eng::Tween::MoveBy(gameObject(), {0, distanceUp, 0}, {.time = timeToApex, .easing = upEaseType});
    // The fall reads its start when its delay ends, so it begins from the apex.
    eng::Tween::MoveBy(gameObject(), {0, -distanceDown, 0},
                       {.time = timeToBottom, .delay = timeToApex + timeAtApex, .easing = downEaseType,
                        .onComplete = [this] { HitBottom(); }});
}

void Bouncedown::HitBottom() {
    if (callback) callback();
}

} // namespace tc
