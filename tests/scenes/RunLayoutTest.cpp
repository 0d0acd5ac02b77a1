// The run scene laid out on the screens players have, measured from what the renderers draw:
// the board's tiles, the objective panels and the score lie inside the camera's view, clear of
// each other and of the corridor; the panels' texts stay inside their panels; the hero stands in
// front of what he engages, not over it. Each layout's picture goes to build/<config>/shots/.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board/AlternateScroller.h"
#include "board/BreakyTile.h"
#include "board/ExplodeBreaky.h"
#include "board/GridObject.h"
#include "board/TheGrid.h"
#include "board/TileFlash.h"
#include "core/Locator.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/EngineServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "presentation/CameraLoader.h"
#include "presentation/ObjectivePanel.h"
#include "presentation/ShakeController.h"
#include "profile/SerialisationHelper.h"
#include "data/Records.h"
#include "run/GameDirector.h"
#include "run/HealthBar.h"
#include "run/InformationTicker.h"
#include "run/InteractionController.h"
#include "run/RewardTicker.h"
#include "run/RoomMob.h"
#include "run/ScoreCounter.h"
#include "run/ShieldCounter.h"
#include "run/ShieldNot.h"
#include "run/TutorialTemplates.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/LayoutBox.h"
#include "tests/render/RenderFixture.h"
#include "shell/InitialSceneLoader.h"
#include "tests/settings/TempFolder.h"

using namespace tc;

namespace {

using tc::testing::Box;

struct Screen {
    const char* scene;
    bool portrait;
    int width, height;
    const char* name; // the picture's file name
};

// A run scene as the game enters it: engine services drawing offscreen at the screen's size,
// start-up in "InitialScene" (which decides the layout flags), then the run scene.
struct LaidOutRun {
    eng::World world;
    eng::NullBackend backend;
    TempFolder data;
    eng::LogCapture log;
    bool started = false;

    explicit LaidOutRun(const Screen& s, float step = 1.0f / 20) : backend(world, s.width, s.height, step) {
        eng::Random::Seed(3);
        SerialisationHelper::ClearCaches();
        RegisterScenes(world);
        backend.platform().portrait = s.portrait;
        backend.platform().SetDataFolder(data.path);
        eng::EngineServiceOptions o;
        o.width = s.width;
        o.height = s.height;
        eng::EngineServices services = eng::StartEngineServices(world, o, eng::Program::Sim);
        started = static_cast<bool>(services);
        EXPECT_TRUE(started) << services.error;
        // Frames run undrawn (the picture is drawn once, at the end); the screen's size stays.
        if (services.renderer) world.RemoveSystem(services.renderer);
        if (!started) return;
        InitialSceneLoader::sceneAfterStartUp = s.scene;
        world.LoadSceneNow("InitialScene");
        for (int i = 0; i < 10 && world.sceneName() != s.scene; ++i) backend.Step();
        InitialSceneLoader::sceneAfterStartUp.clear();
        EXPECT_EQ(world.sceneName(), s.scene);
    }
    ~LaidOutRun() {
        if (started) eng::StopEngineServices(world);
        SerialisationHelper::ClearCaches();
        Locator::ResetForTests();
    }

    Box View() {
        eng::Camera* cam = eng::Camera::Main(world);
        eng::Vec3 c = cam->transform()->position();
        return {c.x - cam->HalfWidth(), c.y - cam->orthographicSize, c.x + cam->HalfWidth(), c.y + cam->orthographicSize};
    }
};

// The corridor from its floor's underside to the top of its beam, across the whole view.
std::optional<Box> CorridorBand(eng::World& world, const Box& view) {
    std::optional<Box> band;
    for (eng::SpriteRenderer* sr : world.FindObjectsOfType<eng::SpriteRenderer>()) {
        const std::string& n = sr->gameObject()->name();
        if (n != "Room_Plane" && n != "Room_Beam") continue;
        Box b = Box::Of(sr->bounds());
        band = band ? band->Union(b) : b;
    }
    if (band) {
        band->x0 = view.x0;
        band->x1 = view.x1;
    }
    return band;
}

void CheckLayout(const Screen& s) {
    SCOPED_TRACE(std::string(s.scene) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height));
    LaidOutRun run(s);
    if (!run.started) return;
    run.backend.RunSeconds(4); // the start board has dropped in, the objectives are up
    const Box view = run.View();

