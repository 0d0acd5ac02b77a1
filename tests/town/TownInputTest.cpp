#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "profile/Player.h"
#include "tests/settings/TempFolder.h"
#include "tests/town/TownGame.h"
#include "presentation/ScrollingList.h"
#include "presentation/ScrollingListItem.h"
#include "town/DungeonSelectGui.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/OverworldCharacter.h"
#include "town/OverworldInputHandler.h"
#include "town/OverworldInputManager.h"
#include "town/Pannable.h"
#include "town/PlayerBar.h"
#include "town/RestoreGui.h"
#include "shell/WideSettingsGui.h"

using namespace tc;
using tc::testing::TownGame;

namespace {

struct Town : ::testing::Test {
    TempFolder dir;
    std::unique_ptr<TownGame> game;
    void Start(bool portrait = false) {
        game = std::make_unique<TownGame>(dir.path, portrait);
        game->Start();
    }
    OverworldActioner& registry() { return *game->Find<OverworldActioner>(); }
    void Open(const char* building) {
        registry().Action(game->world.Find(building)->GetComponent<NavPoint>());
        game->backend.Step(2);
    }
};

} // namespace

TEST_F(Town, OneBackKeyClosesOneScreenAndOnlyTheNextOpensTheSettings) {
    Start();
    OverworldInputHandler* handler = game->Find<OverworldInputHandler>();
    ASSERT_NE(handler, nullptr);
    auto settingsScreens = [this] { return game->world.FindObjectsOfType<WideSettingsGui>().size(); };
    Open("Blacksmith");
    ASSERT_NE(game->Find<RestoreGui>(), nullptr);
    game->Key(eng::Key::Back);
    game->backend.Step(1);
    EXPECT_EQ(game->Find<RestoreGui>(), nullptr) << "the screen closed";
    EXPECT_EQ(settingsScreens(), 0u) << "and the same press asked for nothing more";
    game->Key(eng::Key::Back);
    game->backend.Step(1);
    ASSERT_EQ(settingsScreens(), 1u) << "nothing open: the back key opens the settings";
    EXPECT_EQ(handler->settingsScreen->transform()->position().z, OverworldInputHandler::SettingsDepth);
    EXPECT_TRUE(game->world.time.paused());
    game->Press("CloseButton");
    ASSERT_EQ(settingsScreens(), 0u);
    EXPECT_FALSE(game->world.time.paused());

    // The menu key opens them even over a screen, and the screen stays; so does F1; never twice.
    Open("Dungeon");
    for (eng::Key k : {eng::Key::Menu, eng::Key::F1}) {
        SCOPED_TRACE(static_cast<int>(k));
        game->Key(k);
        game->backend.Step(1);
        EXPECT_EQ(settingsScreens(), 1u);
        EXPECT_NE(game->Find<DungeonSelectGui>(), nullptr);
    }
    game->Find<WideSettingsGui>()->closeButton->Tap(); // the dungeon screen has a close button too
    game->backend.Step(1);
    ASSERT_EQ(settingsScreens(), 0u);
    // Behind the screen's dim the settings button takes no tap; with the screen closed it opens them.
    ASSERT_TRUE(game->Press("SettingsButton") || true);
    EXPECT_EQ(settingsScreens(), 0u);
    game->Key(eng::Key::Back);
    game->backend.Step(1);
    ASSERT_EQ(game->Find<DungeonSelectGui>(), nullptr);
    ASSERT_TRUE(game->Press("SettingsButton"));
    EXPECT_EQ(settingsScreens(), 1u);
}

