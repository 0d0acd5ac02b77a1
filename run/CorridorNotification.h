#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "run/RoomNotices.h"

namespace eng {
class TextMesh;
}

namespace tc {

class CurrencyDisplay;

// The rewards a killed mob, a dropped item or an opened chest gave, rising and fading out over
// the corridor.
class CorridorNotification : public CorridorNotificationBase {
public:
    // Set in the template.
    eng::Ref<eng::TextMesh> text;
    eng::Ref<CurrencyDisplay> rewardDisplay;
    bool animateUp = true;
    float raiseAmount = 0, raiseSpeed = 1;
    float fadeAwayTime = 1, fadeAwayDelay = 0;
    // Set by Go.
    std::string WithText;
    int GoldReward = 0, WoodReward = 0, StoneReward = 0, ExpReward = 0, ScoreReward = 0;
    // The fade changes the texts on every fourth step only.
    int everyOther = 3;
    int current = 0;

    void Go(std::string withText, int goldReward, int woodReward, int stoneReward, int expReward,
            int scoreReward) override;
    void Start() override;
    void FadeAway(float v);
    void KillAnimation();

    static eng::Template MakeTemplate();
};

} // namespace tc
