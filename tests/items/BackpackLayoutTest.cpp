// The backpack in both run layouts on the screens players have, measured from what the renderers
// draw: its slots inside the view and clear of the board, the objective panels and the score; in
// landscape clear of the corridor too, in portrait either in a row under the board or along the top
// of the corridor's wall, over the heads of the hero and the mobs. Each screen's picture, with
// items in the backpack, goes to build/<config>/shots/backpack-*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/TheGrid.h"
#include "data/EventPublisher.h"
#include "core/Locator.h"
#include "profile/Database.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/EngineServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/ObjectivePanel.h"
#include "profile/SerialisationHelper.h"
#include "run/InventoryController.h"
#include "run/InventorySlot.h"
#include "run/ScoreCounter.h"
#include "scenes/SceneRegistry.h"
#include "tests/support/LayoutBox.h"
#include "tests/settings/TempFolder.h"

using namespace tc;

namespace {

using tc::testing::Box;

struct Screen {
    bool portrait;
    int width, height;
    const char* name;
};

// The run scene as tilecrawl-sim starts it: engine services drawing offscreen at the screen's size.
struct LaidOutRun {
    TempFolder data; // outlives the world, whose run scene saves the settings as it ends
    eng::World world;
    eng::NullBackend backend;
    bool started = false;

    explicit LaidOutRun(const Screen& s) : backend(world, s.width, s.height, 1.0f / 20) {
        eng::Random::Seed(5);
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
        if (services.renderer) world.RemoveSystem(services.renderer); // drawn once, at the end
        if (started) world.LoadSceneNow(s.portrait ? "testbed" : "WideTestbed");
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
    std::optional<Box> Drawn(const std::string& name) {
        std::optional<Box> out;
        for (eng::SpriteRenderer* sr : world.FindObjectsOfType<eng::SpriteRenderer>())
            if (sr->gameObject()->name() == name) out = out ? out->Union(Box::Of(sr->bounds())) : Box::Of(sr->bounds());
        return out;
    }
};

void CheckBackpack(const Screen& s) {
    SCOPED_TRACE(std::string(s.name));
    LaidOutRun run(s);
    if (!run.started) return;
    run.backend.RunSeconds(3);
    auto* backpack = run.world.FindObjectOfType<InventoryController>();
    auto* db = run.world.FindObjectOfType<Database>();
    auto* bus = run.world.FindObjectOfType<EventPublisher>();
    ASSERT_TRUE(backpack && db && bus);
    // Two found items and one that finds no room; the picture shows them seated.
    for (const char* name : {"Throwing Axe", "Scroll of Lumber", "Bread"})
        bus->FireItemFound({0, 0, 0}, db->Data().FindItem(name));
    run.backend.RunSeconds(2);
    const Box view = run.View();

    std::vector<Box> slots;
    for (eng::Transform* t : backpack->displayParent->transform()->children()) {
        auto* sprite = t->gameObject()->GetComponent<eng::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        slots.push_back(Box::Of(sprite->bounds()));
    }
    ASSERT_EQ(slots.size(), 3u);
    ASSERT_EQ(backpack->slots.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        InventoryItem* icon = backpack->slots[i]->ContainedItem();
        ASSERT_NE(icon, nullptr);
        const Box b = Box::Of(icon->itemSprite->bounds());
        EXPECT_TRUE(b.Inside(slots[i], 0)) << "item " << b.Text() << " slot " << slots[i].Text();
    }
    // Large enough to tap: about a finger's width on a phone, a fair target for a mouse.
    const float pixelsPerUnit = static_cast<float>(s.height) / (view.y1 - view.y0);
    EXPECT_GE((slots[0].x1 - slots[0].x0) * pixelsPerUnit, 0.06f * static_cast<float>(std::min(s.width, s.height)));

    auto* grid = run.world.FindObjectOfType<TheGrid>();
    std::optional<Box> board;
    for (int x = 0; x < grid->XSize(); ++x)
        for (int y = 0; y < grid->YSize(); ++y) {
            Box b = Box::Of(grid->GetGridItemAt(x, y)->breaky->spriteComponent->bounds());
            board = board ? board->Union(b) : b;
        }
    std::vector<std::pair<std::string, Box>> others{{"board", *board}};
    for (ObjectivePanel* p : run.world.FindObjectsOfType<ObjectivePanel>())
        others.emplace_back("panel", Box::Of(p->gameObject()->GetComponent<eng::SlicedSprite>()->bounds()));
    auto* counter = run.world.FindObjectOfType<ScoreCounter>();
    counter->scoreText->SetText("888888");
    others.emplace_back("score", Box::Of(counter->scoreTextObject->GetComponent<eng::VectorText>()->bounds()));
    std::optional<Box> corridor = run.Drawn("Room_Plane");
    ASSERT_TRUE(corridor);
    corridor = corridor->Union(*run.Drawn("Room_Beam"));

    const Box row = slots[0].Union(slots[1]).Union(slots[2]);
    EXPECT_TRUE(row.Inside(view, 0)) << row.Text() << " view " << view.Text();
    for (const auto& [name, box] : others) EXPECT_FALSE(row.Overlaps(box)) << name << " " << box.Text() << " backpack " << row.Text();
    if (!s.portrait) {
        EXPECT_FALSE(row.Overlaps(*corridor)) << row.Text();
    } else if (row.y1 <= board->y0) {
        EXPECT_TRUE(Locator::IsTall) << "a row under the board only on tall screens";
    } else {
        // Along the top of the wall, under its beam and above what walks the floor.
        const Box beam = *run.Drawn("Room_Beam");
        EXPECT_LE(row.y1, beam.y0 + 0.01f);
        const std::optional<Box> hero = run.Drawn("HeroFigure");
        ASSERT_TRUE(hero);
        EXPECT_GT(row.y0, hero->y1 + 1) << "over the hero's head";
    }

    const std::string dir = std::string(TC_BUILD_DIR) + "/shots";
    std::filesystem::create_directories(dir);
    if (auto* renderer = eng::Renderer::Of(run.world)) {
        renderer->DrawFrame();
        EXPECT_TRUE(renderer->SavePng(dir + "/backpack-" + s.name + ".png"));
    }
}

TEST(BackpackLayout, EveryScreenHasTheBackpackInViewAndClearOfTheOtherPanels) {
    const Screen screens[] = {
        {false, 1024, 768, "4x3"},   {false, 1280, 720, "16x9"},   {false, 2520, 1080, "21x9"},
        {true, 640, 960, "2x3"},     {true, 768, 1024, "3x4"},     {true, 540, 960, "9x16"},
        {true, 720, 1560, "9x19.5"}, {true, 720, 1680, "9x21"},
    };
    for (const Screen& s : screens) CheckBackpack(s);
}

} // namespace