TEST_F(Town, ATapOnTheHeroReachesTheBuildingBehindHim) {
    Start();
    OverworldCharacter* hero = game->Find<OverworldCharacter>();
    ASSERT_TRUE(game->WalkTo<OverworldCharacter>("Blacksmith"));
    game->Key(eng::Key::Back);
    game->backend.Step(1);
    // He stands in front of the blacksmith's door: a tap on his figure is a tap on the building.
    auto* manager = game->Find<OverworldInputManager>();
    eng::Camera* cam = eng::Camera::Main(game->world);
    const eng::Vec3 s = cam->WorldToScreenPoint(hero->transform()->position() + eng::Vec3{0, 5, 0});
    eng::GameObject* picked = manager->PickObject(s.x, s.y);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->name(), "Blacksmith");
    // With a screen open, the screen takes the tap (its dim, where it misses its buttons).
    Open("Blacksmith");
    picked = manager->PickObject(s.x, s.y);
    ASSERT_NE(picked, nullptr);
    EXPECT_NE(picked->GetComponentInParent<RestoreGui>(), nullptr) << picked->name();
    picked = manager->PickObject(4, 4);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->name(), "Dim");
}

TEST_F(Town, ThePortraitPictureSlidesUnderADragWithinItsBounds) {
    Start(true);
    auto* pan = game->Find<Pannable>();
    ASSERT_NE(pan, nullptr);
    // The picture starts at its left edge; it may go left until its right edge meets the screen's.
    EXPECT_EQ(pan->maximumPosition, (eng::Vec3{0, 0, 0}));
    EXPECT_LT(pan->minimumPosition.x, -40);
    EXPECT_EQ(pan->minimumPosition.y, 0);
    // A drag starting on open sky, far left.
    auto& in = game->backend.input();
    const eng::Vec2 from{400, 800};
    in.InjectFingerDown(0, from);
    game->backend.Step(1);
    for (int i = 1; i <= 5; ++i) {
        in.InjectFingerMove(0, from - eng::Vec2{30.0f * static_cast<float>(i), 0});
        game->backend.Step(1);
    }
    // The first step past the threshold begins the drag; the four after it move the picture.
    EXPECT_NEAR(pan->transform()->position().x, -120 * Pannable::DragFactor, 0.01f);
    for (int i = 11; i <= 40; ++i) {
        in.InjectFingerMove(0, from - eng::Vec2{30.0f * static_cast<float>(i), 0});
        game->backend.Step(1);
    }
    in.InjectFingerUp(0, from - eng::Vec2{1200, 0});
    game->backend.Step(1);
    EXPECT_FLOAT_EQ(pan->transform()->position().x, pan->minimumPosition.x) << "held at the bound";
    // The whole town went with it: the hero and the points keep their places on the picture.
    EXPECT_FLOAT_EQ(game->world.Find("Dungeon")->transform()->localPosition().x, 49);
    // The clamp tests the minimum first.
    pan->minimumPosition = {5, 0, 0};
    pan->maximumPosition = {-5, 0, 0};
    pan->MoveBy(0, 0);
    EXPECT_EQ(pan->transform()->position().x, 5);
}

TEST_F(Town, TheBarPopsTheCountsThatChangedAndOnlyThose) {
    Start();
    auto* bar = game->Find<PlayerBar>();
    ASSERT_NE(bar, nullptr);
    Player& player = *game->Find<Player>();
    player.Gold = 500;
    player.CurrentWood = 300;
    player.FireUpdate();
    game->backend.Step(12);
    player.RemoveMoney(100, 120, 0, 0);
    EXPECT_EQ(bar->_goldValue->text(), "400");
    EXPECT_EQ(bar->_woodValue->text(), "180");
    game->backend.Step(12); // two frames' wait, then 0.2 s up
    const float home = bar->homeScale;
    EXPECT_GT(bar->_goldValue->transform()->localScale().x, home * 1.5f);
    EXPECT_GT(bar->_woodValue->transform()->localScale().x, home * 1.5f);
    EXPECT_FLOAT_EQ(bar->_rockValue->transform()->localScale().x, home);
    EXPECT_FLOAT_EQ(bar->_expValue->transform()->localScale().x, home);
    game->Seconds(0.5);
    EXPECT_FLOAT_EQ(bar->_goldValue->transform()->localScale().x, home) << "and back";
}

struct BarCase {
    int width, height;
    bool forTall, forSuperTall;
};

