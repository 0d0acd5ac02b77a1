/*
 * Carries one drag from pick-up to rest. GoWith gathers the row and column through the picked
 * tile. UpdatePosition, also driven by the tweens of both glides, moves them, renumbers tiles by
 * position, places the ghosts and rescans when the line changes cell or crosses a zone edge.
 * Matches are kept in three sets: where the line stands, one cell back and one cell on. SeekToEnd
 * takes its goal from those sets, while SeekHome returns to the start. GoWith must come first with
 * a tile, since both seeks use mainObject unchecked.
 */
#include "board/AlternateScroller.h"

#include <algorithm>
#include <cmath>

#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/Guid.h"
#include "board/MatchHelper.h"
#include "board/MatchVis.h"
#include "board/TheGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

using eng::Vec3;

// The first argument is ignored: the start is read from the tile's own transform. Without a grid
// or a tile this returns before making ghosts, and UpdatePosition then does nothing either.
void AlternateScroller::GoWith(Vec3, GridObject* startObject, Vec3 decisionPosition) {
    gameObject()->SetName("LS" + NewGuidText());
    _theGrid = world().FindObjectOfType<TheGrid>();
    _matchHelper = world().FindObjectOfType<MatchHelper>();
    mainObject = startObject;
    if (!_theGrid || !mainObject) return;

    // With 17.9 cells, 7 across give 125.3 - 3.5 = 121.8 and 8 up give 143.2 - 4 = 139.2, both
    // 17.4 a cell. The two subtracted constants do not follow XSize or YSize.
    Vec3 cs = _theGrid->_cellSize;
    Vec3 origin = _theGrid->_gridOrigin;
    // On the 7 by 8 board these are exactly 7 and 8 cell pitches.
    window.wrapX = cs.x * static_cast<float>(_theGrid->XSize()) - 3.5f;
    window.wrapY = cs.y * static_cast<float>(_theGrid->YSize()) - 4.0f;
    // The grid origin is the centre of cell 0,0, so the window starts half a cell before it on
    // both axes.
    window.origin = {origin.x - cs.x / 2, origin.y - cs.y / 2, 0};
    startObjectPosition = mainObject->transform()->position();

    // The chained assignments make separate copies, so erasing the main tile below leaves it in
    // the Plus lists. Those are sorted and scanned; the shorter lists are moved, which keeps the
    // main tile from moving twice.
    horizontalObjects = horizontalPlusObjects = _theGrid->GetRow(mainObject->CurrentY());
    verticalObjects = verticalPlusObjects = _theGrid->GetColumn(mainObject->CurrentX());
    std::erase(horizontalObjects, mainObject);
    std::erase(verticalObjects, mainObject);

    auto makeGhost = [&](const char* name) {
        if (ghostTemplate) return world().Instantiate(ghostTemplate, startObjectPosition, transform());
        eng::GameObject* g = world().CreateGameObject(name, transform());
        g->AddComponent<eng::SpriteRenderer>();
        return g;
    };
    firstBuffer = makeGhost("FirstBuffer");
    secondBuffer = makeGhost("SecondBuffer");
    // Comes last because it already needs the window, the lines and both ghosts.
    UpdatePosition(decisionPosition);
}

void AlternateScroller::MoveItem(GridObject* tile, Vec3 move) {
    tile->transform()->SetPosition(drag::WrapMove(window, tile->transform()->position(), move));
}

