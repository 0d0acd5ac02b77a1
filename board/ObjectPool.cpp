/*
 * Keeps four queues of reusable preview pieces: caps, middle pieces, and horizontal and vertical
 * links. Start fills them, the getters take a piece out and detach it, and the return methods park
 * it under the pool and queue it again. A getter that finds its queue empty makes a new piece,
 * which joins the queue on return, so the pool grows to the largest demand.
 */
#include "board/ObjectPool.h"

#include "board/InBetweenVis.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

namespace tc {

namespace {

// The pieces when the scene gives no templates of its own.
eng::GameObject* MakeDefaultPiece(eng::World& w, const char* name, eng::Transform* parent) {
    eng::GameObject* go = w.CreateGameObject(name, parent);
    std::string n = name;
    if (n == "OneFace") go->AddComponent<eng::SpriteRenderer>()->SetSprite("MatchCap");
    else if (n == "TwoFace") go->AddComponent<eng::SpriteRenderer>()->SetSprite("MatchPiece");
    else {
        // Any name other than the two faces builds a link, with its dots as child objects listed
        // in InBetweenItems.
        auto* l = go->AddComponent<InBetweenVis>();
        for (int i = 0; i < kLinkDots; ++i) {
            eng::GameObject* dot = w.CreateGameObject("LinkDot", go->transform());
            dot->AddComponent<eng::SpriteRenderer>()->SetSprite("MatchLinkDot");
            l->InBetweenItems.push_back(dot);
        }
    }
    return go;
}

} // namespace

eng::GameObject* ObjectPool::Make(const eng::Template& templ, const char* name, bool link, bool horizontal) {
    eng::GameObject* go = templ ? world().Instantiate(templ, poolItemsPosition, transform())
                                : MakeDefaultPiece(world(), name, transform());
    if (link) {
        auto* l = go->GetComponent<InBetweenVis>();
        // A scene template may lack the link component, and the callers read it from the result
        // without a null check.
        if (!l) l = go->AddComponent<InBetweenVis>();
        // The orientation is set before the link is parked.
        l->SetIsHorizontal(horizontal);
        l->Park();
    }
    Park(go);
    return go;
}

void ObjectPool::Park(eng::GameObject* go) {
    go->transform()->SetParent(transform());
    go->transform()->SetPosition(poolItemsPosition);
    // MatchVis turns caps and middle pieces; clearing the angle here lets the next user rely on an
    // unrotated piece. Colour is not reset, as a preview tints its pieces when it is built.
    go->transform()->SetEulerAngles({0, 0, 0});
}

void ObjectPool::Start() {
    // A getter may run before the engine calls Start and fills the pool itself; the flag keeps the
    // later call from adding another 20 of each.
    if (filled_) return;
    filled_ = true;
    for (int i = 0; i < kInitialEach; ++i) {
        horizontalInbetweenVisList.Enqueue(
            Make(horizontalLinkTemplate, "HorizontalLink", true, true)->GetComponent<InBetweenVis>());
        verticalInbetweenVisList.Enqueue(Make(verticalLinkTemplate, "VerticalLink", true, false)->GetComponent<InBetweenVis>());
        oneFaceVisList.Enqueue(Make(oneFaceTemplate, "OneFace", false, false));
        twoFaceVisList.Enqueue(Make(twoFaceTemplate, "TwoFace", false, false));
    }
}

eng::GameObject* ObjectPool::Take(ylQueue<eng::GameObject*>& q, const eng::Template& t, const char* name,
                                  const char* dry) {
    if (!filled_) Start();
    eng::GameObject* go;
    if (q.Count() == 0) {
        // Running dry is not an error: the caller still gets a piece, at the cost of creating it
        // now.
        eng::Log::Warning(dry);
        go = Make(t, name, false, false);
    } else {
        go = q.Dequeue();
    }
    // Detaches the piece from the pool, so the user can put it under its own parent.
    go->transform()->SetParent(nullptr);
    return go;
}

InBetweenVis* ObjectPool::TakeLink(ylQueue<InBetweenVis*>& q, const eng::Template& t, bool horizontal,
                                   const char* dry) {
    if (!filled_) Start();
    InBetweenVis* l;
    if (q.Count() == 0) {
        eng::Log::Warning(dry);
        // The name matters when there is no template, as it makes the default builder produce a
        // link.
        l = Make(t, horizontal ? "HorizontalLink" : "VerticalLink", true, horizontal)->GetComponent<InBetweenVis>();
    } else {
        l = q.Dequeue();
    }
    l->transform()->SetParent(nullptr);
    return l;
}

eng::GameObject* ObjectPool::GetOneFace() { return Take(oneFaceVisList, oneFaceTemplate, "OneFace", "Pool Dry, creating newv"); }
eng::GameObject* ObjectPool::GetTwoFace() { return Take(twoFaceVisList, twoFaceTemplate, "TwoFace", "Pool Dry, creating newv"); }
InBetweenVis* ObjectPool::GetHorizontalInbetweenVis() {
    return TakeLink(horizontalInbetweenVisList, horizontalLinkTemplate, true, "Pool Dry, creating new");
}
InBetweenVis* ObjectPool::GetVerticalInbetweenVis() {
    return TakeLink(verticalInbetweenVisList, verticalLinkTemplate, false, "Pool Dry, creating newv");
}

// A piece must be returned once per take. Queued twice, it would later be handed to two users at
// the same time.
void ObjectPool::ReturnOneFace(eng::GameObject* s) {
    Park(s);
    oneFaceVisList.Enqueue(s);
}
void ObjectPool::ReturnTwoFace(eng::GameObject* s) {
    Park(s);
    twoFaceVisList.Enqueue(s);
}
void ObjectPool::ReturnHorizontalInbetweenVis(InBetweenVis* l) {
    // Two steps: the link parks its own state, then its object is moved under the pool like any
    // other piece.
    l->Park();
    Park(l->gameObject());
    horizontalInbetweenVisList.Enqueue(l);
}
void ObjectPool::ReturnVerticalInbetweenVis(InBetweenVis* l) {
    l->Park();
    Park(l->gameObject());
    verticalInbetweenVisList.Enqueue(l);
}

} // namespace tc
