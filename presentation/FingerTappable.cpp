/*
 * Tap reports to the handlers of OnTap, while Depressed and Release only swap the button's
 * picture. ForceState(true) holds the pressed picture, and both then change nothing until
 * ForceState(false) restores the normal one.
 */
#include "presentation/FingerTappable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void FingerTappable::Tap() {
    if (!OnTap.HasHandlers()) {
        eng::Log::Warning("Tapped " + gameObject()->name() + " but nobody cares");
        return;
    }
    OnTap.Fire(this);
}

void FingerTappable::Depressed() {
    if (!forcedState) ShowPressed();
}

void FingerTappable::Release() {
    if (!forcedState) ShowReleased();
}

void FingerTappable::ForceState(bool down) {
    forcedState = down;
    if (down) ShowPressed();
    else ShowReleased();
}

void FingerTappable::ShowPressed() {
    auto* s = gameObject()->GetComponent<eng::SpriteRenderer>();
    if (!s) return;
    // Only these two button sprites have a pressed picture here; a sprite of another name stays as
    // it is.
    if (s->spriteName() == "WideSmallButton") s->SetSprite("WideSmallDown");
    if (s->spriteName() == "SmallButton") s->SetSprite("SmallButtonDown");
}

void FingerTappable::ShowReleased() {
    auto* s = gameObject()->GetComponent<eng::SpriteRenderer>();
    if (!s) return;
    // The exact reverse of the swaps in ShowPressed, so a new button picture needs an entry in
    // both.
    if (s->spriteName() == "WideSmallDown") s->SetSprite("WideSmallButton");
    if (s->spriteName() == "SmallButtonDown") s->SetSprite("SmallButton");
}

} // namespace tc
