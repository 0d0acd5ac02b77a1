/*
 * Closes a town screen on the back key unless an upgrade confirmation is present, and holds two
 * helpers the screens share.
 */
#include "town/OverworldGui.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "engine/physics/Collider.h"
#include "engine/input/Input.h"
#include "town/UpgradeConfirmationGui.h"

namespace tc {

void OverworldGui::Update() {
    if (!eng::Input::Of(world()).BackPressed()) return;
    // The press is left to the dialog, so the screen beneath stays open until a later press.
    if (BackKeyTakenByDialog(world())) return;
    CloseGui();
}

bool OverworldGui::BackKeyTakenByDialog(eng::World& world) {
    return world.FindObjectOfType<UpgradeConfirmationGui>() != nullptr;
}

void ScreenHelp::SetCollider(eng::Component* c, bool on) {
    if (!c) return;
    if (auto* col = c->gameObject()->GetComponent<eng::Collider>()) col->SetEnabled(on);
}

const eng::Localization& ScreenHelp::LocalizationOf(eng::World& world) {
    // Static, so the returned reference stays valid after the call.
    static const eng::Localization none;
    const eng::Localization* loc = world.Service<eng::Localization>();
    return loc ? *loc : none;
}

} // namespace tc
