/*
 * Turns a tap into a curtain that loads the town scene. The flag is raised before the curtain is
 * made and not lowered here, so further taps are ignored.
 */
#include "presentation/ReturnTap.h"

#include "engine/core/GameObject.h"
#include "presentation/FingerTappable.h"
#include "presentation/LevelTransition.h"

namespace tc {

void ReturnTap::Start() {
    if (tappable) tappable->OnTap.Add(this, &ReturnTap::OnTap);
}

void ReturnTap::OnTap(eng::Object*) {
    if (doingTransition) return;
    doingTransition = true;
    eng::GameObject* go = world().Instantiate(transitionTemplate);
    if (auto* curtain = go ? go->GetComponent<LevelTransition>() : nullptr)
        curtain->TransitionToLevelDown(LevelTransition::TownScene(world()));
}

} // namespace tc
