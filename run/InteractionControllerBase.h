#pragma once
#include "core/Types.h"
#include "engine/core/Component.h"

namespace tc {

class RoomComponent;
class RoomMob;

// The hero's side of the corridor as the rest of the run sees it: whether he walks, what he stands
// at, and the calls that reach the engaged component. The match rewards, the run director and the
// item effects call it; the standard run's controller implements it, tests use fakes.
class InteractionControllerBase : public eng::Component {
public:
    bool moving = false; // the hero walks; the director reads it every frame

    // After every match of a move.
    virtual void NotifyMatch(BlockType type, int count, MatchSource source) = 0;

    // The component the hero stands at, or null.
    virtual RoomComponent* EngagedComponent() const { return nullptr; }
    // The engaged mob, or null when nothing or a chest or door is engaged.
    virtual RoomMob* GetEngagedMob() const { return nullptr; }
    // The engaged chest or door, or null.
    virtual RoomComponent* GetEngagedUnlockable() const { return nullptr; }

    // A landed hit (the hero's attacks, damage items) on the engaged mob; nothing without one.
    virtual void DamageEngaged(AttackSource source, int damage, AttackSpecialEffect special, MatchSource mSource,
                               bool orbSource) {}
    // An unlocking item opens `amount` locks of the engaged chest or door; nothing for a mob.
    virtual void UnlockEngaged(int amount) {}
};

// The frame tint round the corridor: one colour while the hero walks, another while he stands
// engaged. The run display implements it.
class ColorChromeBase : public eng::Component {
public:
    virtual void SetProgress() = 0;
    virtual void SetEngaged() = 0;
};

} // namespace tc