    // The board: every tile on its cell, its picture inside the view.
    auto* grid = run.world.FindObjectOfType<TheGrid>();
    ASSERT_NE(grid, nullptr);
    std::optional<Box> board;
    for (int x = 0; x < grid->XSize(); ++x)
        for (int y = 0; y < grid->YSize(); ++y) {
            GridObject* g = grid->GetGridItemAt(x, y);
            ASSERT_TRUE(g && g->breaky && g->breaky->spriteComponent) << "no tile at " << x << "," << y;
            const eng::Vec3 at = g->transform()->position(), cell = grid->GridSpaceToWorldSpace(x, y);
            EXPECT_NEAR(at.x, cell.x, 0.01f);
            EXPECT_NEAR(at.y, cell.y, 0.01f) << "tile " << x << "," << y << " still falling";
            Box b = Box::Of(g->breaky->spriteComponent->bounds());
            board = board ? board->Union(b) : b;
        }
    EXPECT_TRUE(board->Inside(view)) << "board " << board->Text() << " view " << view.Text();
    // Neighbouring tiles may touch but not cover each other.
    const float pitch = grid->_cellSize.x - 0.5f;
    EXPECT_LE(board->x1 - board->x0, pitch * static_cast<float>(grid->XSize()) + 0.5f);

    std::vector<std::pair<std::string, Box>> pieces{{"board", *board}};

    // The objective panels, each text inside its own backing.
    std::vector<ObjectivePanel*> panels = run.world.FindObjectsOfType<ObjectivePanel>();
    EXPECT_EQ(panels.size(), 3u);
    for (ObjectivePanel* p : panels) {
        auto* backing = p->gameObject()->GetComponent<eng::SlicedSprite>();
        ASSERT_NE(backing, nullptr);
        Box b = Box::Of(backing->bounds());
        for (eng::VectorText* t : {p->objectiveName.get(), p->objectiveDescription.get()}) {
            ASSERT_NE(t, nullptr);
            ASSERT_FALSE(t->text().empty());
            Box tb = Box::Of(t->bounds());
            EXPECT_TRUE(tb.Inside(b)) << "'" << t->text() << "' " << tb.Text() << " panel " << b.Text();
        }
        pieces.emplace_back("panel " + p->objectiveName->text(), b);
    }

    // The score at rest, with as many digits as a strong run makes (ten million and more).
    auto* counter = run.world.FindObjectOfType<ScoreCounter>();
    ASSERT_TRUE(counter && counter->scoreText && counter->scoreTextObject);
    counter->scoreTextObject->transform()->SetLocalScale({1, 1, 1});
    counter->scoreText->SetText("88888888");
    auto* scoreText = counter->scoreTextObject->GetComponent<eng::VectorText>();
    ASSERT_NE(scoreText, nullptr);
    pieces.emplace_back("score", Box::Of(scoreText->bounds()));

    const std::optional<Box> corridor = CorridorBand(run.world, view);
    ASSERT_TRUE(corridor);
    // Tiles that drop in from above the board pass behind the corridor; the hero walks before it.
    float hero = 0;
    for (eng::SpriteRenderer* sr : run.world.FindObjectsOfType<eng::SpriteRenderer>())
        if (sr->gameObject()->name() == "HeroFigure") hero = sr->SortDepth();
    const float tile = grid->GetGridItemAt(0, 0)->breaky->spriteComponent->SortDepth();
    for (eng::SpriteRenderer* sr : run.world.FindObjectsOfType<eng::SpriteRenderer>()) {
        if (!sr->gameObject()->name().starts_with("Room")) continue;
        EXPECT_LT(sr->SortDepth(), tile) << sr->gameObject()->name() << " is drawn under the tiles";
        EXPECT_GT(sr->SortDepth(), hero) << sr->gameObject()->name() << " is drawn over the hero";
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto& [name, box] = pieces[i];
        EXPECT_TRUE(box.Inside(view)) << name << " " << box.Text() << " view " << view.Text();
        EXPECT_FALSE(box.Overlaps(*corridor)) << name << " " << box.Text() << " corridor " << corridor->Text();
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(box.Overlaps(pieces[j].second))
                << name << " " << box.Text() << " and " << pieces[j].first << " " << pieces[j].second.Text();
    }