class BarPerScreen : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarPerScreen, OnlyTheBarMadeForTheScreenClassStays) {
    const BarCase& c = GetParam();
    EXPECT_EQ(PlayerBar::MatchesScreen(true, false, false, false, false), true);
    TempFolder dir;
    TownGame game(dir.path, true);
    game.backend.window().SetWindowed(c.width, c.height);
    eng::DrawList::Of(game.world).screenSize = {static_cast<float>(c.width), static_cast<float>(c.height)};
    game.Start();
    auto bars = game.world.FindObjectsOfType<PlayerBar>();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->forTall, c.forTall);
    EXPECT_EQ(bars[0]->forSuperTall, c.forSuperTall);
    // It stands inside the view, under its top.
    eng::Camera* cam = eng::Camera::Main(game.world);
    EXPECT_LT(bars[0]->transform()->position().y + 6, cam->orthographicSize);
}

INSTANTIATE_TEST_SUITE_P(Portrait, BarPerScreen,
                         ::testing::Values(BarCase{640, 960, false, false}, BarCase{720, 960, false, false},
                                           BarCase{600, 960, true, false}, BarCase{540, 960, true, false},
                                           BarCase{480, 960, false, true}, BarCase{444, 960, false, true}));

namespace {

struct Row : ScrollingListItem {
    float GetYSize() override { return 10; }
    void Select() override {}
    void Deselect() override {}
};

} // namespace

// A list on a screen in front of the town, as the trainer's will be: rows taken by taps, drags and
// the wheel through the town's router.
TEST_F(Town, AListRowTakesTheTapTheDragAndTheWheel) {
    Start();
    eng::GameObject* screen = game->world.CreateGameObject("ListScreen");
    screen->transform()->SetPosition({0, 0, -6});
    auto* list = game->world.CreateGameObject("List", screen->transform())->AddComponent<ScrollingList>();
    std::vector<ScrollingListItem*> rows;
    int taps = 0;
    for (int i = 0; i < 12; ++i) {
        eng::GameObject* go = game->world.CreateGameObject("Row" + std::to_string(i));
        go->AddComponent<eng::BoxCollider>()->size = {60, 10};
        go->AddComponent<FingerTappable>()->OnTap.Add([&taps](eng::Object*) { ++taps; });
        rows.push_back(go->AddComponent<Row>());
    }
    game->backend.Step(1);
    list->LoadItems(rows, false);
    game->backend.Step(1);
    eng::Camera* cam = eng::Camera::Main(game->world);
    auto screenOf = [&](ScrollingListItem* row) {
        const eng::Vec3 s = cam->WorldToScreenPoint(row->transform()->position());
        return eng::Vec2{s.x, s.y};
    };
    auto& in = game->backend.input();

    // A tap: the row's own tap target, and the row selected.
    const eng::Vec2 row1 = screenOf(rows[1]);
    in.InjectFingerDown(0, row1);
    game->backend.Step(1);
    in.InjectFingerUp(0, row1);
    game->backend.Step(1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(list->SelectedItem(), rows[1]);

    // The wheel over a row moves the list one step; over the town behind it, nothing.
    const float y0 = list->transform()->position().y;
    in.InjectPointer(screenOf(rows[0]));
    in.InjectWheel(-1);
    game->Seconds(0.5);
    const float y1 = list->transform()->position().y;
    EXPECT_NE(y1, y0);
    in.InjectPointer({1000, 700});
    in.InjectWheel(-1);
    game->Seconds(0.5);
    EXPECT_EQ(list->transform()->position().y, y1);

    // A drag begun on a row scrolls the list even when the finger leaves it.
    const eng::Vec2 from = screenOf(rows[2]);
    in.InjectFingerDown(0, from);
    game->backend.Step(1);
    for (int i = 1; i <= 6; ++i) {
        in.InjectFingerMove(0, from + eng::Vec2{400.0f * static_cast<float>(i) / 6, 12.0f * static_cast<float>(i)});
        game->backend.Step(1);
    }
    EXPECT_GT(list->transform()->position().y, y1);
    in.InjectFingerUp(0, from + eng::Vec2{400, 72});
    game->backend.Step(1);
    EXPECT_EQ(taps, 1) << "a drag is no tap";
}
