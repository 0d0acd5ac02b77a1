#pragma once
#include "core/Event.h"
#include "data/EventArgs.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "run/InteractionControllerBase.h"

namespace tc {

class BattlefieldFilter;
class EventPublisher;
class GameDirectorBase;
class InGameCharacter;
class RoomControllerBase;

// The standard run's controller, on the hero's contact collider: the hero either walks (the
// corridor scrolls) or stands engaged with one room component, which hears every match until it
// is finished; then the progress gets its boost and the hero walks on after a pause.
class InteractionController : public InteractionControllerBase {
public:
    static constexpr float PauseBeforeWalking = 1.2f;
    static constexpr float FinishBoost = 25;

    eng::Ref<RoomComponent> currentlyEngagedComponent;
    float timeEngaged = 0;

    eng::Ref<EventPublisher> _theEventPublisher;
    eng::Ref<ColorChromeBase> _theColorChrome;
    eng::Ref<GameDirectorBase> _theDirector;
    eng::Ref<InGameCharacter> _theCharacter;
    eng::Ref<BattlefieldFilter> _theBattlefieldFilter;
    eng::Ref<RoomControllerBase> roomController; // set in the scene

    // After the run director's set-up: the run-in heads for the home point it stores.
    int ExecutionOrder() const override { return 100; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;

    void NotifyMatch(BlockType type, int count, MatchSource source) override;
    RoomComponent* EngagedComponent() const override { return currentlyEngagedComponent.get(); }
    RoomMob* GetEngagedMob() const override;
    RoomComponent* GetEngagedUnlockable() const override;
    void DamageEngaged(AttackSource source, int damage, AttackSpecialEffect special, MatchSource mSource,
                       bool orbSource) override;
    void UnlockEngaged(int amount) override;

    void Progress();
    void CharAtHomePosition() { Progress(); }
    void OnComponentComplete(eng::Object* sender);

private:
    void OnPlayerAttackCommand(eng::Object* sender, const AttackCommandEventArgs& e);
    eng::Routine WaitThenProgress();

    EventHandlerId finishedHandler_ = 0;
};

} // namespace tc
