// The town laid out on the screens players have, measured from what the renderers draw: every
// building (ruined and restored), the dungeon entrance, the gate (shut and open) and the bed inside
// the view (in portrait, the left part at once and the right part once the picture is dragged) and
// clear of each other; the bar and the settings button inside the view and apart; the restore and
// dungeon screens inside the view with every text inside its panel and clear of the others. Each
// layout's picture goes to build/<config>/shots/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Locator.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/EngineServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "profile/SerialisationHelper.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/LayoutBox.h"
#include "tests/settings/TempFolder.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/Pannable.h"
#include "town/PlayerBar.h"
#include "profile/Player.h"
#include "engine/render/TextMesh.h"
#include "town/TownScreens.h"

using namespace tc;

namespace {

using tc::testing::Box;

// What an object tree draws, lights and particles left out (they glow past their objects).
std::optional<Box> Drawn(eng::GameObject* root) {
    // Stays empty until the first drawable is measured, so the origin is not drawn into the union
    // by a zero box. A tree with nothing to measure returns nullopt; callers that dereference the
    // result at once rely on the object having at least one drawable that counts.
    std::optional<Box> box;
    for (eng::Drawable* d : root->GetComponentsInChildren<eng::Drawable>()) {
        if (dynamic_cast<eng::ParticleEmitter*>(d) || dynamic_cast<eng::Light2D*>(d)) continue;
        Box b = Box::Of(d->bounds());
        box = box ? box->Union(b) : b;
    }
    return box;
}

// One screen to lay the town out on. `portrait` is handed to the platform separately from the
// size, so the two must agree. `name` is both the trace label and the picture's file name, with
// prefixes put before it: "town-4x3.png" also gives "restore-town-4x3.png".
struct Screen {
    bool portrait;
    int width, height;
    const char* name;
};

// A whole game started on one screen. Members are destroyed in reverse order, so the backend goes
// before the world it was built on, and the data folder goes last.
struct LaidOutTown {
    TempFolder data; // before the world, which saves into it as it goes
    eng::World world;
    eng::NullBackend backend;
    eng::LogCapture log;
    bool started = false;

