/*
 * Hands out handler ids from one shared atomic counter, starting at 1.
 */
#include "core/Event.h"

namespace tc::detail {

EventHandlerId NextEventHandlerId() {
    static std::atomic<EventHandlerId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace tc::detail
