#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "run/GameDirector.h"

namespace tc {

struct Board;
class BattlefieldFilter;
class EventPublisher;
class ScoreCounter;
class ScoreTracker;
class SkillManager;
class StandardMatchHandler;
class TileGenerator;

// What the run's scoring asks: the score, its counter on the screen, the skills and the move
// resolution. Every field has the run scene's value but the scene's own pieces.
struct ScoringOptions {
    EventPublisher* bus = nullptr;
    BattlefieldFilter* filter = nullptr;
    const Board* board = nullptr; // the grid and match finder the moves resolve on; none: no move resolution
    bool scoreCounter = true;     // the score drawn on the screen
    eng::Vec3 scoreAt{};
    float scoreSize = 10;
    bool boardNotices = true; // the multi-match and chain notices over the board
};

struct Scoring {
    ScoreTracker* score = nullptr;
    ScoreCounter* counter = nullptr;
    SkillManager* skills = nullptr;
    StandardMatchHandler* handler = nullptr;
};

// Score tracker, score counter, skills and move resolution, in that order. A scene builds them
// before the corridor, whose pieces hear the bus after them.
Scoring BuildScoring(eng::World& world, const ScoringOptions& options = {});

// Objective panels' places and scale, for a layout that knows them only once the view is sized.
struct ObjectivePanelPlaces {
    std::vector<eng::Vec3> at{};
    float scale = 1;
};

// What the run director asks. The display hooks named here are the run scene's; `display` takes
// any other, and a hook left empty shows nothing.
struct DirectorOptions {
    const Board* board = nullptr;       // its generator and start-board loader
    TileGenerator* generator = nullptr; // without a board: the generator the levels fill
    Scoring scoring{};
    float damageMultiplier = 1; // progress lost per point of damage the hero takes
    bool forwardNotifier = true;
    bool curtain = true; // moves the scene-change curtain away once the run starts
    // Where the objective panels stand (up to three) and their scale; none: no panels.
    std::vector<eng::Vec3> objectivePanels{};
    float objectivePanelScale = 1;
    // Asked when the panels are made; takes the place of the two above.
    std::function<ObjectivePanelPlaces()> objectivePanelPlaces{};
    eng::Template levelCompletePopup{}; // a LevelCompleteNotification; none: no popup
    GameDirector::Display display{};
};

// The level loader and the director. A scene builds it after every bus listener but the hero's
// controller, whose run-in needs the home point the director sets when it first runs.
GameDirector* BuildDirector(eng::World& world, const DirectorOptions& options = {});

} // namespace tc
