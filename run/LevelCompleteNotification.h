#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace eng {
class VectorText;
}

namespace tc {

class Database;
class EventPublisher;
class FingerTappable;
class LevelStatTracker;
class Objective;
class ObjectivePanel;
class Player;
class Rank;

// The end-of-run popup. When it first runs it settles the run: objectives judged and marked, ranks
// unlocked, the best score kept, the run added to the lifetime totals, the export written, the profile
// saved. Then it shows the objectives one panel after another and pays each fulfilled one's rewards.
// OK goes back to town; run-again replays the level.
//
// Objectives are judged once, when it first runs, and exactly those are marked and paid; the rewards
// an objective pays feed the run statistics and must not decide another. Leaving by either button
// pays whatever the panels have not paid yet; the first button tapped wins.
class LevelCompleteNotification : public eng::Component {
public:
    // Set by CreateNew.
    std::vector<Objective*> gameObjectives;
    Rank* StartLevelRank = nullptr;
    // The run's score; the run director sets it to read its score tracker. Without it the score the
    // run statistics were given at the run's end is used.
    std::function<int()> currentScore;

    // Taken when it first runs.
    eng::Ref<EventPublisher> _theEventPublisher;
    eng::Ref<LevelStatTracker> _theStats;
    eng::Ref<Database> theDatabase;
    eng::Ref<Player> thePlayer;

    // Scene data.
    eng::Ref<FingerTappable> okButton, runAgainButton;
    eng::Ref<eng::VectorText> scoreText, proTipText;
    eng::Template objectivePanelTemplate;
    std::vector<eng::Vec3> objectivePanelPositions; // world, one slot per objective
    eng::Template rankUpNotificationTemplate;
    eng::Template transitionTemplate;

    std::vector<eng::Ref<ObjectivePanel>> thisPanels;
    bool doingTransition = false;
    // Per objective: fulfilled when it first ran; rewards paid.
    std::vector<bool> objectiveFulfilled, rewardsPaid;
    int score = 0;

    static constexpr float PanelRaise = 200;

    static LevelCompleteNotification* CreateNew(eng::World& world, const eng::Template& popupTemplate,
                                                std::vector<Objective*> objectives, Rank* startRank);

    void Start() override;
    void SetObjectiveStatus();
    void SetCounterTo(int value);
    void DoScorePersist();
    // Exactly nine potions switched on.
    bool AllPotionsActive() const;
    void CreateObjectivePanels();
    eng::Routine EvaulateObjectivePanels();
    void LogLevelAnalytics();

    void OKButton_OnTap(eng::Object* sender);
    void runAgainButton_OnTap(eng::Object* sender);

    // The popup in portrait and in landscape.
    static eng::Template MakeTemplate();
    static eng::Template MakeWideTemplate();

private:
    void PayRewards(size_t index);
    void PayAllUnpaid();
    // The rank after the objective's own, when the game has one.
    Rank* UnlockedRank(const Objective& objective) const;
    void ShowRankUnlock(const Objective& objective);
    void Leave(const std::string& sceneName);
};

} // namespace tc
