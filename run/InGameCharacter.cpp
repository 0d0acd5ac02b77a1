/*
 * Queues the hero's lunges and plays them one by one. Update starts the next when attacking is
 * clear, and ActuallyDoAttack then launches two routines side by side: one moves him out, the
 * other waits for that and brings him back. Normally DoReturn clears attacking at the end; when
 * the target is finished, AttackAnimationComplete or WaitThenCheck stops the return and clears it
 * earlier. All positions are computed from homePosition.
 */
#include "run/InGameCharacter.h"

#include <algorithm>
#include <cmath>

#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "data/RoomComponent.h"
#include "engine/core/GameObject.h"
#include "presentation/Jukebox.h"
#include "profile/BattlefieldFilter.h"
#include "run/InteractionControllerBase.h"

namespace tc {

namespace {
// The lunge's exponential ease-out.
float E(float a, float b, float t) { return a + (b - a) * (1 - std::pow(2.0f, -10 * std::min(t, 1.0f))); }
} // namespace

void InGameCharacter::Start() {
    _theEventPublisher = ObjectBroker::Find<EventPublisher>(world());
    _theBattlefieldFilter = ObjectBroker::Find<BattlefieldFilter>(world());
    // Only x is changed by the filter's bonuses; without a filter both lunges keep the plain
    // offset.
    moddedUnlockOffset = moddedAttackOffset = attackOffset;
    if (auto* f = _theBattlefieldFilter.get()) {
        moddedUnlockOffset.x = f->UnlockEnergyBonus(attackOffset.x);
        moddedAttackOffset.x = f->KillEnergyBonus(attackOffset.x);
    }
    _theInteractionController = ObjectBroker::Find<InteractionControllerBase>(world());
}

bool InGameCharacter::NothingEngaged() const {
    auto* ic = _theInteractionController.get();
    // A missing controller counts as nothing engaged, so the queue is then kept empty.
    return !ic || !ic->EngagedComponent();
}

void InGameCharacter::Update() {
    // Runs before the dequeue, so that lunges left over from a finished target are dropped and not
    // played at empty air.
    if (NothingEngaged()) queuedAttacks.Clear();
    if (!attacking && queuedAttacks.Count() > 0) {
        const AttackData next = queuedAttacks.Dequeue();
        attacking = true;
        ActuallyDoAttack(next);
    }
}

void InGameCharacter::DoAttack(RoomMob* mob, AttackSource source, int withModifier, MatchSource matchSource,
                               bool chestOpen) {
    queuedAttacks.Enqueue({chestOpen, mob, source, withModifier, matchSource});
}

void InGameCharacter::SetHomePosition(eng::Vec3 home) {
    homePosition = home;
    // During a lunge the routines read homePosition on every step and take up the new home
    // themselves; placing him here would make him jump.
    if (!attacking) transform()->SetPosition(home);
}

void InGameCharacter::ActuallyDoAttack(const AttackData& data) {
    if (auto jukebox = ObjectBroker::Find<Jukebox>(world())) jukebox->PlaySwipe();
    if (data.isChestOpen) {
        StartRoutine(DoUnlock(attackTime, moddedUnlockOffset));
        // With the default times the return holds from 0.12 + 0.2 = 0.32 s. WaitThenCheck decides
        // at about 0.12 + 0.1 = 0.22 s, early enough to stop it first.
        returnRoutine_ = StartRoutine(
            DoReturn(retractTime, attackTime + UnlockDelayExtra, moddedUnlockOffset, waitTime + UnlockStandbyExtra));
    } else {
        StartRoutine(DoAttackAnim(attackTime, moddedAttackOffset, data));
        // The delay equals the outward time, so the hold starts as the lunge ends: 0.12 s out,
        // 0.08 s held, 0.25 s back.
        returnRoutine_ = StartRoutine(DoReturn(retractTime, attackTime, moddedAttackOffset, waitTime));
    }
}

eng::Vec3 InGameCharacter::Forward(eng::Vec3 offset, float t) const {
    // Subtracting a negative offset moves him right: from home x -40 with offset -9 he ends near
    // -31.
    return {E(homePosition.x, homePosition.x - offset.x, t), homePosition.y, homePosition.z};
}

// The data is taken by value because the routine outlives Update's local copy.
eng::Routine InGameCharacter::DoAttackAnim(float time, eng::Vec3 offset, AttackData data) {
    float elapsed = 0;
    while (elapsed < time) {
        elapsed += world().time.deltaTime;
        transform()->SetPosition(Forward(offset, elapsed / time));
        co_await eng::EndOfFrame();
    }
    AttackAnimationComplete(data.Source, data.WithModifier, data.MatchSource);
}

void InGameCharacter::AttackAnimationComplete(AttackSource source, int withModifier, MatchSource matchSource) {
    if (attackEffectTemplate) world().Instantiate(attackEffectTemplate, transform()->position() + eng::Vec3{5, 0, 0});
    // Raised before the check below, because its handlers may finish the engaged component.
    if (auto* bus = _theEventPublisher.get()) bus->FirePlayerAttack(source, withModifier, matchSource);
    // The hit may have killed the mob: the next lunge must not wait for this one's return.
    if (NothingEngaged()) {
        attacking = false;
        // With the return stopped he stays out at the lunge's end until he is moved again, as
        // InteractionController::Progress does.
        StopRoutine(returnRoutine_);
    }
}

eng::Routine InGameCharacter::DoUnlock(float time, eng::Vec3 offset) {
    float elapsed = 0;
    while (elapsed < time) {
        elapsed += world().time.deltaTime;
        transform()->SetPosition(Forward(offset, elapsed / time));
        co_await eng::EndOfFrame();
    }
    StartRoutine(WaitThenCheck());
}

eng::Routine InGameCharacter::WaitThenCheck() {
    co_await eng::WaitForSeconds(UnlockCheckWait);
    auto* ic = _theInteractionController.get();
    RoomComponent* engaged = ic ? ic->EngagedComponent() : nullptr;
    if (engaged && !engaged->Handled) co_return; // still locked: the return runs on
    StopRoutine(returnRoutine_);
    co_await eng::WaitForSeconds(UnlockReleaseWait);
    // After an opened lock he holds his place for 0.4 s more before another lunge may start.
    attacking = false;
}

eng::Routine InGameCharacter::DoReturn(float retract, float delay, eng::Vec3 offset, float standby) {
    co_await eng::WaitForSeconds(delay);
    float waiting = 0;
    while (waiting < standby) {
        waiting += world().time.deltaTime;
        transform()->SetPosition({homePosition.x - offset.x, homePosition.y, homePosition.z});
        co_await eng::NextFrame();
    }
    float elapsed = 0;
    while (elapsed < retract) {
        elapsed += world().time.deltaTime;
        const float x = E(homePosition.x - offset.x, homePosition.x, elapsed / retract);
        transform()->SetPosition({x, homePosition.y, homePosition.z});
        co_await eng::NextFrame();
    }
    // The ease reaches only 1 - 2^-10, about 0.999 of the way, so the last step sets home exactly.
    transform()->SetPosition(homePosition);
    attacking = false;
}

} // namespace tc
