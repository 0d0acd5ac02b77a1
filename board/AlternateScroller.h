#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/DragMath.h"
#include "board/Match.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tc {

class GridObject;
class MatchHelper;
class MatchVis;
class TheGrid;

// One drag of a row or column: the line follows the finger with wrap-around, shows previews of
// the matches it would make, and on release glides to a matching cell or back home. It never
// writes the grid; the move commit does that when the line has settled.
class AlternateScroller : public eng::Component {
public:
    // Values of the scroller's template.
    eng::Template ghostTemplate;
    eng::Template previewTemplate;
    bool invisible = false;
    float moveTolerance = 8;

    // Ghosts: the tiles about to wrap in, shown at both ends of the line.
    eng::GameObject* firstBuffer = nullptr;
    eng::GameObject* secondBuffer = nullptr;
    std::string firstBufferSprite, secondBufferSprite;

    GridObject* mainObject = nullptr;
    std::vector<GridObject*> verticalObjects, horizontalObjects;
    std::vector<GridObject*> verticalPlusObjects, horizontalPlusObjects;
    eng::Ref<TheGrid> _theGrid;
    eng::Ref<MatchHelper> _matchHelper;
    eng::Vec3 startObjectPosition;
    drag::WrapWindow window;
    bool headingHome = false;
    bool shouldDoPrevious = false, shouldDoNext = false;
    bool generallyHorizontal = true;
    bool didPreviousLastTime = false, didNextLastTime = false;
    // The matches where the line stands, with their previews (none when invisible).
    std::vector<std::pair<Match, eng::Ref<MatchVis>>> currentMatches;
    std::optional<std::vector<Match>> nextMatches, previousMatches;
    eng::Vec3 previousHomePosition, nextHomePosition;
    std::function<void()> EndCallback, homeCallback;
    eng::Vec3 finalPosition;
    std::optional<bool> lockedDirection;

    // The line being dragged: the row or the column, by the drag's direction.
    const std::vector<GridObject*>& currentLine() const {
        return generallyHorizontal ? horizontalPlusObjects : verticalPlusObjects;
    }

    void GoWith(eng::Vec3 startPosition, GridObject* startObject, eng::Vec3 decisionPosition);
    void UpdatePosition(eng::Vec3 newPosition);
    bool HasValidMatches() const;
    void SeekToEnd(std::function<void()> onSeekToEndComplete);
    void SeekHome(std::function<void()> onSeekHomeComplete);

    void SeekEndUpdate(eng::Vec3 p);
    void DoEndCallback();
    void SeekHomeUpdate(eng::Vec3 p) { UpdatePosition(p); }
    void SeekHomeComplete();

    void OnDestroy() override;

private:
    void MoveItem(GridObject* tile, eng::Vec3 move);
    bool Resort();
    void PlaceBuffers();
    void DoMatchHandling(bool previous, bool next);
    void ClearMatchVis();
    void SyncMatchVis();
    void ShiftCurrentLine(bool forward, bool lineIsColumn);
    std::vector<GridObject*>& LineFor(bool lineIsColumn) {
        return lineIsColumn ? verticalPlusObjects : horizontalPlusObjects;
    }
    std::vector<Match> Scan(bool lineIsColumn);
    eng::Vec3 CellCentreOf(const GridObject* t) const;
    // The tile's picture and size on the ghost; the picture is changed only when it differs.
    void SetGhostSprite(eng::GameObject* ghost, std::string& current, const GridObject* tile);
};

} // namespace tc
