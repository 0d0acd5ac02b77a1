#pragma once
#include <memory>
#include <string>

#include "data/Challenge.h"

namespace tc {

class Rank;
class LevelStatTracker;

// A goal offered at one rank, with its rewards and the challenge that decides it.
class Objective {
public:
    int ObjectiveIndex = 0; // unique; the stored list of completed objectives holds it
    std::string ObjectiveName;        // a term
    std::string ObjectiveDescription; // a term
    std::string SpriteName;
    Rank* AtRank = nullptr;
    int GoldReward = 0;
    int StoneReward = 0;
    int WoodReward = 0;
    int ExpReward = 0;
    Challenge ObjectiveChallenge;
    bool _isRankUnlock = false;
    bool _isComplete = false;

    static std::unique_ptr<Objective> Create(int objectiveIndex, std::string objectiveName,
                                             std::string objectiveDescription, std::string spriteName, Rank* atRank,
                                             int goldReward, int stoneReward, int woodReward, int expReward,
                                             Challenge objectiveChallenge, bool isRankUnlock);

    bool IsObjectiveComplete(const LevelStatTracker& stats) const { return ObjectiveChallenge.IsComplete(stats); }
};

} // namespace tc