    const std::string dir = std::string(TC_BUILD_DIR) + "/shots";
    std::filesystem::create_directories(dir);
    if (auto* renderer = eng::Renderer::Of(run.world)) {
        renderer->DrawFrame();
        EXPECT_TRUE(renderer->SavePng(dir + "/" + s.name));
    }
    EXPECT_EQ(run.log.Count("drawn as a marker"), 0) << "a sprite name without a picture";
}

TEST(RunLayout, EveryScreenFitsTheBoardPanelsAndScoreApart) {
    const Screen screens[] = {
        {"WideTestbed", false, 1024, 768, "run-4x3.png"},
        {"WideTestbed", false, 1280, 800, "run-16x10.png"},
        {"WideTestbed", false, 1280, 720, "run-16x9.png"},
        {"WideTestbed", false, 2520, 1080, "run-21x9.png"},
        {"testbed", true, 768, 1024, "run-3x4.png"},
        {"testbed", true, 640, 960, "run-2x3.png"},
        {"testbed", true, 800, 1280, "run-10x16.png"}, // the lowest view of the tall screens
        {"testbed", true, 540, 960, "run-9x16.png"},
        {"testbed", true, 720, 1560, "run-9x19.5.png"},
        {"testbed", true, 720, 1680, "run-9x21.png"},
    };
    for (const Screen& s : screens) CheckLayout(s);
}

// Everything a drawable of the object and its children covers.
std::optional<Box> Covered(eng::GameObject* go) {
    std::optional<Box> box;
    for (eng::Drawable* d : go->GetComponentsInChildren<eng::Drawable>()) {
        Box b = Box::Of(d->bounds());
        box = box ? box->Union(b) : b;
    }
    return box;
}

