/*
 * Moves the referenced object to the locator's shield position once, skipping an unset reference.
 */
#include "run/ControllerSwitcher.h"

#include "core/Locator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace tc {

void ControllerSwitcher::Awake() {
    if (auto* indicator = ShieldIndicator.get()) indicator->transform()->SetPosition(Locator::ShieldPosition());
}

} // namespace tc
