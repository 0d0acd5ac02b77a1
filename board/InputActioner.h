#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace tc {

class AlternateScroller;
class EventPublisher;
class GameDirectorBase;
class GridObject;
class MatchHelper;
class TheGrid;

// Carries a line drag out: makes the drag object, feeds it, ends it, and commits the settled
// line to the grid, handing every match that holds one of its tiles to the run director.
class InputActioner : public eng::Component {
public:
    eng::Ref<GameDirectorBase> _theDirector;
    eng::Ref<TheGrid> _theGrid;
    MatchHelper* matchFinder = nullptr;
    eng::Ref<EventPublisher> _theEventPublisher;
    eng::Template scrollerTemplate;
    eng::Ref<AlternateScroller> _currentAlternateScroller;

    void Awake() override;
    void BeginNewScroll(GridObject* swipeStartObject, eng::Vec3 originalStartPosition, eng::Vec3 decisionPosition);
    void UpdateNewScroll(eng::Vec3 newPosition);
    void AlternateEndScroll();
    void OnSeekHomeComplete();
    void OnSeekToEndComplete();
    bool ScrollInProgress() const;

private:
    void WriteLineBack();
};

eng::Template MakeScrollerTemplate();

} // namespace tc