    explicit LaidOutTown(const Screen& s) : backend(world, s.width, s.height, 1.0f / 20) {
        eng::Random::Seed(3);
        // These caches and the locator are static and outlive a world. They are cleared here and
        // again in the destructor, so that no town sees what the one before it left behind.
        SerialisationHelper::ClearCaches();
        Locator::ResetForTests();
        RegisterScenes(world);
        // The orientation and the data folder have to be set before the services start and the
        // first scene loads.
        backend.platform().portrait = s.portrait;
        backend.platform().SetDataFolder(data.path);
        eng::EngineServiceOptions o;
        o.width = s.width;
        o.height = s.height;
        eng::EngineServices services = eng::StartEngineServices(world, o, eng::Program::Sim);
        // A failed start is recorded with EXPECT, because gtest's ASSERT cannot be used in a
        // constructor. `started` then stays false: no scene is loaded, CheckLayout returns early
        // and the destructor has no services to stop.
        started = static_cast<bool>(services);
        EXPECT_TRUE(started) << services.error;
        // Taken out of the world's systems; Save asks the renderer for a frame itself when a
        // picture is wanted.
        if (services.renderer) world.RemoveSystem(services.renderer);
        if (started) {
            world.LoadSceneNow("InitialScene");
            // Frames for the initial scene to hand over to the town; CheckLayout asserts that the
            // right town scene was reached.
            backend.Step(4);
        }
    }
    ~LaidOutTown() {
        // The destructor's body runs before the members are destroyed, so the services stop while
        // the world still exists.
        if (started) eng::StopEngineServices(world);
        SerialisationHelper::ClearCaches();
        Locator::ResetForTests();
    }
    Box View() {
        // The orthographic size is half the view's height. A camera at (0, 0) with size 100 and
        // half width 133 gives a box from (-133, -100) to (133, 100). The scene must already have
        // a main camera.
        eng::Camera* cam = eng::Camera::Main(world);
        eng::Vec3 c = cam->transform()->position();
        return {c.x - cam->HalfWidth(), c.y - cam->orthographicSize, c.x + cam->HalfWidth(), c.y + cam->orthographicSize};
    }
    void Save(const std::string& file) {
        const std::string dir = std::string(TC_BUILD_DIR) + "/shots";
        std::filesystem::create_directories(dir);
        // Without a renderer no picture is written and the test does not fail for it.
        if (auto* renderer = eng::Renderer::Of(world)) {
            renderer->DrawFrame();
            EXPECT_TRUE(renderer->SavePng(dir + "/" + file));
        }
    }
};

// Every text of a screen inside its panel and clear of the other texts.
void CheckScreen(LaidOutTown& town, eng::GameObject* screen, const Box& view, const std::string& what) {
    SCOPED_TRACE(what);
    eng::GameObject* panelGo = nullptr;
    // Looks at the screen's direct children only; if several are called "Panel", the last one is
    // used.
    for (eng::Transform* c : screen->transform()->children())
        if (c->gameObject()->name() == "Panel") panelGo = c->gameObject();
    ASSERT_NE(panelGo, nullptr);
    const Box panel = *Drawn(panelGo);
    EXPECT_TRUE(panel.Inside(view)) << "panel " << panel.Text() << " view " << view.Text();
    std::vector<std::pair<std::string, Box>> texts;
    for (eng::VectorText* t : screen->GetComponentsInChildren<eng::VectorText>()) {
        // An empty text has nothing to measure. The title is held to neither check, the panel's
        // nor the one against other texts.
        if (t->text().empty() || t->gameObject()->name() == "Title") continue;
        Box b = Box::Of(t->bounds());
        EXPECT_TRUE(b.Inside(panel)) << "'" << t->text() << "' " << b.Text() << " panel " << panel.Text();
        texts.emplace_back(t->text(), b);
    }
    // Starting j after i compares each pair once and no text with itself: three texts give 0-1,
    // 0-2 and 1-2.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].second.Overlaps(texts[j].second, 0.2f))
                << "'" << texts[i].first << "' " << texts[i].second.Text() << " and '" << texts[j].first << "' "
                << texts[j].second.Text();
}

// Checks one screen from start to end. The bare town is measured and saved first, because the
// restore and dungeon screens opened later lie over it. A failed ASSERT here ends this screen
// only, and the test's loop goes on to the next.
void CheckLayout(const Screen& s) {
    SCOPED_TRACE(std::string(s.name));
    LaidOutTown town(s);
    if (!town.started) return;
    ASSERT_EQ(town.world.sceneName(), s.portrait ? "NewOverworld" : "NewOverworldLandscape");
    town.backend.RunSeconds(1);
    // Taken once and used for every check below, including the dragged one: dragging moves the
    // picture and not the camera.
    const Box view = town.View();
    auto* registry = town.world.FindObjectOfType<OverworldActioner>();
    ASSERT_NE(registry, nullptr);

    // The pieces of the picture, in both their states.
    std::vector<std::pair<std::string, eng::GameObject*>> pieces;
    for (std::string_view b : OverworldActioner::Buildings) {
        const std::string name(b);
        // The " ruin" ending is what tells `measure` to look for the restored picture as well.
        pieces.emplace_back(name + " ruin", registry->ruinPictures[name].get());
    }
    pieces.emplace_back("dungeon", town.world.Find("Dungeon_Picture"));
    pieces.emplace_back("gate", town.world.Find("Gate_Picture"));
    pieces.emplace_back("bed", town.world.Find("Bed"));
    std::vector<std::pair<std::string, Box>> boxes;
    // Refills `boxes` from where the pieces stand now, so it must run again after anything moves.
    // An ASSERT inside leaves only this lambda; the caller carries on with the boxes gathered so
    // far.
    auto measure = [&] {
        boxes.clear();
        for (auto& [name, go] : pieces) {
            ASSERT_NE(go, nullptr) << name;
            std::optional<Box> b = Drawn(go);
            ASSERT_TRUE(b) << name;
            // Restored, the same building: the larger of the two.
            if (name.ends_with(" ruin")) {
                // Drops the five characters of " ruin": "Blacksmith ruin" becomes "Blacksmith",
                // and "Blacksmith_Restored" is then sought beside the ruin, among the children of
                // the ruin's parent.
                const std::string building = name.substr(0, name.size() - 5);
                eng::GameObject* restored = go->transform()->parent()->gameObject();
                for (eng::Transform* c : restored->transform()->children())
                    if (c->gameObject()->name() == building + "_Restored") {
                        // Switched on just for the measurement and off again, so that the pictures
                        // saved later show the ruin alone.
                        c->gameObject()->SetActive(true);
                        b = b->Union(*Drawn(c->gameObject()));
                        c->gameObject()->SetActive(false);
                    }
            }
            if (name == "gate") {
                // The gate's box covers both states: the shut one measured above, joined with the
                // one where the open door shows.
                registry->openDoorSprite->SetActive(true);
                b = b->Union(*Drawn(go));
                registry->openDoorSprite->SetActive(false);
            }
            boxes.emplace_back(name, *b);
        }
    };
    measure();
    for (auto& [name, box] : boxes) {
        // In portrait the right part of the picture comes into view when it is dragged.
        if (s.portrait && box.x0 > view.x1) continue;
        // Only a piece wholly past the right edge is skipped above. With that edge at 50, a box
        // starting at 51 waits for the drag, while one from 45 to 60 fails here.
        EXPECT_TRUE(box.Inside(view)) << name << " " << box.Text() << " view " << view.Text();
    }
    // Pieces outside the view are compared too, since they share the same picture.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].second.Overlaps(boxes[j].second, 0.5f))
                << boxes[i].first << " " << boxes[i].second.Text() << " and " << boxes[j].first << " "
                << boxes[j].second.Text();
    if (s.portrait) {
        auto* pan = town.world.FindObjectOfType<Pannable>();
        ASSERT_NE(pan, nullptr);
        // Puts the picture straight at the end of its drag range, then measures again because
        // `boxes` still holds the old positions.
        pan->transform()->SetPosition(pan->minimumPosition);
        measure();
        for (auto& [name, box] : boxes) {
            // Only the pieces at the right are held to the view now; others may have slid out at
            // the left.
            if (!name.starts_with("Shieldmaker") && name != "gate") continue;
            EXPECT_TRUE(box.Inside(view)) << "dragged: " << name << " " << box.Text() << " view " << view.Text();
        }
        town.Save(std::string("dragged-") + s.name);
        // Back to the origin for the pictures that follow. `boxes` keeps the dragged positions, so
        // call `measure` again before using it below this point.
        pan->transform()->SetPosition({0, 0, 0});
    }

    // The bar and the settings button in their corner of the view, apart.
    auto bars = town.world.FindObjectsOfType<PlayerBar>();
    ASSERT_EQ(bars.size(), 1u);
    const Box bar = *Drawn(bars[0]->gameObject());
    const Box settings = *Drawn(town.world.Find("SettingsButton"));
    EXPECT_TRUE(bar.Inside(view)) << "bar " << bar.Text() << " view " << view.Text();
    EXPECT_TRUE(settings.Inside(view)) << "settings " << settings.Text() << " view " << view.Text();
    EXPECT_FALSE(bar.Overlaps(settings));
    EXPECT_LT(bar.x0 - view.x0, 6) << "the bar stands in the top left corner";
    EXPECT_LT(view.x1 - settings.x1, 8) << "the settings button in the top right one";
    // Measures from the higher of the two tops. With the view's top at 100 and tops at 90 and 95
    // the gap is 5, which passes in both layouts.
    EXPECT_LT(view.y1 - std::max(bar.y1, settings.y1), s.portrait ? 30.0f : 8.0f);

    // Late-game counts stay clear of the next icon and inside the bar's backing.
    if (auto* player = town.world.FindObjectOfType<Player>()) {
        // Kept in the order in which they are put back below, before the town's picture is saved.
        const int before[] = {player->Gold, player->CurrentWood, player->CurrentStone, player->Experience};
        player->Gold = player->CurrentWood = player->CurrentStone = player->Experience = 9999999;
        bars[0]->SyncPlayerStats(false);
        // Must follow the bar from left to right, since each count is measured against the icon of
        // the next entry.
        const char* order[] = {"Gold", "Wood", "Stone", "Exp"};
        const Box backing = *Drawn(bars[0]->gameObject()->transform()->Find("Backing")->gameObject());
        for (int i = 0; i < 4; ++i) {
            const auto* count = bars[0]->gameObject()->transform()->Find(std::string(order[i]) + "Count");
            ASSERT_NE(count, nullptr);
            const Box text = Box::Of(count->gameObject()->GetComponent<eng::TextMesh>()->bounds());
            // "GoldCount" must end before "WoodIcon" begins, and so on; "ExpCount" has no icon
            // after it and is held to the backing's right edge.
            const float end = i < 3 ? Drawn(bars[0]->gameObject()->transform()->Find(std::string(order[i + 1]) + "Icon")->gameObject())->x0
                                    : backing.x1;
            EXPECT_LT(text.x1, end) << order[i] << " count " << text.Text() << " runs into what follows it";
            // Keeps a count from passing the check above merely by being shrunk.
            EXPECT_GT(text.x1 - text.x0, 6) << order[i] << " count drawn too small to read";
        }
        player->Gold = before[0], player->CurrentWood = before[1], player->CurrentStone = before[2];
        player->Experience = before[3];
        bars[0]->SyncPlayerStats(false);
    } else {
        ADD_FAILURE() << "no profile in the town";
    }
    town.Save(s.name);

    // The screens over the town.
    registry->Action(town.world.Find("Blacksmith")->GetComponent<NavPoint>());
    // Gives the screen time to open before it is looked up and measured.
    town.backend.RunSeconds(1);
    ASSERT_NE(town.world.Find("RestoreGui"), nullptr);
    CheckScreen(town, town.world.Find("RestoreGui"), view, "restore screen");
    town.Save(std::string("restore-") + s.name);
    // Removed before the dungeon selection opens, so that the two do not lie over each other in
    // its picture.
    town.world.Destroy(town.world.Find("RestoreGui"));
    registry->Action(town.world.Find("Dungeon")->GetComponent<NavPoint>());
    town.backend.RunSeconds(1.5);
    eng::GameObject* dungeon = town.world.Find(s.portrait ? "DungeonSelectGui" : "WideDungeonRun");
    ASSERT_NE(dungeon, nullptr);
    CheckScreen(town, dungeon, view, "dungeon selection");
    town.Save(std::string("dungeon-") + s.name);
    // Stands last because the log has been captured since the town was built: the count then
    // covers the town and both screens.
    EXPECT_EQ(town.log.Count("drawn as a marker"), 0) << "a sprite name without a picture";
}

TEST(TownLayout, EveryScreenShowsTheWholeTownAndItsScreensApart) {
    // Each size matches the ratio in its file name: 2520 by 1080 is 21:9, and 720 by 1560 is
    // 9:19.5. Names must differ, or one picture would overwrite another.
    const Screen screens[] = {
        {false, 1024, 768, "town-4x3.png"},   {false, 1280, 800, "town-16x10.png"},
        {false, 1280, 720, "town-16x9.png"},  {false, 2520, 1080, "town-21x9.png"},
        {true, 640, 960, "town-2x3.png"},     {true, 540, 960, "town-9x16.png"},
        {true, 720, 1560, "town-9x19.5.png"}, {true, 720, 1680, "town-9x21.png"},
    };
    for (const Screen& s : screens) CheckLayout(s);
}

} // namespace
