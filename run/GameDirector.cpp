/*
 * Drives a run through one progress number, at most 100, which is turned into the hero's home
 * position every frame the model runs. Walking, matches and food raise it; standing still and hits
 * that get past the shields lower it, and the run ends when it reaches 0. Start takes the
 * services, loads the level and subscribes to the bus. From then on the bus handlers change
 * progress and shields between frames, and Update moves the hero and the rooms, changes stage and
 * rank and tests for the end. Display hooks are optional, so each is tested before it is called.
 */
#include "run/GameDirector.h"

#include <algorithm>
#include <stdexcept>

#include "board/BoardLoader.h"
#include "board/TileGenerator.h"
#include "core/Helpers.h"
#include "core/LayerHelp.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "data/ItemEffect.h"
#include "data/LevelStatTracker.h"
#include "data/Rank.h"
#include "data/Records.h"
#include "data/RoomComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/render/Drawable.h"
#include "presentation/CameraLoader.h"
#include "presentation/Jukebox.h"
#include "presentation/ShakeController.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Database.h"
#include "profile/Player.h"
#include "run/InGameCharacterBase.h"
#include "run/InteractionControllerBase.h"
#include "run/InventoryController.h"
#include "run/LevelLoader.h"
#include "run/RoomControllerBase.h"
#include "run/RoomGenerator.h"
#include "run/RoomMob.h"
#include "run/ScoreTracker.h"
#include "run/StandardMatchHandler.h"
#include "run/TutorialPayload.h"

