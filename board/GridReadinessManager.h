#pragma once

namespace tc {

// Counts the moves of one refill step that are still running.
class GridReadinessManager {
public:
    void Push() { ++currentCount; }
    // True when the count is now 0. More pops than pushes log "Whut" and answer false.
    bool Pop();
    int Count() const { return currentCount; }

private:
    int currentCount = 0;
};

} // namespace tc
