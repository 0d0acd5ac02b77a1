/*
 * Takes a row of padlocks through its life with tweens. Initialise builds the row and slides it in
 * from an offset, UpdateLockDisplay swaps sprites and starts bursts as the unlocked total grows,
 * and AnimateAway slides the row out and destroys it. Initialise has to come first, since it sets
 * the rest position, lock count and padlock list that the later calls read. The total passed in is
 * a running one, not an increment.
 */
#include "run/LockDisplay.h"

#include <algorithm>

#include "core/LayerHelp.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/FadeSprite.h"

namespace tc {

void LockDisplay::DestroyLater(eng::GameObject* burst) {
    // A timer on the burst itself: it outlives the row when the row goes first.
    eng::World* w = &world();
    // The timer captures the world and a Ref, not this. After the last unlock the row is gone at
    // about 1.4 s (AwayDelay plus SlideTime), while the burst lasts 1.5 s.
    eng::Ref<eng::GameObject> ref(burst);
    eng::Tween::Value(burst, 0.0f, 1.0f, {.time = UnlockAnimationLife, .easing = eng::Ease::Linear, .onComplete = [w, ref] {
                                              if (auto* g = ref.get()) w->Destroy(g);
                                          }});
}

void LockDisplay::Initialise(int amount, eng::Vec3 startPos) {
    // The row stands on the contract layer whatever the depth of its chest or door.
    const eng::Transform* parent = transform()->parent();
    // Local z plus the parent's z has to give the layer: under a parent at z 3 the local z is the
    // layer minus 3. This holds for a parent that is neither scaled nor rotated.
    startPos.z = LayerHelp::ContractLayer - (parent ? parent->position().z : 0.0f);
    restPosition_ = startPos;
    transform()->SetLocalPosition(startPos + startPositionOffset);
    // Keeps the amount asked for even when fewer padlocks get made, so the row still waits for the
    // full count before it leaves.
    locks = amount;
    for (int i = 0; i < amount; ++i) {
        if (!lockTemplate) break;
        // The row grows from its own origin: with a step of 7, three padlocks stand at x 0, 7 and
        // 14, and a start of RowStart(3) = -7 centres them.
        const eng::Vec3 at{static_cast<float>(i) * lockSeperator.x, static_cast<float>(i) * lockSeperator.y, 0};
        eng::GameObject* lock = world().Instantiate(lockTemplate, {}, transform());
        if (!lock) continue;
        lock->transform()->SetLocalPosition(at);
        lockItems.emplace_back(lock);
    }
    slideIn_ = eng::Tween::MoveTo(gameObject(), startPos,
                                  {.time = SlideTime, .local = true, .onComplete = [this] { InPosition(); }});
}

void LockDisplay::UpdateLockDisplay(int totalUnlocked) {
    // The first totalUnlocked of the row by place; one gone from its place is skipped, not replaced.
    const int shown = std::min(totalUnlocked, static_cast<int>(lockItems.size()));
    // Starts at 0, so padlocks already open get the open sprite again, but only those from
    // currentUnlocked on burst: going from 1 to 3 bursts indices 1 and 2.
    for (int i = 0; i < shown; ++i) {
        eng::GameObject* lock = lockItems[static_cast<size_t>(i)].get();
        if (!lock) continue;
        if (auto* sprite = lock->GetComponent<eng::SpriteRenderer>()) sprite->SetSprite(UnlockedSprite);
        if (i < currentUnlocked || !unlockAnimationTemplate) continue;
        eng::GameObject* burst =
            world().Instantiate(unlockAnimationTemplate, lock->transform()->position() + UnlockAnimationOffset);
        if (burst) DestroyLater(burst);
    }
    currentUnlocked = totalUnlocked;
    if (totalUnlocked >= locks) AnimateAway();
}

void LockDisplay::DismissAsIs() { AnimateAway(); }

void LockDisplay::AnimateAway() {
    // A further call must not start a second slide, whose end would destroy the object again.
    if (animatingAway_) return;
    animatingAway_ = true;
    // From where the row rests, so that a call during the slide-in does not aim short.
    eng::Tween::MoveTo(gameObject(), restPosition_ + startPositionOffset,
                       {.time = SlideTime,
                        .delay = AwayDelay,
                        .local = true,
                        .onStart = [this] { slideIn_.Stop(); },
                        .onComplete = [this] { FinishedAnimatingAway(); }});
}

void LockDisplay::FinishedAnimatingAway() { world().Destroy(gameObject()); }

eng::Template LockDisplay::MakeTemplate() {
    return [](eng::World& w) {
        eng::GameObject* go = w.CreateGameObject("LockDisplay");
        auto* display = go->AddComponent<LockDisplay>();
        display->lockSeperator = {Spacing, 0, 0};
        display->startPositionOffset = {0, 14, 0}; // down from the ceiling, and back up
        display->lockTemplate = [](eng::World& w2) {
            eng::GameObject* lock = w2.CreateGameObject("Padlock");
            lock->AddComponent<eng::SpriteRenderer>()->SetSprite("LockLocked");
            return lock;
        };
        display->unlockAnimationTemplate = [](eng::World& w2) {
            eng::GameObject* burst = w2.CreateGameObject("PadlockBurst");
            auto* sprite = burst->AddComponent<eng::SpriteRenderer>();
            sprite->SetSprite("LockSparkle1");
            burst->AddComponent<eng::SpriteAnimator>()->Play("LockSparkle");
            auto* fade = burst->AddComponent<FadeSprite>();
            // Has to stay below UnlockAnimationLife (1.5 s), or the burst is destroyed before its
            // fade is over.
            fade->fadeDuration = 0.9f;
            // Gold sparks thrown up and falling back, as from a struck lock.
            auto* sparks = burst->AddComponent<eng::ParticleEmitter>();
            sparks->sprite = "LockSpark";
            // No steady stream: the sparks come from the one burst at the start.
            sparks->emitting = false;
            sparks->burstOnStart = 12;
            sparks->startLifetime = 0.6f;
            sparks->lifetimeJitter = 0.15f;
            sparks->speedMin = 12;
            sparks->speedMax = 22;
            sparks->spread = 120;
            sparks->gravity = 40;
            sparks->startColor = {1, 0.9f, 0.45f, 1};
            sparks->endColor = {1, 0.55f, 0.15f, 0};
            sparks->startSize = 1.6f;
            sparks->endSize = 0.4f;
            return burst;
        };
        return go;
    };
}

} // namespace tc
