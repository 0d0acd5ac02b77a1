#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class TextMesh;
}

namespace tc {

class CurrencyDisplay;
class EventPublisher;
class Player;

// The town's bar of the player's wood, gold, stone and experience. It follows every change of the
// profile and makes a changed count pop. A bar made for one screen class removes itself on others.
class PlayerBar : public eng::Component {
public:
    eng::Ref<Player> playerToObserve;
    eng::Ref<eng::TextMesh> _goldValue, _woodValue, _rockValue, _expValue;
    eng::Ref<CurrencyDisplay> _theCurrencyDisplay;
    eng::Ref<EventPublisher> _theEventPublisher; // not read
    bool sizeSpecific = false, forTall = false, forSuperTall = false;
    bool regged = false;
    float homeScale = 1;
    // The widest a count may stand, in the bar's units; a longer count is drawn smaller (0: no limit).
    float slotWidth = 0;
    int currentWoodDisplay = 0, currentGoldDisplay = 0, currentStoneDisplay = 0, currentExpDisplay = 0;

    static constexpr float PopTime = 0.2f;

    void Start() override;
    void OnDestroy() override;

    void SyncPlayerStats(bool animate);
    void PopScale(const std::string& callbackname);
    void PopWoodTo(float v);
    void PopGoldTo(float v);
    void PopStoneTo(float v);
    void PopExpTo(float v);
    void Hide();
    void Show();

    // Whether a bar with these flags stays on a screen of this class.
    static bool MatchesScreen(bool sizeSpecific, bool forTall, bool forSuperTall, bool isTall, bool isSuperTall);

private:
    eng::Routine Pop(std::string callbackname);
    void DoPop(eng::TextMesh* text, float value);
    float& FitOf(const eng::TextMesh* text);
    void Fit(eng::TextMesh* text);

    float goldFit_ = 1, woodFit_ = 1, rockFit_ = 1, expFit_ = 1, noFit_ = 1;
};

} // namespace tc