namespace tc {
namespace {

// Flash colours: green for a boost, red for a hit that costs progress, white for the end of the
// run.
const eng::Color kGreen{0.4f, 1, 0.4f, 1};
const eng::Color kRed{1, 0.4f, 0.4f, 1};
const eng::Color kWhite{1, 1, 1, 1};

// The progress model's tuning. Progress runs from 0, where the hero is caught and the run ends, to 100.
constexpr float kMaxProgress = 100;
constexpr float kScorePerSecondMoving = 200; // the walk's score, before the rules filter
// At this rate a walk from 0 to 100 would take 80 seconds.
constexpr float kProgressPerSecondMoving = 1.25f;
// The reward ticker runs from this progress on, once the stage is a little old, and stops below the next.
constexpr float kTickerFromProgress = 92;
constexpr float kTickerAfterSecondsInStage = 2;
constexpr float kTickerBelowProgress = 90;
// Standing still, progress decays each second by the stage's factor times the director's factor
// plus the seconds since the hero set off over kDecayGrowthSeconds: the longer the run, the faster.
constexpr float kDecayTutorialRank = 0.65f;
constexpr float kDecayFirstStage = 0.75f;
constexpr float kDecaySecondStage = 0.95f;
constexpr float kDecayGrowthSeconds = 70;
// While the hero attacks, the decay slows, more against a boss.
constexpr float kDecayAttackingBoss = 0.4f;
// Both factors multiply the decay, so the smaller one slows it more.
constexpr float kDecayAttackingMob = 0.6f;
// While the hero walks, the rooms follow a third of his home point's change.
constexpr float kRoomsFollowWhileMoving = 1.0f / 3.0f;
constexpr float kStageSeconds = 60;
// A tutorial run's progress stays between these, so that its hits never end it.
constexpr float kTutorialFloor = 5;
constexpr float kTutorialCeiling = 75;

void Shake(eng::World& world, eng::Vec3 direction, float magnitude, float time) {
    if (auto shake = ObjectBroker::Find<ShakeController>(world))
        shake->RequestShake(direction, magnitude, time, true);
}

} // namespace

// Below 90 the position is eased over the whole way from the fail point to the rank-up point. The
// last ten points are eased afresh between the positions at 0.9 and 1.0: progress 95 gives (95 -
// 90) * 10 / 100 = 0.5. The second piece starts exactly where the first one arrives at 90, so the
// hero does not jump there.
eng::Vec3 GameDirector::GetCharacterPosition(float progress) {
    const eng::Vec3 f = Locator::LevelFailPosition();
    const eng::Vec3 r = Locator::RankUpPosition();
    if (progress < 90) return Helpers::EaseInSine(f, r, progress / 100);
    const eng::Vec3 a = Helpers::EaseInSine(f, r, 0.9f);
    const eng::Vec3 b = Helpers::EaseInSine(f, r, 1.0f);
    return Helpers::EaseInSine(a, b, (progress - 90) * 10 / 100);
}

// Fills just the references that are still empty, so one set beforehand is kept. The bus, the
// player and the filter are used untested later and must be found. The character and the three
// controllers may be missing.
void GameDirector::TakeServices() {
    auto broker = ObjectBroker::Get(world());
    if (!broker) throw std::logic_error("The run scene needs its ObjectBroker");
    if (!_theEventPublisher) _theEventPublisher = broker->Service<EventPublisher>();
    if (!thePlayer) thePlayer = broker->Service<Player>();
    if (!_theCharacter) _theCharacter = broker->Service<InGameCharacterBase>();
    if (!_theFilter) _theFilter = broker->Service<BattlefieldFilter>();
    if (!_theRoomController) _theRoomController = broker->Service<RoomControllerBase>();
    if (!_theInteractionController) _theInteractionController = broker->Service<InteractionControllerBase>();
    if (!_theInventoryController) _theInventoryController = broker->Service<InventoryController>();
}

void GameDirector::Start() { SetUp(); }

// Runs once, guarded by setUp_. The order matters: services come before everything that uses them,
// the level before what depends on its rank, and the subscription near the end, so that the
// handlers find level and shields ready.
void GameDirector::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    TakeServices();
    _theFilter->Init();
    currentLevel = levelLoader->GetLevel(*tileGenerator);
    Rank* startRank = currentLevel.levelRank;
    // The level loader is handed the same generator just before, so the tutorial's tile list has
    // to be set after it. It also has to be in place before the start board and the rooms are made
    // below.
    if (startRank && startRank->RankIndex == 1) SetUpTutorial();
    if (display.objectivePanels) display.objectivePanels(currentLevel.levelObjectives);
    // Stored only: he runs in to it from his start point.
    if (_theCharacter) _theCharacter->homePosition = GetCharacterPosition(currentProgress_);
    if (boardLoader) boardLoader->GenerateStartBoard(&currentLevel);
    _currentLevelRank = startRank;
    _theFilter->battlefieldRank = startRank;
    // The backpack's finds roll the start rank's items for the whole run.
    if (_theInventoryController) _theInventoryController->levelRank = startRank;
    if (_theRoomController) _theRoomController->Initialise(startRank);
    // The start value is worked out from the maximum without the filter. UpdateShield(0) then adds
    // nothing, but cuts the value to the filtered maximum and draws the counter: a start of 12
    // with a maximum of 10 becomes 10.
    currentShieldValue = _theFilter->StartShieldModifier(thePlayer->Shield.GetMaxShields({}));
    UpdateShield(0);
    timeDecrementFactor = CameraLoader::GetBaseDecrement();
    // Stands at the hero's place for progress 92, where the reward ticker starts, moved by 5 in y.
    if (forwardNotifier) forwardNotifier->transform()->SetPosition(GetCharacterPosition(92) + eng::Vec3{0, 5, 0});
    Subscribe();
    StartRoutine(MoveTransitionAway());
}

// The payload is optional. Without it the leeway and the held-back backpack still apply, but tiles
// and rooms stay as they were.
void GameDirector::SetUpTutorial() {
    if (auto broker = ObjectBroker::Get(world()))
        if (auto payloadTemplate = broker->Service<TutorialPayload>()) {
            TutorialPayload* payload = payloadTemplate->MakeInstance(world(), {0, 0, 0});
            if (tileGenerator) tileGenerator->tileList = payload->TileString;
            if (auto* rooms = world().FindObjectOfType<RoomGenerator>()) rooms->tutorialRooms = payload->TutorialRooms;
        }
    tutorialLeeway = true;
    // Backpack matches find nothing until the tutorial's message about the backpack.
    if (_theInventoryController) _theInventoryController->suspendRolling = true;
}

