#pragma once
#include "board/Match.h"
#include "core/Types.h"
#include "engine/core/Component.h"

namespace tc {

class Rank;

// The run director as the board sees it: the board hands it every match set of a move and asks
// it for time boosts. The run implements it; tests use fakes.
class GameDirectorBase : public eng::Component {
public:
    float TotalTimeSpent = 0;
    float timeMoving = 0;
    bool levelComplete = false;
    float timeSincePlayerStart = 0;

    virtual void BoostTime(int matchCount, bool characterShift) = 0;
    virtual void HandleMatches(MatchSet matches, MatchSource source) = 0;
    // The rank whose mobs and loot the corridor uses now; a rank-up changes it.
    virtual Rank* CurrentLevelRank() const { return nullptr; }
    // The progress value, 0 to 100: where the hero stands between being caught and ranking up.
    virtual float CurrentProgress() const { return 100; }
};

} // namespace tc
