#pragma once
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tc {

// The scene's locator of service objects: the database, the player, the rules filter, the run
// director (`GameDirector`, or `GameDirectorBase` as the board sees it), the hero, the shake
// controller, the bus, the corridor and interaction controllers, the pools and the sound players.
// Each is asked for by its own type. The first request finds it by type and the reference is kept
// while its object lives; a missing or destroyed one is searched for again at the next request, so
// after a scene change the new scene's objects are found. A scene may also set a reference outright
// (the tile and flash pools), which is then handed out without a search.
//
// The locator names no service type itself, so that it can sit below all of them: a service is
// found with `ObjectBroker::Find<Database>(world())` and kept by the caller as a Ref.
class ObjectBroker : public eng::Component {
public:
    // The world's locator: `instance` while it lives in that world, else the first active one found
    // by type, kept in `instance` (also when none is found). Empty in a scene without one.
    static eng::Ref<ObjectBroker> Get(eng::World& world);

    // A service of the world: through its locator when the scene holds one, else by type (the small
    // worlds that tests build hold none, and there nothing is kept).
    template <class T>
    static eng::Ref<T> Find(eng::World& world) {
        if (eng::Ref<ObjectBroker> broker = Get(world)) return broker->Service<T>();
        return eng::Ref<T>(world.FindObjectOfType<T>());
    }

    // The first active object of type T (or derived from it), found once and kept while it lives.
    template <class T>
    eng::Ref<T> Service() {
        eng::Ref<eng::Component>& kept = kept_[std::type_index(typeid(T))];
        if (!eng::alive(kept)) kept = eng::Ref<eng::Component>(world().FindObjectOfType<T>());
        return eng::Ref<T>(static_cast<T*>(kept.get()));
    }

    // A reference set in the scene; Service<T> hands it out while it lives.
    template <class T>
    void Set(T* service) {
        kept_[std::type_index(typeid(T))] = eng::Ref<eng::Component>(service);
    }

    static eng::Ref<ObjectBroker> instance;

private:
    std::unordered_map<std::type_index, eng::Ref<eng::Component>> kept_;
};

} // namespace tc
