/*
 * Builds one preview from pooled pieces: init places a cap at each end point, a turned or straight
 * piece at each point between, and links each neighbouring pair. The creator fills matchPoints and
 * direction before calling init, which is no engine override. UpdatePositions then moves the same
 * pieces as the points change, and both paths end in ApplyAlpha, so the fade follows the current
 * points. Recycle ends the preview's life by returning the pieces and destroying its object.
 */
#include "board/MatchVis.h"

#include "board/InBetweenVis.h"
#include "board/ObjectPool.h"
#include "board/PieceLook.h"
#include "core/Helpers.h"
#include "core/LayerHelp.h"
#include "core/Mathfx.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"

namespace tc {

using eng::Vec3;

namespace {

void Place(eng::GameObject* piece, Vec3 p) { piece->transform()->SetPosition({p.x, p.y, LayerHelp::MatchVisLayer}); }

} // namespace

// Takes a link from the queue for this direction and hands it the two pieces it spans. The
// endpoints and orientation are set before the link's Init runs, and the link is recorded so
// ApplyAlpha and Recycle can reach it.
InBetweenVis* MatchVis::Link(eng::GameObject* from, eng::GameObject* to) {
    ObjectPool* pool = ObjectBroker::Find<ObjectPool>(world()).get();
    bool horizontal = direction == ScrollDirection::Horizontal;
    InBetweenVis* l = horizontal ? pool->GetHorizontalInbetweenVis() : pool->GetVerticalInbetweenVis();
    myInbetweens.push_back(l);
    l->transform()->SetParent(transform());
    l->transform()->SetPosition(transform()->position());
    l->firstSprite = from;
    l->secondSprite = to;
    l->SetIsHorizontal(horizontal);
    l->Init();
    return l;
}

void MatchVis::init() {
    ObjectPool* pool = ObjectBroker::Find<ObjectPool>(world()).get();
    // Two caps need two points; with fewer, or with no pool in the world, the preview stays empty
    // and later calls skip the null caps.
    if (!pool || matchPoints.size() < 2) return;
    Vec3 p0 = matchPoints.front(), pN = matchPoints.back();
    // The root moves to the middle of the run before it has children, so this move cannot drag
    // pieces already placed.
    transform()->SetPosition({(p0.x + pN.x) / 2, (p0.y + pN.y) / 2, -1.5f});
    const bool horizontal = direction == ScrollDirection::Horizontal;

    firstClosedFace = pool->GetOneFace();
    Place(firstClosedFace, p0);
    firstClosedFace->transform()->SetParent(transform());
    secondClosedFace = pool->GetOneFace();
    Place(secondClosedFace, pN);
    secondClosedFace->transform()->SetParent(transform());

    eng::GameObject* previous = firstClosedFace;
    // Skips the first and last points, which belong to the caps. Five points give three middle
    // pieces and, with the closing link after the loop, four links.
    for (size_t i = 1; i + 1 < matchPoints.size(); ++i) {
        eng::GameObject* piece = pool->GetTwoFace();
        Place(piece, matchPoints[i]);
        if (horizontal) piece->transform()->SetEulerAngles({0, 0, 90});
        middleTwoFaces.push_back(piece);
        piece->transform()->SetParent(transform());
        Link(previous, piece);
        previous = piece;
    }
    Link(previous, secondClosedFace);

    // Pieces arrive from the pool unrotated, so the upper cap of a column needs no turn and the
    // lower one is flipped.
    if (!horizontal) {
        eng::GameObject* lower = p0.y > pN.y ? secondClosedFace : firstClosedFace;
        lower->transform()->SetEulerAngles({0, 0, 180});
    } else {
        // The left cap gets 90 and the right one -90, whichever end the run starts from: with p0.x
        // = 0 and pN.x = 16 the first cap gets 90.
        float angle = p0.x > pN.x ? -90.0f : 90.0f;
        firstClosedFace->transform()->SetEulerAngles({0, 0, angle});
        secondClosedFace->transform()->SetEulerAngles({0, 0, -angle});
    }
    ApplyAlpha();
}

void MatchVis::UpdatePositions(const std::vector<Vec3>& points) {
    matchPoints = points;
    if (!firstClosedFace || points.size() < 2) return;
    Place(firstClosedFace, points.front());
    Place(secondClosedFace, points.back());
    // Middle piece k belongs to point k + 1, because point 0 is the first cap's. The second bound
    // keeps the index inside a list shorter than the one init saw.
    for (size_t k = 0; k < middleTwoFaces.size() && k + 1 < points.size(); ++k) Place(middleTwoFaces[k], points[k + 1]);
    ApplyAlpha();
}

float MatchVis::CalculateVisAlpha() const {
    // The spread across the run: for a run across a dragged line, how far the line's tile is off.
    bool yNotX = direction == ScrollDirection::Horizontal;
    float spread = Helpers::Highest(matchPoints, yNotX) - Helpers::Lowest(matchPoints, yNotX);
    if (spread > 7) return 0;
    // A row whose points have y values 0, 0 and 3.5 has a spread of 3.5, so it enters the curve
    // halfway, at 0.5.
    return Mathfx::Hermite(1, 0, spread / 7);
}

void MatchVis::ApplyAlpha() {
    alpha_ = CalculateVisAlpha();
    eng::Color c{1, 1, 1, alpha_};
    if (firstClosedFace) SetPieceColor(firstClosedFace, c);
    if (secondClosedFace) SetPieceColor(secondClosedFace, c);
    for (eng::GameObject* p : middleTwoFaces) SetPieceColor(p, c);
    for (InBetweenVis* l : myInbetweens) l->SetAlpha(alpha_);
}

void MatchVis::Recycle() {
    // A second call must do nothing, or the same pieces would be queued twice.
    if (recycled_) return;
    recycled_ = true;
    if (ObjectPool* pool = ObjectBroker::Find<ObjectPool>(world()).get()) {
        for (InBetweenVis* l : myInbetweens) {
            // The queue is chosen by direction, so direction must not change between init and
            // here.
            if (direction == ScrollDirection::Horizontal) pool->ReturnHorizontalInbetweenVis(l);
            else pool->ReturnVerticalInbetweenVis(l);
        }
        for (eng::GameObject* p : middleTwoFaces) pool->ReturnTwoFace(p);
        if (firstClosedFace) pool->ReturnOneFace(firstClosedFace);
        if (secondClosedFace) pool->ReturnOneFace(secondClosedFace);
    }
    // The pool has already taken the pieces as its own children, so they no longer hang under the
    // object being destroyed; dropping the pointers keeps this component from touching them again.
    myInbetweens.clear();
    middleTwoFaces.clear();
    firstClosedFace = secondClosedFace = nullptr;
    world().Destroy(gameObject());
}

eng::Template MakeMatchVisTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("MatchVis");
        go->AddComponent<MatchVis>();
        return go;
    };
}

} // namespace tc