// Handlers are registered with this object as their owner, which is the key that RemoveAll takes.
void GameDirector::Subscribe() {
    EventPublisher& bus = *_theEventPublisher;
    bus.PlayerAttacked.Add(this, [this](eng::Object*, const EventArgs<int>& e) { OnPlayerAttacked(e.TheValue()); });
    bus.PlayerAttack.Add(this, [this](eng::Object*, const AttackCommandEventArgs& e) { OnPlayerAttack(e); });
    bus.ProjectileHit.Add(this, [this](eng::Object*, const EventArgs<InactiveRoomMob*>& e) {
        OnProjectileHit(e.TheValue());
    });
    bus.ResourceCollected.Add(this, [this](eng::Object*, const ResourceCollectedEventArgs& e) {
        OnResourceCollected(e);
    });
    bus.ShieldBoost.Add(this, [this](eng::Object*, const EventArgs<int>& e) { UpdateShield(e.TheValue()); });
    bus.FoodEaten.Add(this, [this](eng::Object*, const EventArgs<FoodEffect*>& e) { OnFoodEaten(e.TheValue()); });
}

void GameDirector::OnDestroy() {
    if (!_theEventPublisher) return;
    _theEventPublisher->PlayerAttacked.RemoveAll(this);
    _theEventPublisher->ResourceCollected.RemoveAll(this);
    _theEventPublisher->PlayerAttack.RemoveAll(this);
    _theEventPublisher->ProjectileHit.RemoveAll(this);
}

// Lets one frame pass after set-up before the curtain is asked to go.
eng::Routine GameDirector::MoveTransitionAway() {
    co_await eng::NextFrame();
    if (display.curtainMoveAway) display.curtainMoveAway();
}

