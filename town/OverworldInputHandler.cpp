/*
 * Connects taps in the town to their results: a nav point sends the hero walking and the settings
 * button opens the settings. Listen records the tappables it has subscribed to in NavPoints, which
 * guards against double binding and tells OnDestroy what to unsubscribe.
 */
#include "town/OverworldInputHandler.h"

#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "presentation/FingerTappable.h"
#include "presentation/OverworldJukebox.h"
#include "town/NavPoint.h"
#include "town/OverworldCharacter.h"

namespace tc {

void OverworldInputHandler::Start() {
    if (FingerTappable* b = _settingsButton.get()) b->OnTap.Add(this, &OverworldInputHandler::OnSettings);
    for (NavPoint* point : world().FindObjectsOfType<NavPoint>()) Listen(point);
}

void OverworldInputHandler::Listen(NavPoint* point) {
    if (!point) return;
    auto* collider = point->gameObject()->GetComponent<eng::Collider>();
    auto* tap = point->gameObject()->GetComponent<FingerTappable>();
    // A point turned away here is not recorded, so it can be offered again once its collider is
    // enabled.
    if (!collider || !collider->enabled() || !tap) return;
    for (const auto& heard : NavPoints)
        if (heard.get() == tap) return;
    // The handler keeps a reference and looks it up at the tap, so a point or hero destroyed
    // meanwhile makes the tap do nothing.
    eng::Ref<NavPoint> target(point);
    tap->OnTap.Add(this, [this, target](eng::Object*) {
        if (OverworldCharacter* hero = character.get())
            if (NavPoint* p = target.get()) hero->MoveToNode(p);
    });
    NavPoints.push_back(tap);
}

// The subscriptions call into this object, so they must go before it does.
void OverworldInputHandler::OnDestroy() {
    if (FingerTappable* b = _settingsButton.get()) b->OnTap.RemoveAll(this);
    for (const auto& t : NavPoints)
        if (FingerTappable* tap = t.get()) tap->OnTap.RemoveAll(this);
}

void OverworldInputHandler::OnSettings(eng::Object*) { OpenSettings(); }

void OverworldInputHandler::OpenSettings() {
    const eng::Template& make = Locator::Portrait ? settingsTemplate : wideSettingsTemplate;
    // One settings screen at a time, whatever asks for it.
    if (!make || SettingsOpen()) return;
    // SettingsOpen reads this reference, so it has to be stored for the next request to be
    // refused.
    settingsScreen = world().Instantiate(make, {0, 0, SettingsDepth});
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) j->PlayGenericUIClick(0.8f);
}

bool OverworldInputHandler::MenuKeyPressed(const eng::Input& input) {
    return input.MenuPressed() || input.GetKeyDown(eng::Key::F1);
}

} // namespace tc
