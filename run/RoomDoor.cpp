/*
 * Counts a door's locks down through key matches and loose keys, then opens it and fades out the
 * shroud behind it. Activate has to run first, since it fills locksLeft and finds the event
 * publisher. Both notify methods end in DoFinish, whose Handled flag shuts out later unlocks.
 */
#include "run/RoomDoor.h"

#include <algorithm>
#include <string>

#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace tc {

void RoomDoor::Awake() { gameObject()->SetName("RoomDoor" + std::to_string(eng::Random::Range(1, 100000))); }

void RoomDoor::Activate() {
    _theEventPublisher = ObjectBroker::Find<EventPublisher>(world());
    locksLeft = locks; // doors keep their own count: the lock perks are for chests
    ShowLocks("LockDisplayFor" + gameObject()->name());
}

void RoomDoor::NotifyMatch(BlockType type, int count, MatchSource source) {
    if (Handled || type != BlockType::Key) return;
    // A match of three keys opens one lock and a match of five opens three; surplus keys are lost
    // at zero.
    locksLeft = std::max(locksLeft - (count - 2), 0);
    ++unlockActionsTaken;
    UpdateLocks();
    if (source == MatchSource::ScrollTransform && locksLeft == 0) {
        if (auto* bus = _theEventPublisher.get())
            bus->FireItemUnlockedByScroll();
        else
            eng::Log::Debug("Event publisher is null wtf!");
    }
    if (locksLeft == 0) DoFinish();
}

void RoomDoor::NotifyKey(int amount) {
    if (Handled) return;
    ++unlockActionsTaken;
    locksLeft = std::max(locksLeft - amount, 0);
    UpdateLocks();
    if (locksLeft == 0) DoFinish();
}

void RoomDoor::DoFinish() {
    if (Handled) return;
    if (auto* s = doorSprite.get()) s->SetSprite(OpenSprite);
    // Set before the finish signal goes out, so an unlock sent in answer to it is ignored.
    Handled = true;
    if (playUnlockSound) playUnlockSound();
    RaiseComponentFinished();
    StartRoutine(AlphaShroudAway());
}

eng::Routine RoomDoor::AlphaShroudAway() {
    float alpha = 1;
    while (alpha > 0) {
        if (auto* s = shroudSprite.get()) s->color = eng::Color(1, 1, 1, alpha);
        // With frames of 0.02 s a step takes off 0.06, so the fade needs 17 steps.
        alpha -= 3 * world().time.deltaTime;
        co_await eng::WaitForSeconds(0.01f);
    }
    // The last alpha drawn in the loop is still above zero; this clears the remainder.
    if (auto* s = shroudSprite.get()) s->color = eng::Color(1, 1, 1, 0);
}

} // namespace tc