// A stopped clock skips the whole frame. So does an attack in portrait, which freezes decay,
// timers and score alike; the slower decay while attacking therefore matters in the other layout
// alone.
void GameDirector::Update() {
    const eng::Time& time = world().time;
    if (time.timeScale == 0) return;
    const bool attacking = _theCharacter && _theCharacter->attacking;
    if (Locator::Portrait && attacking) return;
    const float dt = time.deltaTime;
    const bool moving = _theInteractionController && _theInteractionController->moving;

    TotalTimeSpent += dt;
    // The running score is worked out afresh from the total walking time and not added up frame by
    // frame. Three seconds of walking pass 600 to the filter.
    if (moving && !levelComplete) {
        timeMoving += dt;
        scoreTracker->runningScore = _theFilter->Score(timeMoving * kScorePerSecondMoving);
        scoreTracker->UpdateScoreRun();
    }
    // Start and stop lie apart on purpose of the two limits: at 91 a running ticker goes on and a
    // missing one is not made. With a single limit, progress wavering around it would make and
    // stop tickers over and over.
    if (currentProgress_ >= kTickerFromProgress && TimeInStage > kTickerAfterSecondsInStage) DoRewardTickup();
    if (currentProgress_ < kTickerBelowProgress && currentRewardTicker) {
        if (display.stopRewardTicker) display.stopRewardTicker(currentRewardTicker.get());
        currentRewardTicker = {};
    }

    // Until the hero has started, progress does not decay and neither the stage timer nor the run
    // timer advances.
    if (_theCharacter && _theCharacter->HasOfficiallyStarted) {
        timeSincePlayerStart += dt;
        TimeInStage += dt;
        // The end is final: the two timers above still count, but progress, home position and
        // stages no longer change.
        if (levelComplete) return;

        if (moving) {
            currentProgress_ = std::min(currentProgress_ + kProgressPerSecondMoving * dt, kMaxProgress);
        } else {
            const bool tutorialRank = currentLevel.levelRank && currentLevel.levelRank->RankIndex == 1;
            const float f = tutorialRank                                    ? kDecayTutorialRank
                            : currentStageInRank == StageInRank::FirstStage ? kDecayFirstStage
                                                                            : kDecaySecondStage;
            // With a first-stage factor of 0.75 and timeDecrementFactor at 1, the loss is 0.75
            // points a second at the start. After 70 seconds it is 0.75 * (1 + 1) = 1.5.
            float e = f * (dt * timeDecrementFactor + dt * timeSincePlayerStart / kDecayGrowthSeconds);
            if (tutorialLeeway && currentProgress_ <= kTutorialFloor) e = 0;
            if (attacking) {
                // The boss factor needs an engaged mob whose definition says boss. Anything else,
                // even no engaged component, takes the mob factor. A decay of 1.5 a second becomes
                // 0.6 against a boss and 0.9 otherwise.
                RoomComponent* c = _theInteractionController ? _theInteractionController->EngagedComponent() : nullptr;
                InactiveRoomMob* mob = c && c->Kind() == RoomComponentKind::Mob ? c->MobDefinition() : nullptr;
                e *= mob && mob->IsBoss ? kDecayAttackingBoss : kDecayAttackingMob;
            }
            currentProgress_ = std::min(currentProgress_ - e, kMaxProgress);
        }

        const eng::Vec3 newHome = Helpers::RoundPlacementFour(GetCharacterPosition(currentProgress_));
        // Read before SetHomePosition, because the rooms are moved by the difference between the
        // two points.
        const eng::Vec3 oldHome = _theCharacter->homePosition;
        _theCharacter->SetHomePosition(newHome);
        if (_theRoomController && _theRoomController->roomParent) {
            eng::Vec3 delta = newHome - oldHome;
            // Standing still, the rooms take the full change and so keep their distance to his
            // home point. Walking, they take a third, so he gains ground against them.
            if (moving) delta = delta * kRoomsFollowWhileMoving;
            eng::Transform* parent = _theRoomController->roomParent->transform();
            parent->SetPosition(parent->position() + delta);
        }

        // A tutorial run keeps its floor before the end test: its hits never end it.
        if (tutorialLeeway) currentProgress_ = std::max(currentProgress_, kTutorialFloor);
        if (currentProgress_ <= 0 && !levelComplete) {
            // Locked before DoLevelComplete, which reads the final score for the statistics. That
            // call sets levelComplete, so later frames do not come here again.
            scoreTracker->Lock();
            DoLevelComplete();
        }

        // A rank lasts two stages of 60 seconds, and DoRankUp resets the timer after the second.
        // The first rank is left out: it stays in its first stage however long the run goes on.
        if (TimeInStage > kStageSeconds) {
            if (_currentLevelRank && _currentLevelRank->RankIndex == 1) return;
            if (currentStageInRank == StageInRank::SecondStage) {
                DoRankUp();
            } else {
                currentStageInRank = StageInRank::SecondStage;
                if (_theRoomController) _theRoomController->DoSecondStage();
                TimeInStage = 0;
            }
        }
    }
    // Lies outside the test for the hero's start, so a tutorial run's initial 100 drops to 75 on
    // the first frame that gets this far, before he sets off.
    if (tutorialLeeway) currentProgress_ = Helpers::Clamp(currentProgress_, kTutorialFloor, kTutorialCeiling);
}

// Each unit is worth a quarter of a point, so a count of 4 gives 1 point. The progress and the
// flash are given in any case; the conditions below decide just whether his home point is stored
// at once.
void GameDirector::BoostTime(int matchCount, bool characterShift) {
    currentProgress_ = std::min(currentProgress_ + static_cast<float>(matchCount) * 0.25f, kMaxProgress);
    if (display.flash) display.flash(kGreen, 0.3f, 0.2f, 0.5f);
    const bool attacking = _theCharacter && _theCharacter->attacking;
    if (!(characterShift || attacking) || !_theCharacter) return;
    RoomComponent* c = _theInteractionController ? _theInteractionController->EngagedComponent() : nullptr;
    // While the engaged component is not handled yet, his home point is left for Update to change.
    if (c && !c->Handled) return;
    // Stored only; the next frame of the progress model moves him there.
    _theCharacter->homePosition = GetCharacterPosition(currentProgress_);
}

void GameDirector::HandleMatches(MatchSet matches, MatchSource source) {
    matchHandler->HandleMatches(std::move(matches), source);
}

