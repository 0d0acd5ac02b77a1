#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace eng {
class VectorText;
}

namespace tc {

class GridObject;

// A short text that rises over the board and fades: the multi-match, chain and long-match
// notices. Make one from its template and initialise it at once, before it first runs.
class BoardNotification : public eng::Component {
public:
    float delayTime = 0.15f; // hidden this long after it is made
    eng::VectorText* NotificationFirstLine = nullptr;
    eng::VectorText* NotificationSecondLine = nullptr;
    eng::VectorText* RewardText = nullptr;
    // Set in the template.
    float scaleFrom = 1, scaleTo = 1, scaleTime = 0.3f, scaleDelay = 0;
    float raiseAmount = 12, raiseSpeed = 1.2f;
    float fadeAwayTime = 0.5f, fadeAwayDelay = 0.6f;
    eng::Vec3 minPosition{}; // only x is read
    int everyOther = 1;
    int current = 0;

    // Over the targets, 10 above their middle; three texts by term.
    void InitialiseTo(const std::vector<GridObject*>& targets, std::string_view Line1Text,
                      std::string_view Line2Text, std::string_view secondText);
    // "{0}-Chain!" with the count, at the targets' middle; the other lines off.
    void InitialiseForChain(int attackCount, const std::vector<GridObject*>& targets);
    // The double, triple or multi match notice, beside the board.
    void InitialiseForMultiStrike(int attackCount);

    void Start() override;
    void UpdateScale(float v);
    void FadeAway(float f);
    void KillAnimation();

private:
    eng::Routine Show();
};

// A notice object: three vector texts (two lines and the reward line) under a BoardNotification.
eng::Template MakeBoardNotificationTemplate();

} // namespace tc
