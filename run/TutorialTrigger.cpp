/*
 * Stops the game for a message and starts it again after a tap. Start takes the popup and its tap
 * target out of the room and hides the target; OnTriggerEnter freezes time and slides the popup
 * in; the tap slides it out, and MovedOut then releases time. Between started and complete, a
 * routine puts the time scale back to 0 at the end of every frame.
 */
#include "run/TutorialTrigger.h"

#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider.h"
#include "presentation/FingerNotifier.h"
#include "presentation/FingerTappable.h"
#include "presentation/Jukebox.h"
#include "run/InventoryController.h"
#include "run/TightCharacterColliderHack.h"

namespace tc {

void TutorialTrigger::Start() {
    // In landscape the popup waits 10 higher, 190 instead of 180; the slide out ends there too.
    if (!Locator::Portrait) startPosition.y += 10;
    // The message and its tap target stand on the screen, not in the room that scrolls past.
    if (auto* popup = tutorialObject.get()) {
        popup->transform()->SetParent(nullptr, true);
        popup->transform()->SetPosition(startPosition);
    }
    if (auto* dismiss = tutorialDismiss.get()) {
        dismiss->transform()->SetParent(nullptr, true);
        dismiss->OnTap.Add(this, [this](eng::Object* sender) { tutorialDismiss_OnTap(sender); });
        dismiss->gameObject()->SetActive(false);
    }
    StartRoutine(EndOfEveryFrame());
}

void TutorialTrigger::OnDestroy() {
    // Gone with its message up (the scene left meanwhile): the game must not stay paused.
    if (Showing()) world().time.timeScale = 1;
    // Both were detached from the room in Start, so they would not go away with it.
    if (auto* popup = tutorialObject.get()) world().Destroy(popup);
    if (auto* dismiss = tutorialDismiss.get()) world().Destroy(dismiss->gameObject());
}

eng::Routine TutorialTrigger::EndOfEveryFrame() {
    for (;;) {
        co_await eng::EndOfFrame();
        HoldTime();
    }
}

void TutorialTrigger::HoldTime() {
    eng::Time& clock = world().time;
    // Overrules whatever else set the scale during the frame. It holds through the slide out as
    // well, since complete is set only in MovedOut.
    if (started && !complete && clock.timeScale != 0) clock.timeScale = 0;
}

void TutorialTrigger::OnTriggerEnter(eng::Collider* other) {
    // Only the hero's small collider counts; others that enter are ignored by name.
    if (!other || other->gameObject()->name() != TightCharacterColliderHack::ObjectName) return;
    started = true;
    ++timesShown;
    world().time.timeScale = 0;
    if (auto* popup = tutorialObject.get()) {
        // Time stands still by now, so the slide must ignore the time scale or it would not move.
        eng::Tween::MoveTo(popup, targetPosition, {.time = 0.5f, .ignoreTimeScale = true});
        if (popup->name() == BackpackMessage)
            if (auto backpack = ObjectBroker::Find<InventoryController>(world())) backpack->suspendRolling = false;
    }
    if (auto* dismiss = tutorialDismiss.get()) dismiss->gameObject()->SetActive(true);
    if (auto* jukebox = ObjectBroker::Find<Jukebox>(world()).get()) jukebox->PlaySwipe();
}

void TutorialTrigger::tutorialDismiss_OnTap(eng::Object*) {
    // One tap is enough: the target goes with it, so a second cannot start another slide.
    if (auto* dismiss = tutorialDismiss.get()) dismiss->gameObject()->SetActive(false);
    if (auto* popup = tutorialObject.get()) {
        // Ends a slide in that is still running, so that two tweens do not pull at the popup.
        eng::Tween::Stop(popup);
        eng::Tween::MoveTo(popup, startPosition,
                           {.time = 0.3f, .easing = eng::Ease::Linear, .ignoreTimeScale = true,
                            .onComplete = [this] { MovedOut(); }});
    } else {
        // Without a popup no tween would report back, and time would stay stopped.
        MovedOut();
    }
    if (auto* jukebox = ObjectBroker::Find<Jukebox>(world()).get()) jukebox->PlayGenericUiClick();
}

void TutorialTrigger::MovedOut() {
    world().time.timeScale = 1;
    // Set in the same call as the time scale; otherwise HoldTime would stop the game again at the
    // end of the frame.
    complete = true;
    FingerNotifier* finger = completeNotifier.get();
    if (!finger) return;
    if (Locator::Portrait) {
        finger->GoWithMovement({51.85814f, 80.9167f, -13.30442f}, 1.2f);
    } else {
        finger->transform()->Translate({300, 110, 0});
        finger->GoWithMovement({-90.85814f, 41.9167f, -13.30442f}, 0.8f);
    }
}

} // namespace tc