// Turns positions back into cell numbers: after sorting, a tile's place in the list becomes its
// CurrentX or CurrentY. The sorted order also matters to PlaceBuffers and Scan. Returns true when
// some tile got a new number.
bool AlternateScroller::Resort() {
    bool changed = false;
    // Tiles stand a pitch apart, so closer than half a unit means the same place.
    std::stable_sort(horizontalPlusObjects.begin(), horizontalPlusObjects.end(), [](GridObject* a, GridObject* b) {
        return std::lround(a->transform()->position().x - b->transform()->position().x) < 0;
    });
    for (int i = 0; i < static_cast<int>(horizontalPlusObjects.size()); ++i) {
        GridObject* t = horizontalPlusObjects[static_cast<size_t>(i)];
        if (t->CurrentX() != i) changed = true;
        t->SetCurrentX(i);
    }
    std::stable_sort(verticalPlusObjects.begin(), verticalPlusObjects.end(), [](GridObject* a, GridObject* b) {
        return std::lround(a->transform()->position().y - b->transform()->position().y) < 0;
    });
    for (int i = 0; i < static_cast<int>(verticalPlusObjects.size()); ++i) {
        GridObject* t = verticalPlusObjects[static_cast<size_t>(i)];
        if (t->CurrentY() != i) changed = true;
        t->SetCurrentY(i);
    }
    return changed;
}

Vec3 AlternateScroller::CellCentreOf(const GridObject* t) const {
    return _theGrid->GridSpaceToWorldSpace(t->CurrentX(), t->CurrentY());
}

// One step of the drag or of a glide. The order matters: move the tiles, renumber them, then
// measure the main tile against the cell it now belongs to.
void AlternateScroller::UpdatePosition(Vec3 p) {
    if (!mainObject || !_theGrid) return;
    generallyHorizontal = drag::IsGenerallyHorizontal(startObjectPosition, p);
    Vec3 target = drag::Target(startObjectPosition, p, generallyHorizontal, moveTolerance);

    // Copied before the main tile moves, so the rest of the line gets the same shift. Reading the
    // position again after MoveItem would leave the others behind.
    Vec3 m = mainObject->transform()->position();
    MoveItem(mainObject, target - m);
    for (GridObject* t : horizontalObjects) MoveItem(t, {target.x - m.x, 0, 0});
    for (GridObject* t : verticalObjects) MoveItem(t, {0, target.y - m.y, 0});

    bool changed = Resort();
    PlaceBuffers();

    Vec3 pos = mainObject->transform()->position();
    Vec3 centre = CellCentreOf(mainObject);
    // How far the main tile stands from its cell centre along the drag. Within 4 units it counts
    // as on the cell; at -5 the previous cell is scanned too, at 5 the next one.
    float d = generallyHorizontal ? pos.x - centre.x : pos.y - centre.y;
    shouldDoPrevious = shouldDoNext = false;
    bool handle = false, previous = false, next = false;
    if (d < -4) {
        bool was = didPreviousLastTime;
        didPreviousLastTime = true;
        shouldDoPrevious = true;
        // Scans only on entering the zone or on a new cell. Otherwise the sets from the earlier
        // scan stay valid, which saves a scan on each small move.
        if (!was || changed) handle = previous = true;
    } else if (d > 4) {
        bool was = didNextLastTime;
        didNextLastTime = true;
        shouldDoNext = true;
        if (!was || changed) handle = next = true;
    } else {
        // Leaving a zone needs one more pass with both flags false, which drops the neighbour
        // cell's matches.
        bool wasInZone = didNextLastTime || didPreviousLastTime;
        didNextLastTime = didPreviousLastTime = false;
        handle = wasInZone || changed;
    }
    // On the way home nothing is rescanned, but the previews already shown still follow their
    // tiles.
    if (handle && !headingHome) DoMatchHandling(previous, next);
    SyncMatchVis();
}

// The cached name guards the scale as well: the ghost is resized only when its picture changes.
void AlternateScroller::SetGhostSprite(eng::GameObject* ghost, std::string& current, const GridObject* tile) {
    const std::string& sprite = tile->breaky ? tile->breaky->SpriteName() : std::string();
    if (current == sprite) return;
    current = sprite;
    if (auto* r = ghost->GetComponent<eng::SpriteRenderer>()) r->SetSprite(sprite);
    // At the size the board draws its tiles, which is smaller than the art on smaller cells.
    if (tile->breaky) ghost->transform()->SetLocalScale(tile->breaky->SpriteScale());
}