// The run display on every screen from 3:4 to 9:21 and from 4:3 to 21:9: the shield counter, the
// hero's health and, in landscape, the loss badge lie inside the view, clear of the board, the
// corridor, the objective panels, the score and each other; the news line is there on tall portrait
// screens only, under the board; the reward ticker stands over the corridor clear of the panels
// and the score; a tutorial message shows whole and waits out of sight. The low portrait views
// (3:4, 2:3 and 10:16, the lowest of the tall ones) put the display in the panels' lower row.
TEST(RunLayout, TheDisplayFitsBesideThePanelsOnEveryScreen) {
    const Screen screens[] = {
        {"testbed", true, 768, 1024, "display-3x4.png"},       {"testbed", true, 800, 1280, "display-10x16.png"},
        {"testbed", true, 640, 960, "display-2x3.png"},        {"testbed", true, 540, 960, "display-9x16.png"},
        {"testbed", true, 720, 1560, "display-9x19.5.png"},    {"testbed", true, 720, 1680, "display-9x21.png"},
        {"WideTestbed", false, 1024, 768, "display-4x3.png"},  {"WideTestbed", false, 1280, 720, "display-16x9.png"},
        {"WideTestbed", false, 2520, 1080, "display-21x9.png"},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::string(s.scene) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height));
        LaidOutRun run(s);
        if (!run.started) continue;
        run.backend.RunSeconds(4);
        const Box view = run.View();
        // The news line wants the room under the board that 9:16 and taller views give; 10:16,
        // the lowest of the tall ones, has none.
        const bool roomForNews = static_cast<float>(s.height) / static_cast<float>(s.width) >= 1.7f;

        auto* grid = run.world.FindObjectOfType<TheGrid>();
        ASSERT_NE(grid, nullptr);
        std::optional<Box> board;
        for (int x = 0; x < grid->XSize(); ++x)
            for (int y = 0; y < grid->YSize(); ++y) {
                Box b = Box::Of(grid->GetGridItemAt(x, y)->breaky->spriteComponent->bounds());
                board = board ? board->Union(b) : b;
            }
        const std::optional<Box> corridor = CorridorBand(run.world, view);
        ASSERT_TRUE(board && corridor);
        std::vector<std::pair<std::string, Box>> others{{"board", *board}, {"corridor", *corridor}};
        for (ObjectivePanel* p : run.world.FindObjectsOfType<ObjectivePanel>())
            others.emplace_back("panel", Box::Of(p->gameObject()->GetComponent<eng::SlicedSprite>()->bounds()));
        auto* counter = run.world.FindObjectOfType<ScoreCounter>();
        counter->scoreTextObject->transform()->SetLocalScale({1, 1, 1});
        counter->scoreText->SetText("888888");
        others.emplace_back("score", Box::Of(counter->scoreTextObject->GetComponent<eng::VectorText>()->bounds()));

        // The display's own pieces, the counter at its most digits.
        std::vector<std::pair<std::string, Box>> mine;
        auto* shields = run.world.FindObjectOfType<ShieldCounter>();
        auto* health = run.world.FindObjectOfType<HealthBar>();
        ASSERT_TRUE(shields && health);
        shields->UpdateValue(12, 12);
        run.backend.RunSeconds(0.5);
        mine.emplace_back("shields", *Covered(shields->gameObject()));
        mine.emplace_back("health", *Covered(health->gameObject()));
        if (!s.portrait) {
            eng::GameObject* badge = run.world.Instantiate(shields->lossBadgeTemplate, shields->lossBadgePosition);
            badge->GetComponent<ShieldNot>()->GoWithLossOf(-12);
            mine.emplace_back("loss badge", *Covered(badge));
        }
        auto* news = run.world.FindObjectOfType<InformationTicker>();
        EXPECT_EQ(news != nullptr, s.portrait && roomForNews) << "the news line is for tall portrait screens";
        if (news) {
            InactiveRoomMob chieftain;
            chieftain.MobName = "Goblin Chieftain";
            news->OnAttackResult({false, 12, AttackSpecialEffect::None, 5, &chieftain});
            mine.emplace_back("news", *Covered(news->gameObject()));
        }
        for (size_t i = 0; i < mine.size(); ++i) {
            const auto& [name, box] = mine[i];
            EXPECT_TRUE(box.Inside(view)) << name << " " << box.Text() << " view " << view.Text();
            for (const auto& [other, obox] : others)
                EXPECT_FALSE(box.Overlaps(obox)) << name << " " << box.Text() << " and " << other << " " << obox.Text();
            for (size_t j = i + 1; j < mine.size(); ++j)
                EXPECT_FALSE(box.Overlaps(mine[j].second)) << name << " and " << mine[j].first;
        }

        // The reward ticker, as the director makes it, at its widest count.
        auto* director = run.world.FindObjectOfType<GameDirector>();
        eng::GameObject* tickerGo = director->display.makeRewardTicker(10);
        run.backend.Step(1);
        auto* ticker = tickerGo->GetComponent<RewardTicker>();
        ticker->amountMesh->SetText("880/880");
        run.backend.RunSeconds(0.6); // its first punch is over
        const Box tickerBox = *Covered(tickerGo);
        EXPECT_TRUE(tickerBox.Inside(view)) << tickerBox.Text();
        EXPECT_TRUE(tickerBox.Inside(*corridor)) << "over the corridor " << tickerBox.Text();
        for (const auto& [name, box] : others)
            if (name != "corridor") {
                EXPECT_FALSE(tickerBox.Overlaps(box)) << "ticker and " << name;
            }

        // A tutorial message shows whole where it comes to rest, and not at all where it waits.
        const auto& m = TutorialTemplates::Messages().front();
        eng::GameObject* shown = run.world.Instantiate(TutorialTemplates::MessagePopup(m, s.portrait),
                                                       TutorialTemplates::MessagePosition(s.portrait));
        const Box message = *Covered(shown);
        EXPECT_TRUE(message.Inside(view)) << "message " << message.Text() << " view " << view.Text();
        for (eng::VectorText* t : shown->GetComponentsInChildren<eng::VectorText>())
            EXPECT_TRUE(Box::Of(t->bounds()).Inside(Box::Of(shown->GetComponent<eng::SlicedSprite>()->bounds())))
                << "'" << t->text() << "' spills out of its box";
        eng::Vec3 start = TutorialTemplates::MessageStart(s.portrait);
        if (!s.portrait) start.y += 10;
        shown->transform()->SetPosition(start);
        EXPECT_FALSE(Covered(shown)->Overlaps(view)) << "a waiting message peeks into view";

        const std::string dir = std::string(TC_BUILD_DIR) + "/shots";
        std::filesystem::create_directories(dir);
        shown->transform()->SetPosition(TutorialTemplates::MessagePosition(s.portrait));
        if (auto* renderer = eng::Renderer::Of(run.world)) {
            renderer->DrawFrame();
            EXPECT_TRUE(renderer->SavePng(dir + "/" + s.name));
        }
        EXPECT_EQ(run.log.Count("drawn as a marker"), 0) << "a sprite name without a picture";
    }
}

