/*
 * Runs the world without a display, passing the same step to Frame however long a frame really
 * takes.
 */
#include "engine/backend/null/NullBackend.h"

#include <cmath>

namespace eng {

NullBackend::NullBackend(World& world, int width, int height, float step)
    : world_(world), window_(width, height), step_(step), input_(Input::Of(world)) {
    platform_ = world.SetService(std::make_shared<Platform>(world, &window_));
}

void NullBackend::Step(int frames) {
    for (int i = 0; i < frames && !world_.QuitRequested(); ++i) world_.Frame(step_);
}

int NullBackend::FramesFor(double seconds) const {
    if (seconds <= 0) return 0;
    // The small subtraction absorbs rounding error: a quotient of 10.0000001 gives 10 frames, not
    // 11.
    return static_cast<int>(std::ceil(seconds / step_ - 1e-6));
}

} // namespace eng
