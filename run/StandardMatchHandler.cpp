/*
 * Runs a move as a loop of step routines. HandleMatches starts the first Step, which awaits
 * MatchStep while that breaks and pays the matches, then passes the touched columns to the grid's
 * refill. The refill answers through MatchingSessionCallback: new matches start another Step, none
 * ends the move. The combo count and the resolving flag carry over from step to step and are reset
 * at that end.
 */
#include "run/StandardMatchHandler.h"

#include <algorithm>
#include <numeric>

#include "board/BoardNotification.h"
#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/MatchHelper.h"
#include "data/EventPublisher.h"
#include "board/GameDirectorBase.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "presentation/Jukebox.h"
#include "presentation/ShakeController.h"
#include "profile/BattlefieldFilter.h"
#include "run/ScoreTracker.h"
#include "run/SkillManager.h"

namespace tc {
namespace {

// Nearly still for a fifth of a second, then a little fast: about 0.8 s of real time in all.
constexpr StickyFriction kStrongMoveHitStop{.delay = 0.15f,
                                            .minTimeScale = 0.001f,
                                            .decreaseTime = 0.15f,
                                            .holdTime = 0.2f,
                                            .increaseTime = 0.1f,
                                            .overshootAmount = 1.6f,
                                            .overshootTime = 0.1f,
                                            .overshootHoldTime = 0.15f,
                                            .overshootRightTime = 0.1f,
                                            .timeDeltaDuring = 0.02f};

} // namespace

void StandardMatchHandler::Awake() {
    if (!_theDirector) _theDirector = ObjectBroker::Find<GameDirectorBase>(world());
}

void StandardMatchHandler::HandleMatches(MatchSet set, MatchSource source) {
    if (set.tileMatches.empty()) return; // the caller has given the board back already
    resolving_ = true;
    StartRoutine(Step(std::move(set), source));
}

// Both routines take their matches by value, so the data lives on in the routine's frame after the
// caller has returned.
eng::Routine StandardMatchHandler::Step(MatchSet set, MatchSource source) {
    dirtyColumns.Clear();
    co_await MatchStep(std::move(set.tileMatches), source);
    // Copied out and cleared before the refill starts, so the refill keeps its own set of columns
    // whatever later steps mark in the member.
    DirtyColumns columns = dirtyColumns;
    dirtyColumns.Clear();
    _theGrid->RefillColumns(columns, [this](std::vector<GridObject*> tiles) {
        MatchingSessionCallback(std::move(tiles));
    });
}

eng::Routine StandardMatchHandler::MatchStep(std::vector<Match> matches, MatchSource source) {
    const int n = static_cast<int>(matches.size());
    int a = 0;
    // The longest match of the step; with n it decides how strong the shake and the slowdown are.
    for (const Match& m : matches) a = std::max(a, m.Count());
    EventPublisher& bus = *_theEventPublisher;

    if (n >= 2) {
        if (BoardNotification* notice = MakeNotice()) notice->InitialiseForMultiStrike(n);
        if (_scoreTracker) _scoreTracker->ScoreMultiAttack(n);
        bus.FireMultimatch(n);
        // Cascades come in as BoardMovement, so they cannot fire this one.
        if (n >= 3 && source == MatchSource::ScrollTransform) bus.FireTripleStrikeByScroll();
    }

    if (eng::Ref<ShakeController> shake = ObjectBroker::Find<ShakeController>(world())) {
        // The two tests overlap: a lone match of 4 asks for the weak shake, while a match of 5
        // beside another (a = 5, n = 2) asks for both, the stronger last.
        if (a == 4 || n == 2) shake->RequestShake({1, 1, 1}, 2, 0.5f, false);
        if (a >= 5 || n >= 3) shake->RequestShake({1, 1, 1}, 3.5f, 0.65f, false);
        // The combo counts the matches before this step: every cascade step after a match stops.
        if (DoStickyFriction && (matchesHandledThisCombo > 0 || a >= 4 || n >= 2))
            shake->RequestStickyFriction(kStrongMoveHitStop);
    }

    for (const Match& m : matches) {
        CountInWindow(m.Count());
        bus.FireMatch(m.GetMatchType(), m.Count());
        for (const auto& tile : m.matchedTiles) {
            if (tile) BreakTile(tile.get());
        }
        _theSkillManager->HandleMatch(m, source);
        ++matchesHandledThisCombo;
        // The count runs on through cascades: 2 matches in the first step and 3 in the next make
        // 5, so the last of them fires FireChain(5). A sixth match fires again with 6, and the
        // notice joins in from 7.
        if (matchesHandledThisCombo >= 5) {
            bus.FireChain(matchesHandledThisCombo);
            if (matchesHandledThisCombo >= 7)
                if (BoardNotification* notice = MakeNotice()) {
                    std::vector<GridObject*> tiles;
                    for (const auto& t : m.matchedTiles) tiles.push_back(t.get());
                    notice->InitialiseForChain(matchesHandledThisCombo, tiles);
                }
            int boost = filter->ChainBoostTime();
            if (boost != 0 && _theDirector) _theDirector->BoostTime(boost, false);
        }
    }

    if (n > 0) {
        // Step awaits this pause as well, so the refill starts after it. The sound's index is 0
        // when the combo holds a single match.
        co_await eng::WaitForSeconds(0.15f);
        if (auto j = ObjectBroker::Find<Jukebox>(world())) j->PlayMatchSound(matchesHandledThisCombo - 1);
    }
}

// Keeps a sliding ten-second sum of matched tiles and reports it only when it beats the best so
// far. With 3 tiles at 1 s, 4 at 6 s and 3 at 11.5 s, the first entry is 10.5 s old at the last
// call and drops out; the sum is 7 again, which ties the best, so no event fires.
void StandardMatchHandler::CountInWindow(int tiles) {
    const float now = static_cast<float>(world().time.timeSinceLevelLoad);
    inMatchWindow.emplace_back(tiles, now);
    std::erase_if(inMatchWindow, [&](const std::pair<int, float>& e) { return now - e.second > 10.0f; });
    int sum = std::accumulate(inMatchWindow.begin(), inMatchWindow.end(), 0,
                              [](int s, const std::pair<int, float>& e) { return s + e.first; });
    if (static_cast<float>(sum) > bestMatchesInWindow) {
        bestMatchesInWindow = static_cast<float>(sum);
        _theEventPublisher->FireBestMatchesInTenSeconds(sum);
    }
}

// A tile in two matches of a step is broken once. It leaves the grid at once; its flash, debris
// and return to the pool follow on their own.
void StandardMatchHandler::BreakTile(GridObject* tile) {
    BreakyTile* breaky = tile->breaky;
    dirtyColumns.Mark(tile->CurrentX());
    // A tile without a BreakyTile has no break to play and is just taken off the grid.
    if (breaky && breaky->breaking) return;
    if (breaky) breaky->Break([] {});
    _theGrid->RemoveTile(tile);
}

// Null without a template, or when the new object carries no BoardNotification; callers test for
// it.
BoardNotification* StandardMatchHandler::MakeNotice() {
    if (!boardNotificationTemplate) return nullptr;
    eng::GameObject* go = world().Instantiate(boardNotificationTemplate, {});
    return go ? go->GetComponent<BoardNotification>() : nullptr;
}

void StandardMatchHandler::MatchingSessionCallback(std::vector<GridObject*> tiles) {
    MatchSet set = theMatchHelper->GetMatchesContaining(tiles);
    if (!set.tileMatches.empty()) {
        StartRoutine(Step(std::move(set), MatchSource::BoardMovement));
        return;
    }
    matchesHandledThisCombo = 0;
    // The flag drops before the event goes out, so a listener that asks Resolving() finds the move
    // over.
    resolving_ = false;
    _theEventPublisher->FireEnableInput();
}

} // namespace tc