// The first ghost shows the last tile one cell before the line, and the second shows the first
// tile one cell after it. Relies on the order left by Resort.
void AlternateScroller::PlaceBuffers() {
    const auto& line = currentLine();
    if (line.empty() || !firstBuffer || !secondBuffer) return;
    GridObject* first = line.front();
    GridObject* last = line.back();
    Vec3 cs = _theGrid->_cellSize;
    Vec3 offset = generallyHorizontal ? Vec3{cs.x, 0, 0} : Vec3{0, cs.y, 0};
    SetGhostSprite(firstBuffer, firstBufferSprite, last);
    firstBuffer->transform()->SetPosition(first->transform()->position() - offset);
    SetGhostSprite(secondBuffer, secondBufferSprite, first);
    secondBuffer->transform()->SetPosition(last->transform()->position() + offset);
}

std::vector<Match> AlternateScroller::Scan(bool lineIsColumn) {
    if (!_matchHelper) return {};
    return _matchHelper->GetTentativeMatches(currentLine(),
                                             lineIsColumn ? ScrollDirection::Vertical : ScrollDirection::Horizontal, 0);
}

// Rebuilds the match sets. The old previews are recycled first, then the line is scanned as it
// stands and, on request, as if moved one cell. A neighbour set that was not asked for is reset,
// so it cannot outlive its position.
void AlternateScroller::DoMatchHandling(bool previous, bool next) {
    ClearMatchVis();
    bool lineIsColumn = lockedDirection.has_value() ? !*lockedDirection : !generallyHorizontal;
    for (Match& m : Scan(lineIsColumn)) {
        eng::Ref<MatchVis> vis;
        // Invisible keeps the match without a preview, so the release still finds the cell.
        if (!invisible) {
            eng::GameObject* go = world().Instantiate(previewTemplate ? previewTemplate : MakeMatchVisTemplate(),
                                                      m.GetMidpoint());
            vis = go->GetComponent<MatchVis>();
            if (vis) {
                // The preview's direction is the opposite of the scan's: a dragged column is
                // scanned as Vertical and its preview is set to Horizontal.
                vis->direction = lineIsColumn ? ScrollDirection::Horizontal : ScrollDirection::Vertical;
                vis->matchPoints.clear();
                for (const auto& t : m.matchedTiles) vis->matchPoints.push_back(t->transform()->position());
                vis->init();
            }
        }
        // The match is moved away here, so the preview must have read its tiles and midpoint
        // before this.
        currentMatches.emplace_back(std::move(m), vis);
    }
    previousMatches.reset();
    // Tries the neighbour cell on the numbers alone, without moving a transform. The home position
    // must be read while the line is shifted, and the opposite shift then restores numbers and
    // order.
    if (previous) {
        ShiftCurrentLine(false, lineIsColumn);
        previousMatches = Scan(lineIsColumn);
        previousHomePosition = CellCentreOf(mainObject);
        ShiftCurrentLine(true, lineIsColumn);
    }
    nextMatches.reset();
    if (next) {
        ShiftCurrentLine(true, lineIsColumn);
        nextMatches = Scan(lineIsColumn);
        nextHomePosition = CellCentreOf(mainObject);
        ShiftCurrentLine(false, lineIsColumn);
    }
}

// Renumbers the line by one cell with wrap-around and sorts it to match. Tiles A, B, C at 0, 1, 2
// shifted forward become 1, 2, 0, so the list reads C, A, B.
void AlternateScroller::ShiftCurrentLine(bool forward, bool lineIsColumn) {
    std::vector<GridObject*>& line = LineFor(lineIsColumn);
    const int n = static_cast<int>(line.size());
    for (int i = 0; i < n; ++i) {
        int j = forward ? i + 1 : i - 1;
        if (j < 0) j = n - 1;
        if (j >= n) j = 0;
        GridObject* t = line[static_cast<size_t>(i)];
        if (lineIsColumn) t->SetCurrentY(j);
        else t->SetCurrentX(j);
    }
    std::sort(line.begin(), line.end(), [lineIsColumn](GridObject* a, GridObject* b) {
        return lineIsColumn ? a->CurrentY() < b->CurrentY() : a->CurrentX() < b->CurrentX();
    });
}

