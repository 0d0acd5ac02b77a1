#pragma once
#include "engine/core/World.h"

namespace tc {

// The first active object of type T (or derived from it) in the loaded and persistent objects, or an
// empty reference. Not cached: keep the result, or use the ObjectBroker.
template <class T>
eng::Ref<T> GetObjectOfType(eng::World& world) {
    return eng::Ref<T>(world.FindObjectOfType<T>());
}
template <class T>
eng::Ref<T> GetObjectOfType() {
    eng::World* w = eng::World::Current();
    return w ? GetObjectOfType<T>(*w) : eng::Ref<T>();
}
template <class T>
eng::Ref<T> FindZObjectOfType() {
    return GetObjectOfType<T>();
}

} // namespace tc
