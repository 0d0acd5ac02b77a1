/*
 * Plays a one-shot swipe hint. Update waits for doit, then Swipe queues two tweens: a short move
 * back to the start, and a delayed glide to the end. The first one's completion turns the trail
 * on, and the second's turns it off and destroys the pointer.
 */
#include "board/SwipePointer.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

// Shared by all pointers, so it outlives each of them: the first swipe runs as given, the second
// swapped, the third as given again.
bool SwipePointer::Reverse = false;

void SwipePointer::Update() {
    if (!doit) return;
    // Cleared first so that the swipe starts once and not on each frame.
    doit = false;
    Swipe();
}

void SwipePointer::Swipe() {
    startPoint.z = kDepth;
    endPoint.z = kDepth;
    // The end points are read here, so they must be set before doit.
    if (Reverse) std::swap(startPoint, endPoint);
    Reverse = !Reverse;
    // After any swap, with start x 0, end x 20 and a warmupAmount of 0.25, the pointer appears at
    // x 5, slides back to 0, then glides to 20.
    eng::Vec3 shown = startPoint + (endPoint - startPoint) * std::clamp(warmupAmount, 0.0f, 1.0f);
    transform()->SetPosition({shown.x, shown.y, kDepth});
    eng::Tween::MoveTo(gameObject(), startPoint,
                       {.time = warmupTime, .easing = eng::Ease::OutExpo, .onComplete = [this] { WarmupComplete(); }});
    // Both tweens are created now; the delay holds this one until the warmup has ended. With the
    // default times the pointer is gone after 0.4 + 1.0 = 1.4 seconds.
    eng::Tween::MoveTo(gameObject(), endPoint,
                       {.time = swipeTime, .delay = warmupTime, .easing = eng::Ease::OutExpo,
                        .onComplete = [this] { KillAnim(); }});
}

void SwipePointer::WarmupComplete() {
    if (particles) particles->SetActive(true);
}

void SwipePointer::KillAnim() {
    if (particles) particles->SetActive(false);
    world().Destroy(gameObject());
}

// The copy does nothing until its creator sets the points and then doit.
eng::Template MakeSwipePointerTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("SwipePointer");
        auto* p = go->AddComponent<SwipePointer>();
        go->AddComponent<eng::SpriteRenderer>()->SetSprite("SwipePointer");
        eng::GameObject* trail = w.CreateGameObject("SwipeTrail", go->transform());
        trail->transform()->SetLocalPosition({0, 0, 0.5f}); // behind the hand
        auto* e = trail->AddComponent<eng::ParticleEmitter>();
        e->sprite = "SwipeSpark";
        e->rate = 40;
        e->speedMin = 1;
        e->speedMax = 4;
        e->startLifetime = 0.5f;
        e->startSize = 3;
        e->endSize = 0.5f;
        e->startColor = {1, 0.95f, 0.6f, 1};
        e->endColor = {1, 0.6f, 0.2f, 0};
        trail->SetActive(false);
        p->particles = trail;
        return go;
    };
}

} // namespace tc
