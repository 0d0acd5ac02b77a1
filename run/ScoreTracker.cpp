/*
 * Keeps the parts of the score and refreshes the shown total from them. The Add methods and
 * ScoreMultiAttack grow one part each and go through UpdateScore, which may pop the counter.
 */
#include "run/ScoreTracker.h"

#include "core/Helpers.h"
#include "profile/BattlefieldFilter.h"
#include "run/ScoreCounter.h"

namespace tc {

void ScoreTracker::AddOtherScore(int amount) {
    otherScore += amount;
    UpdateScore();
}

void ScoreTracker::AddMobScore(int amount) {
    mobKillScore += amount;
    UpdateScore();
}

void ScoreTracker::AddChestScore(int amount) {
    chestOpenScore += amount;
    UpdateScore();
}

void ScoreTracker::ScoreMultiAttack(int attacksHandledThisCombo) {
    int base = attacksHandledThisCombo == 2 ? 25 : 50;
    multiScore += filter ? filter->Score(base) : base;
    UpdateScore();
}

int ScoreTracker::Total() const {
    // Single precision on purpose: the stored best scores were made this way.
    float sum = runningScore + static_cast<float>(otherScore) + static_cast<float>(mobKillScore) +
                static_cast<float>(chestOpenScore) + static_cast<float>(multiScore);
    return Helpers::RoundToInt(sum);
}

void ScoreTracker::UpdateScore() {
    // The caller has already grown its part, so points still gather after the lock; only
    // currentScore_, lastScore and the display stay put here.
    if (locked) return;
    int total = Total();
    currentScore_ = total;
    if (scoreCounter) {
        scoreCounter->UpdateScore(total);
        // lastScore follows the walking refresh too, so an added amount of 0 pops only if the
        // walking part moved the total since.
        if (total != lastScore) scoreCounter->Pop();
    }
    lastScore = total;
}

void ScoreTracker::UpdateScoreRun() {
    int total = Total();
    currentScore_ = total;
    if (scoreCounter) scoreCounter->UpdateScore(total);
    lastScore = total;
}

} // namespace tc
