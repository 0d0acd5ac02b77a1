#include "presentation/TransitionRemover.h"

#include "engine/core/World.h"
#include "presentation/LevelTransition.h"

namespace tc {

void TransitionRemover::Awake() { StartRoutine(RemoveNextFrame()); }

eng::Routine TransitionRemover::RemoveNextFrame() {
    // Made while the scene loads: its first frame runs under the resting curtain, which leaves on the second.
    co_await eng::Frames(2);
    LevelTransition::MoveAwayFirst(world());
}

} // namespace tc
