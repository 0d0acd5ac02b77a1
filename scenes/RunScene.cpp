#include "scenes/RunScene.h"

#include "board/BoardBuilder.h"
#include "board/FingerInputManager.h"
#include "board/TileBuffer.h"
#include "board/TilePool.h"
#include "core/LayerHelp.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "data/LevelStatTracker.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/CameraLoader.h"
#include "presentation/FingerTappable.h"
#include "presentation/Jukebox.h"
#include "presentation/ObjectivePanel.h"
#include "presentation/ShakeController.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Database.h"
#include "profile/SerialisationHelper.h"
#include "run/BackpackTemplates.h"
#include "run/CorridorEffects.h"
#include "run/CorridorTemplates.h"
#include "run/DirectorBuilder.h"
#include "run/HealthBar.h"
#include "run/HeroTemplates.h"
#include "run/InventoryController.h"
#include "run/LevelCompleteNotification.h"
#include "run/MobTemplates.h"
#include "run/PortraitHudLayout.h"
#include "run/ScoreCounter.h"
#include "run/ShieldCounter.h"
#include "run/RoomController.h"
#include "run/RoomGenerator.h"
#include "run/RunDisplayTemplates.h"
#include "run/TutorialPayload.h"
#include "run/TutorialTemplates.h"
#include "shell/InGameAcheivementWatcher.h"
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
    // The run's results go to the store; this writes it out when the run scene ends, quitting included.
    world.CreateGameObject("SerialisationHelper")->AddComponent<SerialisationHelper>();
    EnsureStartUp(world);
    auto* bus = world.CreateGameObject("EventPublisher")->AddComponent<EventPublisher>();
    auto* stats = world.CreateGameObject("LevelStatTracker")->AddComponent<LevelStatTracker>();
    stats->_theEventPublisher = bus;
    auto* filter = world.CreateGameObject("BattlefieldFilter")->AddComponent<BattlefieldFilter>();
    Jukebox::Create(world, eng::AudioSystem::Bank());
    world.CreateGameObject("ShakeController")->AddComponent<ShakeController>();
    world.CreateGameObject("InGameAcheivementWatcher")->AddComponent<InGameAcheivementWatcher>();

    // The board's input comes after the director, which runs before it each frame.
    Board board = BuildBoard(world, {.bus = bus,
                                     .broker = broker,
                                     .cellSize = layout.cellSize,
                                     .gridOrigin = layout.gridOrigin,
                                     .tileScale = layout.tileScale,
                                     .tilePoolAt = {400, 400, -5},
                                     .flashPoolAt = {-400, 400, -5},
                                     .drag = false});
    const Scoring scoring = BuildScoring(world, {.bus = bus,
                                                 .filter = filter,
                                                 .board = &board,
                                                 .scoreAt = layout.score,
                                                 .scoreSize = layout.scoreSize});
    eng::Ref<PortraitHudLayout> hud;
    if (portrait) {
        hud = world.CreateGameObject("PortraitHudLayout")->AddComponent<PortraitHudLayout>();
        hud->roomBottom = kPortraitCorridorTop;
        hud->scoreText = dynamic_cast<eng::VectorText*>(scoring.counter->scoreText);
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
    MobTemplates::Options mobs;
    CorridorTemplates::Options corridorOptions{.grid = board.grid};
    CorridorEffects::AddTemplates(mobs, corridorOptions);
    corridorOptions.mobTemplate = MobTemplates::Factory(mobs);
    const CorridorTemplates::Corridor corridor = CorridorTemplates::Build(world, corridorOptions);

    // The backpack, a bus listener, with the mobs' drops and the items' effects.
    const float boardBottom = layout.gridOrigin.y - (layout.cellSize.y - 0.5f) / 2;
    BackpackTemplates::Backpack backpack = BackpackTemplates::Build(
        world, {.portrait = portrait, .grid = board.grid, .matchFinder = board.matchFinder, .boardBottom = boardBottom});
    eng::Ref<InventoryController> held(backpack.controller);
    corridor.generator->backpackFightablePreference = [held] { return held ? held->GetFightablePreference() : 0; };
    corridor.generator->backpackUnlockablePreference = [held] { return held ? held->GetUnlockablePreference() : 0; };
    GameDirector* director = BuildDirector(
        world, {.board = &board,
                .scoring = scoring,
                .damageMultiplier = kDamageMultiplier,
                .objectivePanels = layout.objectivePanels,
                .objectivePanelScale = layout.panelScale,
                .objectivePanelPlaces = portrait ? std::function<ObjectivePanelPlaces()>([hud] {
                    if (!hud) return ObjectivePanelPlaces{};
                    return ObjectivePanelPlaces{hud->Hud().panels, hud->Hud().panelScale};
                })
                                                 : std::function<ObjectivePanelPlaces()>{},
                .levelCompletePopup = portrait ? LevelCompleteNotification::MakeTemplate()
                                               : LevelCompleteNotification::MakeWideTemplate()});
    // The run display and the tutorial's payload, in place before the director first runs.
    const RunDisplay::Display display = RunDisplay::Build(world, *director, RunDisplay::ForLayout(portrait));
    if (hud) {
        hud->shieldCounter = display.shieldCounter;
        hud->healthBar = display.healthBar;
    }
    TutorialPayload* tutorial = TutorialTemplates::BuildPayload(world, corridorOptions, board.buffer->_bufferSize);
    broker->Set(tutorial);

    // The corridor's frame, flashes and countdown, before the hero's controller looks for the frame.
    CorridorEffects::Places effects;
    effects.frame.bottom = CorridorTemplates::RoomParentPosition(portrait).y - CorridorTemplates::FloorDepth(portrait);
    effects.frame.top = portrait ? kPortraitCorridorTop : layout.ortho - 1.25f;
    effects.countdown = {0, CorridorTemplates::RoomParentPosition(portrait).y + 12, LayerHelp::CorridorNotificationLayer};
    CorridorEffects::Build(world, *director, effects);
    AddBoardInput(world, board, director);
    FingerInputManager* router = board.router;
    router->settingsTemplate = WideSettingsGui::MakeTemplate(portrait);
    // The settings button: landscape in the view's lower left corner under the objectives, portrait
    // at the corridor's upper left end (the room above it is the objectives' and the score's).
    FingerTappable* cog = ShellWidgets::RoundButton(world, nullptr, "SettingsButton", "SettingsButton",
                                                    {0, portrait ? kPortraitCorridorTop - 7.5f : 0, -8}, 1.15f);
    auto* anchor = cog->gameObject()->AddComponent<ViewAnchor>();
    anchor->vertical = portrait ? ViewAnchor::Edge::Keep : ViewAnchor::Edge::Low;
    anchor->inset = {7.5f, 7.5f};
    cog->OnTap.Add(router, [router](eng::Object*) { router->OpenSettings(); });
    const HeroTemplates::Hero hero = HeroTemplates::Build(world, corridor.controller);
    CorridorTemplates::Connect(corridor, hero.hero, director);
}

} // namespace tc