// The argument counts matches and not shields: 2 with 3 shields per match adds 6. The result is
// capped at the filtered maximum, and 0 just applies the cap and redraws the counter.
void GameDirector::UpdateShield(int addModifier) {
    const int max = thePlayer->Shield.GetMaxShields(_theFilter);
    int value = currentShieldValue + addModifier * thePlayer->Shield.GetShieldsPerMatch(_theFilter);
    value = std::min(value, max);
    currentShieldValue = value;
    if (display.shieldCounter) display.shieldCounter(value, max);
}

// Shields are whole numbers, so the hit is rounded to compare and to report it. With no shields
// the unrounded value is returned: a hit of 3.4 is reported as 3 but costs 3.4.
float GameDirector::AbsorbHit(float b, InactiveRoomMob* mob) {
    const int n = Helpers::RoundToInt(b);
    const int s = currentShieldValue;
    EventPublisher& bus = *_theEventPublisher;
    if (s == 0) {
        bus.FireAttackResult(false, n, AttackSpecialEffect::None, 0, mob);
        DoBadFlash();
        return b;
    }
    // Shields that are too few are used up and the rest gets through: 2 shields against a hit of 5
    // report 3 lost and 2 absorbed, and return 3.
    if (s < n) {
        currentShieldValue = 0;
        if (display.shieldCounter) display.shieldCounter(0, thePlayer->Shield.GetMaxShields(_theFilter));
        bus.FireAttackResult(false, n - s, AttackSpecialEffect::None, s, mob);
        DoBadFlash();
        return static_cast<float>(n - s);
    }
    // The shields cover the whole hit, also when both are equal: 5 against 2 leaves 3. No progress
    // is lost, so there is no red flash.
    currentShieldValue = s - n;
    if (display.shieldCounter)
        display.shieldCounter(currentShieldValue, thePlayer->Shield.GetMaxShields(_theFilter));
    bus.FireAttackResult(false, 0, AttackSpecialEffect::None, n, mob);
    return 0;
}

// Steps run in a fixed order: thorns, dodge, armour, shields, progress. In a tutorial run at its
// floor the hit is dropped whole, thorns and sound included.
void GameDirector::OnPlayerAttacked(int damage) {
    if (tutorialLeeway && currentProgress_ <= kTutorialFloor) return;
    // Worked out from the raw damage and dealt before the dodge roll, so a dodged hit still hurts
    // the mob.
    const int thorns = _theFilter->ThornsDamage(damage);
    // Thorns answer the mob that struck; the hit itself still lands.
    if (thorns != 0 && _theInteractionController)
        if (RoomMob* mob = _theInteractionController->GetEngagedMob())
            mob->TakeDamage({.damage = thorns, .source = AttackSource::Sword, .skipSound = true});
    // A dodge returns before the shields are touched, so it costs neither shields nor progress.
    if (eng::Random::Value() < _theFilter->DodgeChance()) {
        if (auto j = ObjectBroker::Find<Jukebox>(world())) j->PlayLockpickSwish();
        return;
    }
    const float b = thePlayer->Armour.GetDamageModifier() * static_cast<float>(damage);
    // Looked up after the thorns, so it shows what is engaged once they have struck.
    RoomComponent* engaged = _theInteractionController ? _theInteractionController->EngagedComponent() : nullptr;
    InactiveRoomMob* mob = engaged && engaged->Kind() == RoomComponentKind::Mob ? engaged->MobDefinition() : nullptr;
    const float loss = AbsorbHit(b, mob);
    if (auto j = ObjectBroker::Find<Jukebox>(world())) j->PlayAttack(AttackSource::Sword, false);
    if (engaged && engaged->Kind() == RoomComponentKind::Mob)
        Shake(world(), {-1, 0, 0}, mob && mob->IsBoss ? 3.0f : 1.0f, 0.4f);
    // A loss of 4 with a multiplier of 0.5 takes 2 points. Progress may fall below 0 here; the end
    // of the run is left to the test in Update.
    currentProgress_ = std::min(currentProgress_ - loss * damageMultiplier, kMaxProgress);
}

