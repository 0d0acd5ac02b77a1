#include "scenes/RunScene.h"

#include <algorithm>

#include "board/BoardLoader.h"
#include "board/BoardNotification.h"
#include "board/FingerInputManager.h"
#include "board/FlashPool.h"
#include "board/InputActioner.h"
#include "board/MatchHelper.h"
#include "board/ObjectPool.h"
#include "board/StandardMatchHandler.h"
#include "board/TheGrid.h"
#include "board/TileBuffer.h"
#include "board/TileGenerator.h"
#include "board/TilePool.h"
#include "core/EventPublisher.h"
#include "core/Helpers.h"
#include "core/LayerHelp.h"
#include "core/LevelStatTracker.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "data/Database.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loc/Localize.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/CameraLoader.h"
#include "presentation/FingerTappable.h"
#include "presentation/Jukebox.h"
#include "presentation/LevelTransition.h"
#include "presentation/ObjectivePanel.h"
#include "presentation/ShakeController.h"
#include "profile/BattlefieldFilter.h"
#include "profile/SerialisationHelper.h"
#include "run/CorridorTemplates.h"
#include "run/GameDirector.h"
#include "run/HeroTemplates.h"
#include "run/InGameCharacter.h"
#include "run/InteractionController.h"
#include "run/LevelCompleteNotification.h"
#include "run/LevelLoader.h"
#include "run/MobTemplates.h"
#include "run/PortraitHudLayout.h"
#include "run/RoomController.h"
#include "run/RoomGenerator.h"
#include "run/ScoreCounter.h"
#include "run/ScoreTracker.h"
#include "run/SkillManager.h"
#include "shell/InitialDisplay.h"
#include "shell/InitialSceneLoader.h"
#include "shell/Initialiser.h"
#include "shell/ShellWidgets.h"
#include "shell/ViewAnchor.h"
#include "shell/WideSettingsGui.h"

