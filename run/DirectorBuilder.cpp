/*
 * Creates the game objects behind a run's scoring and its director and wires them together with
 * plain pointers. BuildScoring goes first: its result is handed on in DirectorOptions, and
 * BuildDirector takes the score tracker and the match handler from it. Nothing of the run happens
 * while building; the director sets itself up when it first runs. The display hooks made here are
 * functions the director calls later, and they hold the world by reference, so the world must
 * outlive the director.
 */
#include "run/DirectorBuilder.h"

#include "board/BoardBuilder.h"
#include "board/BoardLoader.h"
#include "board/BoardNotification.h"
#include "data/EventPublisher.h"
#include "engine/core/GameObject.h"
#include "engine/loc/Localize.h"
#include "engine/render/VectorText.h"
#include "presentation/LevelTransition.h"
#include "presentation/ObjectivePanel.h"
#include "profile/BattlefieldFilter.h"
#include "run/LevelCompleteNotification.h"
#include "run/LevelLoader.h"
#include "run/ScoreCounter.h"
#include "run/ScoreTracker.h"
#include "run/SkillManager.h"
#include "run/StandardMatchHandler.h"

namespace tc {

// The tracker and the skill manager are made whatever the options say. The counter and the handler
// depend on them, and their pointers in the result stay null when switched off.
Scoring BuildScoring(eng::World& world, const ScoringOptions& options) {
    Scoring s;
    // One template serves both the skill manager and the match handler, so both show notices or
    // neither does. It is empty when notices are off.
    const eng::Template notice = options.boardNotices ? MakeBoardNotificationTemplate() : eng::Template();
    s.score = world.CreateGameObject("ScoreTracker")->AddComponent<ScoreTracker>();
    s.score->filter = options.filter;
    if (options.scoreCounter) {
        s.counter = world.CreateGameObject("ScoreCounter")->AddComponent<ScoreCounter>();
        eng::GameObject* textGo = world.CreateGameObject("ScoreText", s.counter->transform());
        textGo->transform()->SetPosition(options.scoreAt);
        auto* text = textGo->AddComponent<eng::VectorText>();
        text->fontSize = options.scoreSize;
        text->SetVerticalGradient({1, 0.95f, 0.6f, 1}, {1, 0.7f, 0.2f, 1});
        textGo->AddComponent<eng::Localize>();
        s.counter->scoreText = text;
        s.counter->scoreTextObject = textGo;
        s.score->scoreCounter = s.counter;
    }
    // Made before the match handler, which is given a pointer to it below.
    s.skills = world.CreateGameObject("SkillManager")->AddComponent<SkillManager>();
    s.skills->boardNotificationTemplate = notice;
    // Without a board the handler stays null. GameDirector::HandleMatches calls the handler
    // untested, so such a director must not be sent matches.
    if (options.board) {
        s.handler = world.CreateGameObject("StandardMatchHandler")->AddComponent<StandardMatchHandler>();
        s.handler->theMatchHelper = options.board->matchFinder;
        s.handler->filter = options.filter;
        s.handler->_theEventPublisher = options.bus;
        s.handler->_theGrid = options.board->grid;
        s.handler->_theSkillManager = s.skills;
        s.handler->_scoreTracker = s.score;
        s.handler->boardNotificationTemplate = notice;
    }
    return s;
}

// The options are read here and not kept, so whatever a hook needs later is copied into it. A
// score tracker has to be given: the director uses it untested while the hero walks.
GameDirector* BuildDirector(eng::World& world, const DirectorOptions& options) {
    auto* loader = world.CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
    auto* director = world.CreateGameObject("GameDirector")->AddComponent<GameDirector>();
    // A board's generator wins over options.generator. One of the two must be set, because the
    // director dereferences the pointer when it loads the level.
    director->tileGenerator = options.board ? options.board->generator : options.generator;
    director->matchHandler = options.scoring.handler;
    director->levelLoader = loader;
    director->scoreTracker = options.scoring.score;
    if (options.board)
        director->boardLoader = options.board->loader;
    director->damageMultiplier = options.damageMultiplier;
    if (options.forwardNotifier)
        director->forwardNotifier = world.CreateGameObject("ForwardNotifier");

    // Copied before the hooks below are set, so those replace the ones of the same name in
    // options.display. Copying it afterwards would wipe them out.
    director->display = options.display;
    if (options.curtain)
        director->display.curtainMoveAway = [&world] { LevelTransition::MoveAwayFirst(world); };
    // A places function is enough by itself, even with an empty list of fixed places.
    if (!options.objectivePanels.empty() || options.objectivePanelPlaces) {
        director->display.objectivePanels =
            [&world, places = options.objectivePanelPlaces,
             fixed = ObjectivePanelPlaces{options.objectivePanels, options.objectivePanelScale}](
                const std::vector<Objective*>& objectives) {
                const ObjectivePanelPlaces where = places ? places() : fixed;
                // Stops at the shorter list: three objectives with two places give two panels, and
                // the third objective gets none.
                for (size_t i = 0; i < objectives.size() && i < where.at.size(); ++i) {
                    eng::GameObject* go = world.Instantiate(ObjectivePanel::MakeTemplate(), where.at[i]);
                    if (go)
                        go->transform()->SetLocalScale({where.scale, where.scale, 1});
                    if (auto* panel = go ? go->GetComponent<ObjectivePanel>() : nullptr)
                        panel->InitialiseToObjective(objectives[i]);
                }
            };
    }
    if (options.levelCompletePopup) {
        eng::Ref<ScoreTracker> tracker(options.scoring.score);
        director->display.levelCompletePopup = [&world, popupTemplate = options.levelCompletePopup,
                                                tracker](const std::vector<Objective*>& objectives,
                                                         Rank* rank, eng::Vec3 at) -> eng::GameObject* {
            LevelCompleteNotification* popup =
                LevelCompleteNotification::CreateNew(world, popupTemplate, objectives, rank);
            // A null result tells the director there is no popup, and it then skips the bounce
            // sound and the movement.
            if (!popup)
                return nullptr;
            // A function and not a number, so the popup gets the score as it stands when it asks.
            // Without a tracker it reads 0.
            popup->currentScore = [tracker] { return tracker ? tracker->CurrentScore() : 0; };
            popup->transform()->SetPosition(at);
            return popup->gameObject();
        };
    }
    return director;
}

} // namespace tc
