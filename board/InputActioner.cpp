/*
 * Runs a line drag from its start to the commit. BeginNewScroll makes the scroller,
 * UpdateNewScroll feeds it, and AlternateEndScroll sends the line on to its end or back home,
 * depending on whether the scroller has valid matches. Both endings write the line to the grid and
 * destroy the scroller, but only the forward one collects matches for the director. Input is
 * disabled at the release; a return home enables it again, while a move with matches leaves that
 * to others.
 */
#include "board/InputActioner.h"

#include "board/AlternateScroller.h"
#include "board/GameDirectorBase.h"
#include "board/GridObject.h"
#include "board/MatchHelper.h"
#include "board/TheGrid.h"
#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tc {

void InputActioner::Awake() {
    // A director assigned beforehand is kept; the world is searched only when there is none.
    if (_theDirector) return;
    _theDirector = ObjectBroker::Find<GameDirectorBase>(world());
}

eng::Template MakeScrollerTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("Scroller");
        go->AddComponent<AlternateScroller>();
        return go;
    };
}

bool InputActioner::ScrollInProgress() const { return eng::alive(_currentAlternateScroller); }

void InputActioner::BeginNewScroll(GridObject* swipeStartObject, eng::Vec3, eng::Vec3 decisionPosition) {
    eng::GameObject* go = world().Instantiate(scrollerTemplate ? scrollerTemplate : MakeScrollerTemplate());
    _currentAlternateScroller = go->GetComponent<AlternateScroller>();
    if (!_currentAlternateScroller) return;
    _currentAlternateScroller->GoWith(swipeStartObject->transform()->position(), swipeStartObject, decisionPosition);
}

void InputActioner::UpdateNewScroll(eng::Vec3 newPosition) {
    if (eng::alive(_currentAlternateScroller)) _currentAlternateScroller->UpdatePosition(newPosition);
}

void InputActioner::AlternateEndScroll() {
    if (_theEventPublisher) _theEventPublisher->FireDisableInput();
    if (!eng::alive(_currentAlternateScroller)) return;
    if (_currentAlternateScroller->HasValidMatches())
        _currentAlternateScroller->SeekToEnd([this] { OnSeekToEndComplete(); });
    else
        _currentAlternateScroller->SeekHome([this] { OnSeekHomeComplete(); });
}

void InputActioner::WriteLineBack() {
    AlternateScroller* s = _currentAlternateScroller.get();
    // The first tile supplies the row or column index for the whole line, so its cell must be up
    // to date by now.
    const auto& line = s->currentLine();
    if (line.empty()) return;
    if (s->generallyHorizontal) _theGrid->SetRow(line[0]->CurrentY(), line);
    else _theGrid->SetColumn(line[0]->CurrentX(), line);
}

void InputActioner::OnSeekHomeComplete() {
    if (_theEventPublisher) _theEventPublisher->FireEnableInput();
    if (!eng::alive(_currentAlternateScroller)) return;
    WriteLineBack();
    world().Destroy(_currentAlternateScroller->gameObject());
}

void InputActioner::OnSeekToEndComplete() {
    if (!eng::alive(_currentAlternateScroller)) return;
    // This has to come before the search, because GetAllMatches reads the grid and not the
    // scroller's line.
    WriteLineBack();
    std::vector<Match> all = matchFinder->GetAllMatches();
    // Marks the matches already collected. A run of three along the dragged row is met by three of
    // its tiles but must reach the director once.
    std::vector<bool> taken(all.size(), false);
    std::vector<Match> collected;
    for (GridObject* t : _currentAlternateScroller->currentLine())
        for (size_t i = 0; i < all.size(); ++i)
            if (!taken[i] && all[i].ContainsObject(t)) {
                taken[i] = true;
                collected.push_back(all[i]);
            }
    if (collected.empty()) {
        eng::Log::Error("WARNING: I'm in SeekToEnd, which presume that there will be a resultant match, but there "
                        "wasnt one. Here be dragons");
        if (_theEventPublisher) _theEventPublisher->FireEnableInput();
    }
    if (_theDirector)
        _theDirector->HandleMatches(MatchSet({}, std::move(collected)), MatchSource::BoardMovement);
    world().Destroy(_currentAlternateScroller->gameObject());
}

} // namespace tc
