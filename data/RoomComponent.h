#pragma once
#include "core/Event.h"
#include "core/Types.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tc {

class InactiveRoomMob;

enum class RoomComponentKind { Mob, Chest, Door };

// What the hero meets in a room: a mob, a chest or a door. The interaction controller is the only
// engager: it calls Activate on contact, forwards every match while engaged through NotifyMatch and
// lets the hero walk on when ComponentFinished is raised. The lower layers (the run statistics)
// tell the kinds apart through Kind.
class RoomComponent : public eng::Component {
public:
    bool Handled = false; // set once the component is done with (dead, opened)

    // Raised once, when the component is done; sender is the component.
    Event<> ComponentFinished;

    // The corridor notification shown over the component (rewards, found items); set in the scene.
    eng::Template corridorNotificationTemplate;

    virtual RoomComponentKind Kind() const = 0;
    // The mob's definition; null for chests and doors.
    virtual InactiveRoomMob* MobDefinition() const { return nullptr; }

    // The hero has engaged the component.
    virtual void Activate() {}
    // A board match while the component is engaged.
    virtual void NotifyMatch(BlockType /*type*/, int /*count*/, MatchSource /*source*/) {}
    // Chests and doors: an unlocking item opens `amount` locks at once. Mobs ignore it.
    virtual void NotifyKey(int /*amount*/) {}

    bool IsUnlockable() const { return Kind() != RoomComponentKind::Mob; }
    bool HasRaisedFinished() const { return finishedRaised_; }

protected:
    // A second call does nothing: the controller must hear of each component once.
    void RaiseComponentFinished() {
        if (finishedRaised_) return;
        finishedRaised_ = true;
        ComponentFinished.Fire(this);
    }

private:
    bool finishedRaised_ = false;
};

} // namespace tc
