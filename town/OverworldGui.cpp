#include "town/OverworldGui.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "town/UpgradeConfirmationGui.h"

namespace tc {

void OverworldGui::Update() {
    if (!eng::Input::Of(world()).BackPressed()) return;
    if (BackKeyTakenByDialog(world())) return;
    CloseGui();
}

bool OverworldGui::BackKeyTakenByDialog(eng::World& world) {
    return world.FindObjectOfType<UpgradeConfirmationGui>() != nullptr;
}

} // namespace tc
