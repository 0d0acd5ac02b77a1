#pragma once
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tc {

// A one-shot hint on the hero's path: after the first rank-up, while the trainer still lies in
// ruins, a twinkle shows where he is.
class TwinkleTrigger : public eng::Component {
public:
    eng::Template twinkleTemplate;
    static constexpr float TwinkleLife = 6;

    void OnTriggerEnter(eng::Collider* other) override;
    // Whether the hint is due, asked of the scene as it stands.
    bool ShouldTwinkle(const eng::Collider& other);

    static eng::Template MakeTwinkleTemplate();
};

} // namespace tc