// The first mob meets the hero while he stands far up his track, where a mob can appear right at
// his face (in portrait 4 units from the end of his track): it stands in front of him, at most
// half over his figure, and is drawn over him.
TEST(RunLayout, TheMobTheHeroEngagesStandsInFrontAndShowsOverHim) {
    for (bool portrait : {false, true}) {
        const Screen s{portrait ? "testbed" : "WideTestbed", portrait, portrait ? 540 : 1024, portrait ? 960 : 768, ""};
        SCOPED_TRACE(s.scene);
        LaidOutRun run(s, 1.0f / 60); // the meeting happens between frames: take the game's own
        if (!run.started) continue;
        auto* controller = run.world.FindObjectOfType<InteractionController>();
        ASSERT_NE(controller, nullptr);
        for (int i = 0; i < 60 * 15 && !controller->GetEngagedMob(); ++i) run.backend.Step();
        RoomMob* mob = controller->GetEngagedMob();
        ASSERT_NE(mob, nullptr) << "no mob met in 15 s";
        eng::SpriteRenderer* figure = nullptr;
        for (eng::Transform* child : controller->transform()->children())
            if (child->gameObject()->name() == "HeroFigure") figure = child->gameObject()->GetComponent<eng::SpriteRenderer>();
        ASSERT_NE(figure, nullptr);
        ASSERT_TRUE(mob->mobSprite);
        const Box hero = Box::Of(figure->bounds()), foe = Box::Of(mob->mobSprite->bounds());
        EXPECT_LT(hero.x1, foe.x1);
        EXPECT_LT(hero.OverlapX(foe), (foe.x1 - foe.x0) / 2) << "hero " << hero.Text() << " mob " << foe.Text();
        EXPECT_LT(mob->mobSprite->SortDepth(), figure->SortDepth());
    }
}

} // namespace

// The screen set-up lifts the portrait run's camera on tall screens; a shake springs back to that
// place, not to where the camera stood before the lift.
TEST(RunLayout, AShakeEndsWithTheCameraWhereTheScreenSetUpPutIt) {
    struct Case {
        Screen screen;
        bool lifted;
    };
    const Case cases[] = {
        {{"testbed", true, 540, 960, ""}, true},
        {{"testbed", true, 720, 1560, ""}, true},
        {{"testbed", true, 640, 960, ""}, false},
        {{"WideTestbed", false, 1280, 720, ""}, false},
    };
    for (const Case& k : cases) {
        const Screen& s = k.screen;
        SCOPED_TRACE(std::string(s.scene) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height));
        LaidOutRun run(s);
        if (!run.started) continue;
        run.backend.Step(2);
        eng::Camera* cam = eng::Camera::Main(run.world);
        ASSERT_NE(cam, nullptr);
        const eng::Vec3 rest = cam->transform()->position();
        if (k.lifted) EXPECT_NEAR(rest.y, CameraLoader::TestbedOffset(cam->orthographicSize), 1e-4f);
        else EXPECT_FLOAT_EQ(rest.y, 0);

        auto* shaker = run.world.FindObjectOfType<ShakeController>();
        ASSERT_NE(shaker, nullptr);
        shaker->RequestShake({1, 0, 0}, 8, 0.75f, true);
        run.backend.Step(2);
        EXPECT_NE(cam->transform()->position().x, rest.x) << "the shake did not move the camera";
        run.backend.RunSeconds(1.5);
        EXPECT_FALSE(shaker->inShake);
        const eng::Vec3 after = cam->transform()->position();
        EXPECT_FLOAT_EQ(after.x, rest.x);
        EXPECT_FLOAT_EQ(after.y, rest.y);
        EXPECT_FLOAT_EQ(after.z, rest.z);
    }
}