// The previews are created without this object as parent, so they have to be recycled by hand;
// OnDestroy calls this too.
void AlternateScroller::ClearMatchVis() {
    for (auto& [match, vis] : currentMatches)
        if (eng::alive(vis)) vis->Recycle();
    currentMatches.clear();
}

void AlternateScroller::SyncMatchVis() {
    for (auto& [match, vis] : currentMatches) {
        if (!eng::alive(vis)) continue;
        std::vector<Vec3> points;
        for (const auto& t : match.matchedTiles) points.push_back(t->transform()->position());
        vis->UpdatePositions(points);
    }
}

// Neighbour sets count as well, so a release between cells can still settle on a match one cell
// away.
bool AlternateScroller::HasValidMatches() const {
    return !currentMatches.empty() || (previousMatches && !previousMatches->empty()) ||
           (nextMatches && !nextMatches->empty());
}

// Prefers the cell where the line stands, then the previous one, then the next. With all three
// sets empty the target stays zero, so check HasValidMatches first.
void AlternateScroller::SeekToEnd(std::function<void()> onSeekToEndComplete) {
    EndCallback = std::move(onSeekToEndComplete);
    Vec3 target{};
    if (!currentMatches.empty()) target = CellCentreOf(mainObject);
    else if (previousMatches && !previousMatches->empty()) target = previousHomePosition;
    else if (nextMatches && !nextMatches->empty()) target = nextHomePosition;
    Vec3 here = mainObject->transform()->position();
    int index = generallyHorizontal ? mainObject->CurrentX() : mainObject->CurrentY();
    finalPosition = drag::MassageDirection(window, generallyHorizontal, here, index, target);
    Vec3 f = finalPosition;
    // Tests for a length under 0.00001. It only logs; the glide starts regardless.
    if (f.x * f.x + f.y * f.y + f.z * f.z < 1e-10f) eng::Log::Error("Uh Oh, I havent been able to find an endpoint");
    eng::Tween::Value(gameObject(), here, finalPosition,
                      {.speed = 100,
                       .easing = eng::Ease::OutExpo,
                       .onUpdate = [this](Vec3 p) { SeekEndUpdate(p); },
                       .onComplete = [this] { DoEndCallback(); }});
}

void AlternateScroller::SeekEndUpdate(Vec3 p) {
    UpdatePosition(p);
    SyncMatchVis();
}

// Puts the line exactly on the end point, then empties all three sets: DoMatchHandling resets the
// neighbours and ClearMatchVis drops the fresh current matches. HasValidMatches is therefore false
// when EndCallback runs, but the tiles keep their new cell numbers.
void AlternateScroller::DoEndCallback() {
    UpdatePosition(finalPosition);
    headingHome = false;
    lockedDirection = generallyHorizontal;
    DoMatchHandling(false, false);
    ClearMatchVis();
    if (EndCallback) EndCallback();
}

void AlternateScroller::SeekHome(std::function<void()> onSeekHomeComplete) {
    headingHome = true;
    lockedDirection = generallyHorizontal;
    homeCallback = std::move(onSeekHomeComplete);
    eng::Tween::Value(gameObject(), mainObject->transform()->position(), startObjectPosition,
                      {.speed = 900,
                       .easing = eng::Ease::OutExpo,
                       .onUpdate = [this](Vec3 p) { SeekHomeUpdate(p); },
                       .onComplete = [this] { SeekHomeComplete(); }});
}

void AlternateScroller::SeekHomeComplete() {
    // Cleared before the last update, so that update may rescan if the line left a zone or changed
    // cell.
    headingHome = false;
    UpdatePosition(startObjectPosition);
    if (homeCallback) homeCallback();
}

void AlternateScroller::OnDestroy() { ClearMatchVis(); }

} // namespace tc
