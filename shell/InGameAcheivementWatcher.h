#pragma once
#include "data/EventArgs.h"
#include "engine/core/Component.h"

namespace tc {

class EventPublisher;
class InactiveRoomMob;
class Socialite;

// The run's achievements: earned from the run's event bus and handed to the front.
class InGameAcheivementWatcher : public eng::Component {
public:
    eng::Ref<Socialite> socialite;
    eng::Ref<EventPublisher> bus;

    void Start() override;

private:
    void Report(std::string_view name);
    void OnMobKilled(eng::Object* sender, const EventArgs<InactiveRoomMob*>& e);
    void OnChainPerformed(eng::Object* sender, const EventArgs<int>& e);
};

} // namespace tc
