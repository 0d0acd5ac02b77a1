#pragma once
#include <functional>
#include <vector>

#include "board/GameDirectorBase.h"
#include "board/Level.h"
#include "data/EventArgs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace tc {

class BattlefieldFilter;
class BoardLoader;
class EventPublisher;
class FoodEffect;
class InGameCharacterBase;
class InactiveRoomMob;
class InteractionControllerBase;
class InventoryController;
class LevelLoader;
class Objective;
class Player;
class Rank;
class RoomControllerBase;
class ScoreTracker;
class StandardMatchHandler;
class TileGenerator;

enum class StageInRank { FirstStage = 0, SecondStage = 1 };

// The run's state: the progress value that places the hero in the corridor, the stage and rank
// timers, the hero's shields, the hits he takes, the rewards paid through the bus, and the end of
// the run when progress reaches 0.
class GameDirector : public GameDirectorBase {
public:
    // What the run shows through pieces built apart from the director (flashes, shield counter,
    // reward ticker, frame tint, end-of-run popup). A scene without one of them leaves it unset.
    struct Display {
        // A corridor flash: colour, target alpha (negative: the template's), time in, time out.
        std::function<void(eng::Color, float, float, float)> flash{};
        std::function<void(int value, int max)> shieldCounter{};
        // Makes the reward ticker with its rank multiplier; stopping it is the ticker's own job.
        std::function<eng::GameObject*(int rankMulti)> makeRewardTicker{};
        std::function<void(eng::GameObject*)> stopRewardTicker{};
        std::function<void()> frameTintLevelComplete{};
        // The end-of-run popup for the objectives and start rank, made at the given position.
        std::function<eng::GameObject*(const std::vector<Objective*>&, Rank*, eng::Vec3)> levelCompletePopup{};
        // The objective panels shown for the run's objectives (up to three).
        std::function<void(const std::vector<Objective*>&)> objectivePanels{};
        // Moves the scene-change curtain away, when the scene was entered through one.
        std::function<void()> curtainMoveAway{};
    };

    // ---- state
    Level currentLevel;
    StageInRank currentStageInRank = StageInRank::FirstStage;
    float TimeInStage = 0;
    float timeDecrementFactor = 1;
    bool tutorialLeeway = false;
    float damageMultiplier = 0; // scene value: progress lost per point of damage
    int currentShieldValue = 0;
    eng::Ref<eng::GameObject> currentRewardTicker;

    // ---- services (from the scene's locator when the object first runs)
    eng::Ref<EventPublisher> _theEventPublisher;
    eng::Ref<Player> thePlayer;
    eng::Ref<InGameCharacterBase> _theCharacter;
    eng::Ref<BattlefieldFilter> _theFilter;
    eng::Ref<RoomControllerBase> _theRoomController;
    eng::Ref<InteractionControllerBase> _theInteractionController;
    eng::Ref<InventoryController> _theInventoryController;

    // ---- scene references
    TileGenerator* tileGenerator = nullptr;
    eng::Ref<StandardMatchHandler> matchHandler;
    eng::Ref<LevelLoader> levelLoader;
    eng::Ref<ScoreTracker> scoreTracker;
    eng::Ref<BoardLoader> boardLoader;
    eng::Ref<eng::GameObject> forwardNotifier;
    Display display;

    // The scene makes it after every bus listener and before the interaction controller, whose
    // run-in needs the hero's home point: first runs go in creation order.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float CurrentProgress() const override { return currentProgress_; }
    void SetCurrentProgress(float value) { currentProgress_ = std::min(value, 100.0f); }
    Rank* CurrentLevelRank() const override { return _currentLevelRank; }

    void BoostTime(int matchCount, bool characterShift) override;
    void HandleMatches(MatchSet matches, MatchSource source) override;

    static eng::Vec3 GetCharacterPosition(float progress);

    void UpdateShield(int addModifier);
    void DoBadFlash();
    void DoRewardTickup();
    void DoLevelComplete();
    void DoRankUp();

    // ---- bus handlers
    void OnPlayerAttacked(int damage);
    void OnPlayerAttack(const AttackCommandEventArgs& e);
    void OnProjectileHit(InactiveRoomMob* shooter);
    void OnResourceCollected(const ResourceCollectedEventArgs& e);
    void OnFoodEaten(FoodEffect* food);

    int levelCompleteCount = 0; // how often the run ended: once, or it is a fault
    eng::Ref<eng::GameObject> levelCompletePopupObject;

private:
    void TakeServices();
    void SetUp();
    // The first rank's scripted tiles and rooms, its leeway and its held-back backpack finds.
    void SetUpTutorial();
    void Subscribe();
    // The shield table for a hit of armour-scaled damage b; the progress it costs.
    float AbsorbHit(float b, InactiveRoomMob* mob);
    eng::Routine MoveTransitionAway();
    eng::Routine DoLevelCompleteJuice();

    float currentProgress_ = 100;
    Rank* _currentLevelRank = nullptr;
    bool setUp_ = false;
};

} // namespace tc
