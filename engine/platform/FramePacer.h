#pragma once

namespace eng {

// Keeps a loop at a target frame rate: after each frame it says how long to wait. A loop that falls
// behind starts afresh from now rather than racing to catch up.
class FramePacer {
public:
    // Seconds to wait after a frame that ended at now (seconds on any steady clock); 0 when
    // targetFps <= 0 (as fast as the display's vertical sync allows).
    double Wait(double now, int targetFps);

private:
    double deadline_ = -1;
    int lastFps_ = 0;
};

} // namespace eng
