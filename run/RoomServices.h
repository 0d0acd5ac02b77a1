#pragma once
#include "data/EventPublisher.h"
#include "board/GameDirectorBase.h"
#include "core/GetObjectOfType.h"
#include "core/ObjectBroker.h"
#include "profile/Database.h"
#include "profile/BattlefieldFilter.h"

namespace tc::RoomServices {

// The scene's services as the corridor's components find them: through the scene's locator when
// it has one, else by type.
inline eng::Ref<ObjectBroker> Broker() { return ObjectBroker::Get(); }

inline eng::Ref<EventPublisher> Bus(eng::World& w) { return GetObjectOfType<EventPublisher>(w); }
inline eng::Ref<BattlefieldFilter> Filter(eng::World& w) {
    if (auto b = Broker()) return b->BattlefieldFilter();
    return GetObjectOfType<BattlefieldFilter>(w);
}
inline eng::Ref<GameDirectorBase> Director(eng::World& w) {
    if (auto b = Broker()) return b->GameDirector();
    return GetObjectOfType<GameDirectorBase>(w);
}
inline eng::Ref<tc::Database> Database(eng::World& w) {
    if (auto b = Broker()) return b->Database();
    return GetObjectOfType<tc::Database>(w);
}

} // namespace tc::RoomServices
