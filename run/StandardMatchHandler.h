#pragma once
#include <utility>
#include <vector>

#include "board/TheGrid.h"
#include "board/Match.h"
#include "core/Types.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace tc {

class BattlefieldFilter;
class BoardNotification;
class BreakyTile;
class EventPublisher;
class GameDirectorBase;
class GridObject;
class MatchHelper;
class ScoreTracker;
class SkillManager;

// Resolves one move: breaks the matched tiles, has each match paid, counts the combo, shakes and
// slows time for strong moves, refills, and repeats while the refill makes new matches; then it
// gives the board back with EnableInput.
class StandardMatchHandler : public eng::Component {
public:
    // Set in the scene.
    eng::Template boardNotificationTemplate; // a BoardNotification; empty: no notices
    MatchHelper* theMatchHelper = nullptr;
    eng::Ref<BattlefieldFilter> filter;
    eng::Ref<EventPublisher> _theEventPublisher;
    eng::Ref<TheGrid> _theGrid;
    eng::Ref<SkillManager> _theSkillManager;
    eng::Ref<ScoreTracker> _scoreTracker; // may be absent
    // From the scene's locator when the object is made; a test may set it.
    eng::Ref<GameDirectorBase> _theDirector;

    bool DoStickyFriction = true;
    DirtyColumns dirtyColumns;
    std::vector<std::pair<int, float>> inMatchWindow; // (tiles, seconds since the scene loaded)
    float bestMatchesInWindow = 0;
    int matchesHandledThisCombo = 0;

    void Awake() override;
    // Returns at once; the resolution runs as step routines.
    void HandleMatches(MatchSet set, MatchSource source);
    // The refill's hand-over: a cascade, or the end of the move.
    void MatchingSessionCallback(std::vector<GridObject*> tiles);

    bool Resolving() const { return resolving_; } // a move is being resolved

private:
    eng::Routine Step(MatchSet set, MatchSource source);
    eng::Routine MatchStep(std::vector<Match> matches, MatchSource source);
    void CountInWindow(int tiles);
    void BreakTile(GridObject* tile);
    BoardNotification* MakeNotice();
    bool resolving_ = false;
};

} // namespace tc
