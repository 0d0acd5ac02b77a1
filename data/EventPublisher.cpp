/*
 * Raises PlayerAttacked with the damage amount, or only logs when it has no handlers.
 */
#include "data/EventPublisher.h"

#include "engine/core/Log.h"

namespace tc {

void EventPublisher::FireMobAttack(int amount) {
    if (!PlayerAttacked.HasHandlers()) {
        eng::Log::Debug("No subcribers for FireMobAttack");
        return;
    }
    PlayerAttacked.Raise(this, amount);
}

} // namespace tc
