/*
 * Runs the cycle of walking, engaging and walking on. The hero's trigger box meets a room
 * component, OnTriggerEnter halts the corridor and makes it the engaged one, and matches and
 * attack commands are passed to it until it reports itself finished. OnComponentComplete then
 * announces the result, grants time and releases it, and after a pause Progress sets the corridor
 * moving again. currentlyEngagedComponent is the state that decides what nearly every method does.
 */
#include "run/InteractionController.h"

#include "board/GameDirectorBase.h"
#include "core/Helpers.h"
#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "data/RoomComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "profile/BattlefieldFilter.h"
#include "run/InGameCharacter.h"
#include "run/RoomControllerBase.h"
#include "run/RoomMob.h"

namespace tc {

void InteractionController::Start() {
    eng::World& w = world();
    _theEventPublisher = ObjectBroker::Find<EventPublisher>(w);
    _theColorChrome = ObjectBroker::Find<ColorChromeBase>(w);
    _theDirector = ObjectBroker::Find<GameDirectorBase>(w);
    _theBattlefieldFilter = ObjectBroker::Find<BattlefieldFilter>(w);
    eng::Ref<InGameCharacterBase> hero;
    hero = ObjectBroker::Find<InGameCharacterBase>(w);
    // The hero is looked up by his base type, so the cast leaves the reference null if he is of
    // another kind; the uses below check for that.
    _theCharacter = dynamic_cast<InGameCharacter*>(hero.get());

    if (auto* bus = _theEventPublisher.get())
        bus->PlayerAttackCommand.Add(this, &InteractionController::OnPlayerAttackCommand);
    // Returns at once; CharAtHomePosition is called when the run-in ends.
    if (auto* h = _theCharacter.get()) h->RunToHomePosition([this] { CharAtHomePosition(); });
}

void InteractionController::Update() {
    if (alive(currentlyEngagedComponent)) timeEngaged += world().time.deltaTime;
}

void InteractionController::Progress() {
    if (auto* chrome = _theColorChrome.get()) chrome->SetProgress();
    if (auto* corridor = roomController.get()) corridor->MoveUp();
    if (auto* hero = _theCharacter.get()) {
        // A lunge that finished its target has had its return stopped, so he may still stand out
        // in front and is put back here.
        hero->transform()->SetPosition(hero->homePosition);
        hero->SetAnimation(AnimationToPoint::Walk, false);
    }
    moving = true;
}

void InteractionController::OnTriggerEnter(eng::Collider* other) {
    if (!other) return;
    auto* component = other->GetComponent<RoomComponent>();
    // Colliders without a room component, and components already dealt with, must not stop the
    // walk.
    if (!component || component->Handled) return;
    // Only one component can be engaged; a second contact is logged and ignored, leaving the first
    // engagement as it was.
    if (alive(currentlyEngagedComponent)) {
        eng::Log::Warning("Collided with a component while already engaged");
        return;
    }
    if (auto* corridor = roomController.get()) corridor->StopMoving();
    if (auto* hero = _theCharacter.get()) hero->SetAnimation(AnimationToPoint::Idle, false);
    moving = false;
    if (auto* chrome = _theColorChrome.get()) chrome->SetEngaged();
    // Reset for each engagement, since OnComponentComplete reports this time with the finished
    // component.
    timeEngaged = 0;
    component->Activate();
    // The handler's id is kept so that OnComponentComplete can remove exactly this subscription.
    finishedHandler_ = component->ComponentFinished.Add(this, &InteractionController::OnComponentComplete);
    currentlyEngagedComponent = component;
}

// A key match at something unlockable does two things: it queues the hero's unlock lunge and, like
// every other match, goes on to the component itself. The null mob and the zero multiplier are
// never read, as the unlock branch of ActuallyDoAttack looks only at the chest flag.
void InteractionController::NotifyMatch(BlockType type, int count, MatchSource source) {
    RoomComponent* engaged = currentlyEngagedComponent.get();
    if (!engaged) return;
    if (engaged->IsUnlockable() && type == BlockType::Key)
        if (auto* hero = _theCharacter.get()) hero->DoAttack(nullptr, AttackSource::Sword, 0, MatchSource::None, true);
    engaged->NotifyMatch(type, count, source);
}

void InteractionController::OnPlayerAttackCommand(eng::Object*, const AttackCommandEventArgs& e) {
    RoomMob* mob = GetEngagedMob();
    if (!mob) return; // nothing to lunge at: the command is dropped
    // This only queues the lunge. PlayerAttack is raised later, when the lunge lands.
    if (auto* hero = _theCharacter.get()) hero->DoAttack(mob, e.Source, e.Multiplier, e.matchSource, false);
}

RoomMob* InteractionController::GetEngagedMob() const {
    // Casting a null pointer gives null, so nothing engaged and an engaged chest or door get the
    // same answer.
    return dynamic_cast<RoomMob*>(currentlyEngagedComponent.get());
}

RoomComponent* InteractionController::GetEngagedUnlockable() const {
    RoomComponent* engaged = currentlyEngagedComponent.get();
    return engaged && engaged->IsUnlockable() ? engaged : nullptr;
}

void InteractionController::DamageEngaged(AttackSource source, int damage, AttackSpecialEffect special,
                                          MatchSource mSource, bool orbSource) {
    // Damage with no mob engaged is silently dropped.
    if (RoomMob* mob = GetEngagedMob())
        mob->TakeDamage({.damage = damage,
                         .source = source,
                         .effect = special,
                         .mSource = mSource,
                         .orbSource = orbSource});
}

void InteractionController::UnlockEngaged(int amount) {
    if (RoomComponent* unlockable = GetEngagedUnlockable()) unlockable->NotifyKey(amount);
}

// The order matters: the event needs timeEngaged before it is zeroed, and the engagement is
// cleared last, so it still stands while the event's handlers run.
void InteractionController::OnComponentComplete(eng::Object*) {
    RoomComponent* component = currentlyEngagedComponent.get();
    if (!component) return;
    component->ComponentFinished.Remove(finishedHandler_);
    if (auto* bus = _theEventPublisher.get()) bus->FireRoomComponentComplete(component, timeEngaged);
    timeEngaged = 0;
    StartRoutine(WaitThenProgress());

    float boost = FinishBoost;
    // Unlocking and killing have separate bonuses; without a filter the plain FinishBoost is
    // granted.
    if (auto* f = _theBattlefieldFilter.get())
        boost = component->IsUnlockable() ? f->UnlockEnergyBonus(FinishBoost) : f->KillEnergyBonus(FinishBoost);
    if (auto* director = _theDirector.get()) director->BoostTime(Helpers::RoundToInt(boost), true);
    currentlyEngagedComponent.reset();
}

eng::Routine InteractionController::WaitThenProgress() {
    // The engagement is already cleared during this pause, so the clock in Update stands still and
    // the hero's queue empties.
    co_await eng::WaitForSeconds(PauseBeforeWalking);
    Progress();
}

} // namespace tc