namespace tc {
namespace {

// Progress lost per point of damage the hero takes.
constexpr float kDamageMultiplier = 1.0f;

// Landscape: a view 160 high whose top 43 units are the corridor (its floor's underside at 37,
// from the hero's track). Eight rows of 17.9 cells (139 units) cannot stand under it, and beside
// it there is no room: the hero's track spans the view. So the board takes smaller cells there,
// its tiles drawn to match, and fills the height under the corridor.
constexpr float kWideCell = 14.75f;
// The corridor's lowest line in landscape and the top of its beam in portrait.
constexpr float kWideCorridorBottom = 37;
constexpr float kPortraitCorridorTop = 81.5f;

struct Layout {
    float ortho = 80;
    eng::Vec3 camera{0, 0, -1 - FingerInputManager::kWorldDepth};
    eng::Vec3 cellSize{17.9f, 17.9f, 0};
    eng::Vec3 gridOrigin{};
    float tileScale = 1;
    // Landscape only: in portrait the view decides them (PortraitHudLayout).
    eng::Vec3 score{};
    float scoreSize = 10;
    std::vector<eng::Vec3> objectivePanels;
    float panelScale = 1;
};

Layout MakeLayout(bool portrait) {
    Layout l;
    if (portrait) {
        // Laid out for the lowest view, a 2:3 screen's (size 100, y from -100 to 100); the camera
        // loader grows the view on taller ones (9:16 reaches 121 up, 9:21 176) and lifts it a
        // little. The objectives and the score take the room above the corridor, which the view
        // decides (PortraitHudLayout).
        l.ortho = 100;
        const float pitch = l.cellSize.x - 0.5f;
        // The board along the bottom, clear of the corridor's floor above it.
        const float boardBottom = -99.5f;
        l.gridOrigin = {-3 * pitch, boardBottom + pitch / 2, 0};
    } else {
        l.cellSize = {kWideCell, kWideCell, 0};
        const float pitch = l.cellSize.x - 0.5f;
        l.tileScale = pitch / kTilePitch;
        // Centred where the board's notices expect it, its top row just under the corridor.
        const float boardTop = kWideCorridorBottom - 1.5f;
        l.gridOrigin = {28 - 3 * pitch, boardTop - 7.5f * pitch, 0};
        // Left of the board, inside the narrowest (4:3) view: the score, then the objectives.
        const float leftX = -64.3f;
        l.score = {leftX, 20, -8};
        l.panelScale = 0.7f;
        for (int i = 0; i < 3; ++i) l.objectivePanels.push_back({leftX, -1 - 14 * static_cast<float>(i), -8});
    }
    return l;
}

// A developer entry straight into the run scene comes without start-up: make what it would have.
void EnsureStartUp(eng::World& world) {
    if (world.FindObjectOfType<Database>()) return;
    auto* init = world.CreateGameObject("Initialiser")->AddComponent<Initialiser>();
    init->playerTemplate = Initialiser::MakePlayerTemplate();
    init->databaseTemplate = Initialiser::MakeDatabaseTemplate();
}

} // namespace

void BuildRunScene(eng::World& world, bool portrait) {
    Locator::Portrait = portrait;
    const Layout layout = MakeLayout(portrait);

    eng::GameObject* cameraGo = world.CreateGameObject("Main Camera");
    cameraGo->transform()->SetPosition(layout.camera);
    auto* camera = cameraGo->AddComponent<eng::Camera>();
    camera->orthographicSize = layout.ortho;
    cameraGo->AddComponent<CameraLoader>();

    auto* broker = world.CreateGameObject("ObjectBroker")->AddComponent<ObjectBroker>();
    // The store goes to disk whenever the run ends, by a scene change or the game's end.
    world.CreateGameObject("SerialisationHelper")->AddComponent<SerialisationHelper>();
    EnsureStartUp(world);
    auto* bus = world.CreateGameObject("EventPublisher")->AddComponent<EventPublisher>();
    auto* stats = world.CreateGameObject("LevelStatTracker")->AddComponent<LevelStatTracker>();
    stats->_theEventPublisher = bus;
    auto* filter = world.CreateGameObject("BattlefieldFilter")->AddComponent<BattlefieldFilter>();
    Jukebox::Create(world, eng::AudioSystem::Bank());
    world.CreateGameObject("ShakeController")->AddComponent<ShakeController>();

    // ---- the board
    auto* pool = world.CreateGameObject("TilePool")->AddComponent<TilePool>();
    pool->tileTemplate = MakeTileTemplate(layout.tileScale);
    pool->transform()->SetPosition({400, 400, -5});
    broker->_tilePool = pool;
    auto* generator = world.CreateGameObject("TileGenerator")->AddComponent<TileGenerator>();
    generator->thePublisher = bus;
    auto* buffer = world.CreateGameObject("TileBuffer")->AddComponent<TileBuffer>();
    buffer->_tileGenerator = generator;
    auto* grid = world.CreateGameObject("TheGrid")->AddComponent<TheGrid>();
    grid->_tileBuffer = buffer;
    grid->_cellSize = layout.cellSize;
    grid->_gridOrigin = layout.gridOrigin;
    auto* helper = world.CreateGameObject("MatchHelper")->AddComponent<MatchHelper>();
    helper->_gridToManiplate = grid;
    world.CreateGameObject("ObjectPool")->AddComponent<ObjectPool>();
    // Broken tiles flash from here; their debris comes with the tile template.
    auto* flashes = world.CreateGameObject("FlashPool")->AddComponent<FlashPool>();
    flashes->transform()->SetPosition({-400, 400, -5});
    broker->_flashPool = flashes;
    const eng::Template notice = MakeBoardNotificationTemplate();

    // ---- score and rewards
    auto* score = world.CreateGameObject("ScoreTracker")->AddComponent<ScoreTracker>();
    score->filter = filter;
    auto* counter = world.CreateGameObject("ScoreCounter")->AddComponent<ScoreCounter>();
    eng::GameObject* scoreTextGo = world.CreateGameObject("ScoreText", counter->transform());
    scoreTextGo->transform()->SetPosition(layout.score);
    auto* scoreText = scoreTextGo->AddComponent<eng::VectorText>();
    scoreText->fontSize = layout.scoreSize;
    scoreText->SetVerticalGradient({1, 0.95f, 0.6f, 1}, {1, 0.7f, 0.2f, 1});
    scoreTextGo->AddComponent<eng::Localize>();
    PortraitHudLayout* hud = nullptr;
    if (portrait) {
        hud = world.CreateGameObject("PortraitHudLayout")->AddComponent<PortraitHudLayout>();
        hud->roomBottom = kPortraitCorridorTop;
        hud->scoreText = scoreText;
        // Tiles dropping in from rows above the board pass behind the corridor, and above it behind
        // this, under the objectives and the score: the room above the corridor in the view's own
        // colour, as far up and out as the tallest refill reaches (a plane is 10 units square).
        eng::GameObject* room = world.CreateGameObject("HudBackdrop");
        room->transform()->SetPosition({0, kPortraitCorridorTop + 150, LayerHelp::RoomLayer + 0.5f});
        room->transform()->SetLocalScale({40, 30, 1});
        auto* plane = room->AddComponent<eng::SpriteRenderer>();
        plane->SetSprite("Room_Plane");
        plane->color = camera->backgroundColor;
    }
    counter->scoreText = scoreText;
    counter->scoreTextObject = scoreTextGo;
    score->scoreCounter = counter;
    auto* skills = world.CreateGameObject("SkillManager")->AddComponent<SkillManager>();
    skills->boardNotificationTemplate = notice;
    auto* handler = world.CreateGameObject("StandardMatchHandler")->AddComponent<StandardMatchHandler>();
    handler->theMatchHelper = helper;
    handler->filter = filter;
    handler->_theEventPublisher = bus;
    handler->_gridToManipulate = grid;
    handler->_theSkillManager = skills;
    handler->_scoreTracker = score;
    handler->boardNotificationTemplate = notice;

    // ---- the corridor
    MobTemplates::Options mobOptions;
    CorridorTemplates::Options corridorOptions;
    corridorOptions.mobTemplate = MobTemplates::Factory(mobOptions);
    corridorOptions.chestUnlockSound = [] {
        if (auto* j = Jukebox::Get()) j->PlayChestUnlock();
    };
    corridorOptions.doorUnlockSound = [] {
        if (auto* j = Jukebox::Get()) j->PlayDoorUnlock();
    };
    CorridorTemplates::Corridor corridor = CorridorTemplates::Build(world, corridorOptions);

    // ---- the run director, after every bus listener above and before the hero's controller
    auto* loader = world.CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
    auto* boardLoader = world.CreateGameObject("BoardLoader")->AddComponent<BoardLoader>();
    boardLoader->_gridToManipulate = grid;
    boardLoader->tileGenerator = generator;
    boardLoader->_theEventPublisher = bus;
    auto* director = world.CreateGameObject("GameDirector")->AddComponent<GameDirector>();
    director->tileGenerator = generator;
    director->matchHandler = handler;
    director->levelLoader = loader;
    director->scoreTracker = score;
    director->boardLoader = boardLoader;
    director->damageMultiplier = kDamageMultiplier;
    eng::GameObject* forward = world.CreateGameObject("ForwardNotifier");
    director->forwardNotifier = forward;
    director->display.curtainMoveAway = [&world] { LevelTransition::MoveAwayFirst(world); };
    eng::Ref<PortraitHudLayout> hudRef(hud);
    director->display.objectivePanels = [&world, layout, hudRef](const std::vector<Objective*>& objectives) {
        std::vector<eng::Vec3> places = layout.objectivePanels;
        float scale = layout.panelScale;
        if (PortraitHudLayout* h = hudRef.get()) {
            places = h->Hud().panels;
            scale = h->Hud().panelScale;
        }
        for (size_t i = 0; i < objectives.size() && i < places.size(); ++i) {
            eng::GameObject* go = world.Instantiate(ObjectivePanel::MakeTemplate(), places[i]);
            if (go) go->transform()->SetLocalScale({scale, scale, 1});
            if (auto* panel = go ? go->GetComponent<ObjectivePanel>() : nullptr)
                panel->InitialiseToObjective(objectives[i]);
        }
    };
    eng::Template popupTemplate =
        portrait ? LevelCompleteNotification::MakeTemplate() : LevelCompleteNotification::MakeWideTemplate();
    director->display.levelCompletePopup = [popupTemplate, score](const std::vector<Objective*>& objectives,
                                                                  Rank* rank, eng::Vec3 at) -> eng::GameObject* {
        LevelCompleteNotification* popup = LevelCompleteNotification::CreateNew(popupTemplate, objectives, rank);
        if (!popup) return nullptr;
        eng::Ref<ScoreTracker> tracker(score);
        popup->currentScore = [tracker] { return tracker ? tracker->CurrentScore() : 0; };
        popup->transform()->SetPosition(at);
        return popup->gameObject();
    };

    // ---- the board's input, wired to the director
    auto* actioner = world.CreateGameObject("InputActioner")->AddComponent<InputActioner>();
    actioner->_gameDirector = director;
    actioner->_gridToModify = grid;
    actioner->matchFinder = helper;
    actioner->_theEventPublisher = bus;
    actioner->scrollerTemplate = MakeScrollerTemplate();
    auto* router = world.CreateGameObject("FingerInputManager")->AddComponent<FingerInputManager>();
    router->_inputActioner = actioner;
    router->_theEventPublisher = bus;
    router->settingsTemplate = WideSettingsGui::MakeTemplate(portrait);
    // The settings button: landscape in the view's lower left corner under the objectives, portrait
    // at the corridor's upper left end (the room above it is the objectives' and the score's).
    FingerTappable* cog = ShellWidgets::RoundButton(world, nullptr, "SettingsButton", "SettingsButton",
                                                    {0, portrait ? kPortraitCorridorTop - 7.5f : 0, -8}, 1.15f);
    auto* anchor = cog->gameObject()->AddComponent<ViewAnchor>();
    anchor->vertical = portrait ? ViewAnchor::Edge::Keep : ViewAnchor::Edge::Low;
    anchor->inset = {7.5f, 7.5f};
    cog->OnTap.Add(router, [router](eng::Object*) { router->OpenSettings(); });

    // Until the game has its town, the run that start-up enters stands in for it, and a first start
    // is greeted there; the run waits under the veil.
    if (eng::GameObject* entry = world.Find(InitialSceneLoader::StandInTownEntry)) {
        world.Destroy(entry);
        InitialDisplay::Build(world, {.portrait = portrait, .holdGameTime = true});
    }

    // ---- the hero
    HeroTemplates::Hero hero = HeroTemplates::Build(world, corridor.controller);
    corridor.controller->_theCharacter = hero.hero;
    corridor.controller->_theDirector = director;
    corridor.generator->_theGameDirector = director;
    corridor.generator->_theGrid = grid;
}

} // namespace tc