// A dragged line's ghosts (the tiles about to wrap in at its ends) and the flash over a breaking
// tile stand for tiles, so they are drawn at the size the board draws its tiles: the landscape
// board's smaller cells draw everything on it smaller.
TEST(RunLayout, DragGhostsAndTileFlashesAreDrawnAtTheTilesSize) {
    for (bool portrait : {false, true}) {
        const Screen s{portrait ? "testbed" : "WideTestbed", portrait, portrait ? 540 : 1280, portrait ? 960 : 720, ""};
        SCOPED_TRACE(s.scene);
        LaidOutRun run(s);
        if (!run.started) continue;
        run.backend.RunSeconds(4);
        auto* grid = run.world.FindObjectOfType<TheGrid>();
        ASSERT_NE(grid, nullptr);
        GridObject* tile = grid->GetGridItemAt(3, 3);
        ASSERT_TRUE(tile && tile->breaky && tile->breaky->spriteComponent);
        const Box tileBox = Box::Of(tile->breaky->spriteComponent->bounds());
        const float tileW = tileBox.x1 - tileBox.x0, tileH = tileBox.y1 - tileBox.y0;

        // A third of a cell along the row, the finger held down.
        eng::Camera* cam = eng::Camera::Main(run.world);
        const eng::Vec3 at = tile->transform()->position();
        auto screen = [&](eng::Vec3 p) {
            eng::Vec3 q = cam->WorldToScreenPoint(p);
            return eng::Vec2{q.x, q.y};
        };
        run.backend.input().InjectFingerDown(0, screen(at));
        run.backend.Step();
        for (int i = 1; i <= 6; ++i) {
            run.backend.input().InjectFingerMove(0, screen(at + eng::Vec3{grid->_cellSize.x / 3 * i / 6.0f, 0, 0}));
            run.backend.Step();
        }
        auto* scroller = run.world.FindObjectOfType<AlternateScroller>();
        ASSERT_NE(scroller, nullptr) << "the drag did not start";
        for (eng::GameObject* ghost : {scroller->firstBuffer, scroller->secondBuffer}) {
            ASSERT_NE(ghost, nullptr);
            auto* sr = ghost->GetComponent<eng::SpriteRenderer>();
            ASSERT_NE(sr, nullptr);
            const Box b = Box::Of(sr->bounds());
            EXPECT_NEAR(b.x1 - b.x0, tileW, 0.01f) << ghost->name() << " " << b.Text() << " tile " << tileBox.Text();
            EXPECT_NEAR(b.y1 - b.y0, tileH, 0.01f) << ghost->name() << " " << b.Text() << " tile " << tileBox.Text();
        }
        run.backend.input().InjectFingerUp(0, screen(at + eng::Vec3{grid->_cellSize.x / 3, 0, 0}));
        run.backend.RunSeconds(1);

        // The break sequence puts a flash over the tile; it is out of its pool while it fades in.
        tile = grid->GetGridItemAt(2, 5);
        ASSERT_TRUE(tile && tile->breaky);
        const Box breaking = Box::Of(tile->breaky->spriteComponent->bounds());
        tile->breaky->Break(nullptr);
        run.backend.Step(2);
        TileFlash* flash = nullptr;
        for (TileFlash* f : run.world.FindObjectsOfType<TileFlash>())
            if (!f->transform()->parent()) flash = f;
        ASSERT_TRUE(flash && flash->theSprite) << "no flash over the breaking tile";
        const Box b = Box::Of(flash->theSprite->bounds());
        EXPECT_NEAR(b.x1 - b.x0, breaking.x1 - breaking.x0, 0.01f) << "flash " << b.Text() << " tile " << breaking.Text();
        EXPECT_NEAR(b.y1 - b.y0, breaking.y1 - breaking.y0, 0.01f) << "flash " << b.Text() << " tile " << breaking.Text();
        EXPECT_NEAR((b.x0 + b.x1) / 2, (breaking.x0 + breaking.x1) / 2, 0.01f);
        EXPECT_NEAR((b.y0 + b.y1) / 2, (breaking.y0 + breaking.y1) / 2, 0.01f);
    }
}