// Unlike a mob's blow, a projectile is met by the block chance in place of the dodge, and it sets
// off neither thorns nor a shake. Armour and shields work the same way.
void GameDirector::OnProjectileHit(InactiveRoomMob* shooter) {
    if (tutorialLeeway && currentProgress_ <= kTutorialFloor) return;
    if (eng::Random::Value() < _theFilter->RangedBlockChance()) {
        if (auto j = ObjectBroker::Find<Jukebox>(world())) j->PlayRangedBlock();
        return;
    }
    if (auto j = ObjectBroker::Find<Jukebox>(world())) j->PlayAttack(AttackSource::Sword, false);
    int raw = 0;
    if (shooter) {
        const int lo = _theFilter->MobDamage(shooter->MinDamage);
        const int hi = _theFilter->MobDamage(shooter->MaxDamage);
        // The added 1 lets the highest damage be rolled too. The max keeps the range valid if the
        // filter leaves the upper value below the lower: 5 and 3 give Range(5, 6).
        raw = eng::Random::Range(lo, std::max(lo, hi) + 1);
    }
    const int d = _theFilter->ProjectileDamage(raw);
    const float b = thePlayer->Armour.GetDamageModifier() * static_cast<float>(d);
    RoomComponent* engaged = _theInteractionController ? _theInteractionController->EngagedComponent() : nullptr;
    InactiveRoomMob* mob = engaged && engaged->Kind() == RoomComponentKind::Mob ? engaged->MobDefinition() : nullptr;
    const float loss = AbsorbHit(b, mob);
    currentProgress_ = std::min(currentProgress_ - loss * damageMultiplier, kMaxProgress);
}

// Damage and special effect are rolled from the player's weapon for the given source. Another
// source throws before anything is damaged.
void GameDirector::OnPlayerAttack(const AttackCommandEventArgs& e) {
    int damage = 0;
    AttackSpecialEffect special = AttackSpecialEffect::None;
    switch (e.Source) {
    case AttackSource::Sword:
        damage = thePlayer->RollWeaponDamage(*_theFilter);
        special = thePlayer->RollCriticalHit(*_theFilter) ? AttackSpecialEffect::CriticalHit : AttackSpecialEffect::None;
        break;
    case AttackSource::Staff:
        damage = thePlayer->RollStaffDamage(*_theFilter);
        special = thePlayer->RollSpecialEffect(*_theFilter);
        break;
    default: throw std::out_of_range("Source");
    }
    // The multiplier is applied after the roll: 6 with a multiplier of 2 strikes for 12. The
    // special effect is passed on and here just makes the shake stronger and longer.
    if (_theInteractionController)
        _theInteractionController->DamageEngaged(e.Source, damage * e.Multiplier, special, e.matchSource, false);
    const bool strong = special != AttackSpecialEffect::None;
    Shake(world(), {1, 0, 0}, strong ? 8.0f : 4.0f, strong ? 0.75f : 0.4f);
}

// Score goes to the tracker, under a tally chosen by its source, and returns early: it is not
// added to the player's resources and fires no gain event.
void GameDirector::OnResourceCollected(const ResourceCollectedEventArgs& e) {
    if (e.resourceType == ResourceType::Score) {
        switch (e.source) {
        case RewardSource::Chest: scoreTracker->AddChestScore(e.amount); break;
        case RewardSource::Mob: scoreTracker->AddMobScore(e.amount); break;
        case RewardSource::Unspecified: scoreTracker->AddOtherScore(e.amount); break;
        default: throw std::out_of_range("source");
        }
        return;
    }
    // The player is credited before the gain event goes out, so the listeners are told of
    // something already done.
    thePlayer->AddResource(e.resourceType, e.amount);
    EventPublisher& bus = *_theEventPublisher;
    switch (e.resourceType) {
    case ResourceType::Wood: bus.FireWoodGained(this, EventArgs<int>(e.amount)); break;
    case ResourceType::Stone: bus.FireStoneGained(this, EventArgs<int>(e.amount)); break;
    case ResourceType::Gold:
        bus.FireGoldGained(this, EventArgs<Tuple<RewardSource, int>>(Tuple<RewardSource, int>(e.source, e.amount)));
        break;
    case ResourceType::Experience: bus.FireExpGained(this, EventArgs<int>(e.amount)); break;
    // A resource without an event of its own is still credited to the player above.
    default: break;
    }
}

