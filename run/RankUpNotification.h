#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace eng {
class SpriteRenderer;
class VectorText;
}

namespace tc {

class Rank;

// The banner that announces an unlocked rank: in, a punch, back out, gone.
class RankUpNotification : public eng::Component {
public:
    eng::Vec3 startPosition{0, 190, -70};
    eng::Vec3 endPosition{0, 88, -70};
    eng::Ref<eng::VectorText> unlockText;
    eng::Ref<eng::SpriteRenderer> unlockSprite;

    void InitTo(const Rank& unlockedRank);
    void Start() override;
    void FinishedAnim();

    static eng::Template MakeTemplate();

private:
    eng::Routine DelayedDestroy();
};

} // namespace tc
