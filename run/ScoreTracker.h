#pragma once
#include "engine/core/Component.h"

namespace tc {

class BattlefieldFilter;
class ScoreCounter;

// The run's score in parts (walking, rewards, kills, chests, multi-matches), added up on every
// change and shown; locked when the run ends.
class ScoreTracker : public eng::Component {
public:
    float runningScore = 0; // the walking part, set by the run director
    int otherScore = 0;
    int mobKillScore = 0;
    int chestOpenScore = 0;
    int multiScore = 0;
    int lastScore = 0;
    bool locked = false;

    // Set in the scene.
    eng::Ref<ScoreCounter> scoreCounter;
    eng::Ref<BattlefieldFilter> filter;

    int CurrentScore() const { return currentScore_; }

    void AddOtherScore(int amount);
    void AddMobScore(int amount);
    void AddChestScore(int amount);
    // 2 matches at once: Score(25); any other count: Score(50).
    void ScoreMultiAttack(int attacksHandledThisCombo);
    // Refresh with a pop; nothing once locked.
    void UpdateScore();
    // The walking refresh: ignores the lock and never pops.
    void UpdateScoreRun();
    void Lock() { locked = true; }

private:
    int Total() const;
    int currentScore_ = 0;
};

} // namespace tc