void GameDirector::OnFoodEaten(FoodEffect* food) {
    // Tested before the boost, which could otherwise lift progress above 15 and hide that the food
    // came late.
    if (currentProgress_ <= 15) _theEventPublisher->FireFoodEatenJustInTime();
    // Goes through the quarter-point rule of BoostTime: a bonus of 40 gives 10 points. Missing
    // food counts as 0 energy before the filter.
    BoostTime(_theFilter->FoodBonus(food ? food->EnergyBoost : 0), false);
}

void GameDirector::DoBadFlash() {
    if (display.flash) display.flash(kRed, 0.3f, 0.2f, 0.5f);
}

void GameDirector::DoRewardTickup() {
    // Leaves while a ticker exists, so Update can call this on every frame above the limit and
    // still get one ticker.
    if (currentRewardTicker || !display.makeRewardTicker) return;
    // Rank 3 gives a multiplier of 4; a level without a rank gives 1.
    const int rankMulti = (currentLevel.levelRank ? currentLevel.levelRank->RankIndex : 0) + 1;
    currentRewardTicker = display.makeRewardTicker(rankMulti);
}

void GameDirector::DoRankUp() {
    Rank* next = nullptr;
    if (auto db = ObjectBroker::Find<Database>(world())) next = db->GetRankAfter(_currentLevelRank);
    // When no rank follows, the current one stays, but the stages start over all the same. The
    // room controller is then given null for the next rank.
    if (next) _currentLevelRank = next;
    currentStageInRank = StageInRank::FirstStage;
    TimeInStage = 0;
    if (_theRoomController) _theRoomController->GenerateRankUpRoom(next);
}

// Has no guard of its own against a second call; Update tests levelComplete before coming here.
// The slower part of the ending runs on in the routine started last.
void GameDirector::DoLevelComplete() {
    ++levelCompleteCount;
    if (display.frameTintLevelComplete) display.frameTintLevelComplete();
    if (auto stats = ObjectBroker::Find<LevelStatTracker>(world()))
        stats->NotifyLevelEnd(TotalTimeSpent, scoreTracker ? scoreTracker->CurrentScore() : 0);
    levelComplete = true;
    if (display.flash) display.flash(kWhite, -1, 0.8f, 2.0f);
    if (auto j = ObjectBroker::Find<Jukebox>(world())) j->CueEndLevel();
    StartRoutine(DoLevelCompleteJuice());
}

// The rooms play their ending for two seconds, then the hero is hidden and the scroll stopped, and
// the popup comes last. The hero's object stays alive; just its drawables are switched off.
eng::Routine GameDirector::DoLevelCompleteJuice() {
    if (_theRoomController) _theRoomController->DoLevelEnd();
    co_await eng::WaitForSeconds(2.0f);
    if (_theCharacter)
        for (auto* d : _theCharacter->gameObject()->GetComponentsInChildren<eng::Drawable>()) d->SetEnabled(false);
    if (_theRoomController) _theRoomController->StopLevelEndScroll();
    if (!display.levelCompletePopup) co_return;
    eng::GameObject* popup = display.levelCompletePopup(currentLevel.levelObjectives, currentLevel.levelRank,
                                                        {0, 220, LayerHelp::LevelEndNotificationLayer});
    if (!popup) co_return;
    levelCompletePopupObject = popup;
    if (auto j = ObjectBroker::Find<Jukebox>(world())) j->PlayLevelCompleteBounce();
    // The popup was made at y 220 and drops from there to its final place in 0.8 seconds, while
    // the bounce sound requested above plays.
    eng::Tween::MoveTo(popup, Locator::LevelCompletePopup(), {.time = 0.8f, .easing = eng::Ease::OutBounce});
}

} // namespace tc
