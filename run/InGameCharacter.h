#pragma once
#include "core/Containers.h"
#include "core/Types.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "run/InGameCharacterBase.h"

namespace tc {

class BattlefieldFilter;
class EventPublisher;
class InteractionControllerBase;
class RoomMob;

// One queued lunge of the hero.
struct AttackData {
    bool isChestOpen = false; // an unlock lunge
    RoomMob* CurrentMob = nullptr;
    AttackSource Source = AttackSource::Sword;
    int WithModifier = 1;     // the match's attack multiplier
    tc::MatchSource MatchSource = tc::MatchSource::None;
};

// The run's hero. Every sword or staff match at a mob queues an attack lunge, every key match at a
// chest or door an unlock lunge; they run one at a time, first in first out, and a landed attack
// lunge raises PlayerAttack. The queue empties whenever nothing is engaged.
class InGameCharacter : public InGameCharacterBase {
public:
    static constexpr float UnlockDelayExtra = 0.2f;
    static constexpr float UnlockStandbyExtra = 0.3f;
    static constexpr float UnlockCheckWait = 0.1f;
    static constexpr float UnlockReleaseWait = 0.4f;

    ylQueue<AttackData> queuedAttacks;

    // Set in the scene.
    eng::Template attackEffectTemplate;
    eng::Vec3 attackOffset{-9, 0, 0}; // the lunge goes to home.x - offset.x: toward the mob
    float attackTime = 0.12f;
    float waitTime = 0.08f;
    float retractTime = 0.25f;

    eng::Vec3 moddedAttackOffset{};
    eng::Vec3 moddedUnlockOffset{};

    eng::Ref<EventPublisher> _theEventPublisher;
    eng::Ref<BattlefieldFilter> _theBattlefieldFilter;
    eng::Ref<InteractionControllerBase> _theInteractionController;

    void Start() override;
    void Update() override;

    void DoAttack(RoomMob* mob, AttackSource source, int withModifier, MatchSource matchSource, bool chestOpen);
    void SetHomePosition(eng::Vec3 home) override;

    void ActuallyDoAttack(const AttackData& data);
    void AttackAnimationComplete(AttackSource source, int withModifier, MatchSource matchSource);

private:
    bool NothingEngaged() const;
    eng::Vec3 Forward(eng::Vec3 offset, float t) const;
    eng::Routine DoAttackAnim(float time, eng::Vec3 offset, AttackData data);
    eng::Routine DoUnlock(float time, eng::Vec3 offset);
    eng::Routine DoReturn(float retract, float delay, eng::Vec3 offset, float standby);
    eng::Routine WaitThenCheck();

    eng::RoutineHandle returnRoutine_;
};

} // namespace tc