// Tiles breaking while the end-of-run popup drops in: their fragments fly over the board but stay
// behind every piece of the popup for as long as they live. The picture of each layout goes to
// build/<config>/shots/.
TEST(RunLayout, BrokenTilesDebrisIsDrawnBehindTheEndOfRunPopup) {
    const Screen screens[] = {
        {"testbed", true, 640, 960, "popup-over-debris-2x3.png"},
        {"testbed", true, 540, 960, "popup-over-debris-9x16.png"},
        {"WideTestbed", false, 1280, 720, "popup-over-debris-16x9.png"},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::string(s.scene) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height));
        LaidOutRun run(s);
        if (!run.started) continue;
        run.backend.RunSeconds(4);
        auto* director = run.world.FindObjectOfType<GameDirector>();
        auto* grid = run.world.FindObjectOfType<TheGrid>();
        ASSERT_TRUE(director && grid);
        director->DoLevelComplete(); // a fresh profile's first run is the tutorial, which no decay ends
        for (int i = 0; i < 20 * 5 && !eng::alive(director->levelCompletePopupObject); ++i) run.backend.Step();
        ASSERT_TRUE(eng::alive(director->levelCompletePopupObject)) << "no popup 5 s after the end";
        eng::GameObject* popup = director->levelCompletePopupObject.get();
        run.backend.RunSeconds(0.6); // bouncing into place

        const float tileDepth = grid->GetGridItemAt(0, 0)->breaky->spriteComponent->SortDepth();
        for (int x = 0; x < grid->XSize(); ++x)
            for (int y : {0, 1, 2}) grid->GetGridItemAt(x, y)->breaky->Break(nullptr);

        // The nearest and the farthest any fragment came over its life, the popup's farthest piece.
        int debrisSeen = 0;
        float shardFront = 1e9f, shardBack = -1e9f, popupBack = -1e9f;
        for (int frame = 0; frame < 20 * 2; ++frame) {
            run.backend.Step();
            for (eng::Drawable* d : popup->GetComponentsInChildren<eng::Drawable>())
                popupBack = std::max(popupBack, d->SortDepth());
            for (ExplodeBreaky* debris : run.world.FindObjectsOfType<ExplodeBreaky>())
                for (eng::SpriteRenderer* shard : debris->gameObject()->GetComponentsInChildren<eng::SpriteRenderer>()) {
                    ++debrisSeen;
                    shardFront = std::min(shardFront, shard->SortDepth());
                    shardBack = std::max(shardBack, shard->SortDepth());
                }
            if (frame == 5) {
                const std::string dir = std::string(TC_BUILD_DIR) + "/shots";
                std::filesystem::create_directories(dir);
                if (auto* renderer = eng::Renderer::Of(run.world)) {
                    renderer->DrawFrame();
                    EXPECT_TRUE(renderer->SavePng(dir + "/" + s.name));
                }
            }
        }
        ASSERT_GT(debrisSeen, 0) << "no debris flew";
        EXPECT_GT(shardFront, popupBack) << "fragments come as near as " << shardFront << ", the popup's back is at "
                                         << popupBack;
        EXPECT_LT(shardBack, tileDepth) << "fragments go as deep as " << shardBack << ", the tiles are at " << tileDepth;
    }
}

// A refill drops its tiles in from rows above the board; on their way they pass behind the
// corridor and, in portrait, behind the room above it, where the objectives and the score stand:
// none of them shows there, on the lowest view or the highest.
TEST(RunLayout, TilesDroppingInDoNotShowAboveTheCorridor) {
    for (const Screen& s : {Screen{"testbed", true, 640, 960, ""}, Screen{"testbed", true, 720, 1680, ""}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        LaidOutRun run(s);
        if (!run.started) continue;
        run.backend.RunSeconds(4);
        auto* grid = run.world.FindObjectOfType<TheGrid>();
        auto* renderer = eng::Renderer::Of(run.world);
        eng::Camera* cam = eng::Camera::Main(run.world);
        ASSERT_TRUE(grid && renderer && cam);
        auto shoot = [&] {
            renderer->DrawFrame();
            return renderer->ReadPixels();
        };
        // Where refill tiles wait above a column that lost three and more (rows 10 and 11): the
        // picture there is the same with a tile in that place as without it.
        for (int row : {10, 11}) {
            GridObject* tile = grid->GetGridItemAt(3, 7);
            const eng::Vec3 home = tile->transform()->position();
            const eng::Vec3 above = grid->GridSpaceToWorldSpace(3, row);
            SDL_Surface* without = shoot();
            tile->transform()->SetPosition(above);
            SDL_Surface* with = shoot();
            tile->transform()->SetPosition(home);
            ASSERT_TRUE(without && with);
            const eng::Vec3 p = cam->WorldToScreenPoint(above);
            const int px = static_cast<int>(p.x), py = with->h - 1 - static_cast<int>(p.y);
            int shown = 0;
            for (int dy = -8; dy <= 8; dy += 2)
                for (int dx = -8; dx <= 8; dx += 2) {
                    const int x = px + dx, y = py + dy;
                    if (x < 0 || y < 0 || x >= with->w || y >= with->h) continue;
                    const SDL_Color a = rendertest::PixelAt(without, x, y), b = rendertest::PixelAt(with, x, y);
                    shown += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
                }
            SDL_FreeSurface(without);
            SDL_FreeSurface(with);
            EXPECT_EQ(shown, 0) << "a tile waiting at row " << row << " (y " << above.y << ") shows";
        }
    }
}
