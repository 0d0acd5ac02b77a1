/*
 * Counts running moves down and tells the caller when the last one ends.
 */
#include "board/GridReadinessManager.h"

#include "engine/core/Log.h"

namespace tc {

bool GridReadinessManager::Pop() {
    --currentCount;
    if (currentCount < 0) {
        eng::Log::Warning("Whut");
        return false;
    }
    return currentCount == 0;
}

} // namespace tc
