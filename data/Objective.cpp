/*
 * Builds an Objective from values the caller has already resolved, moving the strings in and
 * storing the challenge by value.
 */
#include "data/Objective.h"

namespace tc {

std::unique_ptr<Objective> Objective::Create(int objectiveIndex, std::string objectiveName,
                                             std::string objectiveDescription, std::string spriteName, Rank* atRank,
                                             int goldReward, int stoneReward, int woodReward, int expReward,
                                             Challenge objectiveChallenge, bool isRankUnlock) {
    auto o = std::make_unique<Objective>();
    o->ObjectiveIndex = objectiveIndex;
    o->ObjectiveName = std::move(objectiveName);
    o->ObjectiveDescription = std::move(objectiveDescription);
    o->SpriteName = std::move(spriteName);
    // A plain pointer, not owned: the rank must outlive every use of it through the objective.
    o->AtRank = atRank;
    o->GoldReward = goldReward;
    o->StoneReward = stoneReward;
    o->WoodReward = woodReward;
    o->ExpReward = expReward;
    o->ObjectiveChallenge = objectiveChallenge;
    o->_isRankUnlock = isRankUnlock;
    // Every new objective starts incomplete; the challenge is not evaluated here.
    o->_isComplete = false;
    return o;
}

} // namespace tc
