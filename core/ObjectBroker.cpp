#include "core/ObjectBroker.h"

namespace tc {

eng::Ref<ObjectBroker> ObjectBroker::instance;

eng::Ref<ObjectBroker> ObjectBroker::Get(eng::World& world) {
    // Tests run several worlds in one process: a locator of another world is not this one's.
    if (eng::alive(instance) && &instance->world() == &world) return instance;
    instance = world.FindObjectOfType<ObjectBroker>();
    return instance;
}

} // namespace tc
