/*
 * Advances a deadline by one period per call, so a slightly late frame gets a shorter wait
 * afterwards.
 */
#include "engine/platform/FramePacer.h"

namespace eng {

double FramePacer::Wait(double now, int targetFps) {
    if (targetFps <= 0) {
        deadline_ = -1;
        return 0;
    }
    double period = 1.0 / targetFps;
    // At 50 fps, being over 0.02 s late restarts from now.
    if (deadline_ < 0 || targetFps != lastFps_ || now - deadline_ > period) deadline_ = now;
    lastFps_ = targetFps;
    deadline_ += period;
    return deadline_ > now ? deadline_ - now : 0;
}

} // namespace eng
