#include "core/ObjectBroker.h"

namespace tc {

eng::Ref<ObjectBroker> ObjectBroker::instance;

eng::Ref<ObjectBroker> ObjectBroker::Get() {
    if (eng::alive(instance)) return instance;
    instance = GetObjectOfType<ObjectBroker>();
    return instance;
}

} // namespace tc
