#pragma once
#include <map>
#include <string>

#include "core/RollChart.h"
#include "core/Types.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
} // namespace eng

namespace tc {

class EventPublisher;

// One goal a ticker may count to.
struct TickerDescriptorTarget {
    float incrementPerSecond = 0;
    int target = 0;
};

// How a ticker of one resource looks, and the goals it may count to.
struct TickerDescriptor {
    std::string iconName;
    eng::Color topColor, bottomColor;
    float iconScale = 1;
    RollChart<TickerDescriptorTarget> targetRollchart;
};

// The counter over the corridor while the hero keeps near the top of his track: it counts up at a
// steady rate toward a target and pays what it counted, in gold or experience, when it gets there.
// A stop from the director before that loses it. It pays once at most.
class RewardTicker : public eng::Component {
public:
    // Set in the template.
    eng::Ref<eng::TextMesh> amountMesh;
    eng::Ref<eng::SpriteRenderer> amountSprite;
    // Set by the director before the ticker first runs: the start rank's index + 1.
    int rankMulti = 0;

    std::map<ResourceType, TickerDescriptor> tickerDescriptors;
    ResourceType thisTickerType = ResourceType::Gold;
    TickerDescriptor thisTickerDescriptor;
    TickerDescriptorTarget thisDescriptorTarget;
    float currentAmount = 0;
    int currentDisplayAmount = -1; // nothing shown yet: a stop before the first count fails
    bool animating = false;
    bool animationDone = false;
    bool stopReceived = false;
    eng::Ref<EventPublisher> _theEventPublisher;

    // Both resources' looks, each with the same goals.
    static std::map<ResourceType, TickerDescriptor> BuildDescriptors();
    // Gold two times in three, experience otherwise.
    static RollChart<ResourceType> ResourceChart();

    void Start() override;
    void Update() override;
    // From the director, once, when the progress value falls below 90.
    void StopTicker();
    void EndAnimationComplete() { animationDone = true; }
    void DoTargetReached();
    void DoFail();

    int Target() const { return thisDescriptorTarget.target * rankMulti; }
    int Paid() const { return paid_; } // times it paid: 0 or 1

private:
    // Rises or dips, then the long way back (a Bouncedown), and calls EndAnimationComplete.
    void Bounce(float distanceUp, float timeToApex, float distanceDown);
    // Flashes the amount between two colour pairs, each pair drifting from its start to its end
    // colours (a FlashingText), then fades the icon and the amount out over fadeTime.
    struct Flash {
        eng::Color baseTop, baseBottom, secondTop, secondBottom;
        eng::Color endBaseTop, endBaseBottom, endSecondTop, endSecondBottom;
        float duration, interval, fadeTime;
    };
    void FlashThenFade(const Flash& flash);
    // A FadeSprite on each of its sprites and a FadeText on the amount.
    void FadeOut(float time);
    void RemoveBob();

    int paid_ = 0;
};

} // namespace tc
