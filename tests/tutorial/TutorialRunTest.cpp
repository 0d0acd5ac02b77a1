// The tutorial in the real run scenes, entered as the game enters them: start-up on a data folder,
// then the level token that the town's dungeon selection leaves for the first rank.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "run/AutoPlayer.h"
#include "board/BreakyTile.h"
#include "board/GridObject.h"
#include "board/TheGrid.h"
#include "board/TileGenerator.h"
#include "data/EventPublisher.h"
#include "data/LevelStatTracker.h"
#include "core/Locator.h"
#include "profile/Database.h"
#include "data/Objective.h"
#include "data/Rank.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/loc/Localization.h"
#include "engine/render/DrawList.h"
#include "engine/settings/SettingsStore.h"
#include "profile/LevelToken.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "run/GameDirector.h"
#include "run/InventoryController.h"
#include "run/InventorySlot.h"
#include "run/LevelCompleteNotification.h"
#include "run/LevelLoader.h"
#include "run/Room.h"
#include "run/RoomController.h"
#include "run/RoomGenerator.h"
#include "run/TutorialPayload.h"
#include "run/TutorialTemplates.h"
#include "run/TutorialTrigger.h"
#include "scenes/SceneRegistry.h"
#include "tests/settings/TempFolder.h"

using namespace tc;
namespace fs = std::filesystem;

namespace {

// The game on a data folder, headless, started as a player starts it.
struct Game {
    eng::World world;
    eng::NullBackend backend;
    eng::Vec2 screen;

    Game(const std::string& dataDir, bool portrait, float step = 1.0f / 30)
        : backend(world, portrait ? 540 : 1024, portrait ? 960 : 768, step),
          screen(portrait ? 540.0f : 1024.0f, portrait ? 960.0f : 768.0f) {
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
        eng::Random::Seed(17);
        backend.platform().portrait = portrait;
        backend.platform().SetDataFolder(dataDir);
        world.SetService(std::make_shared<eng::SettingsStore>((fs::path(dataDir) / "settings.txt").string()));
        world.SetService(std::make_shared<eng::Localization>())->LoadDefault();
        eng::DrawList::Of(world).screenSize = screen;
        RegisterScenes(world);
        world.LoadSceneNow("InitialScene");
    }
    ~Game() {
        SerialisationHelper::ClearCaches();
        Locator::ResetForTests();
    }

    Database* db() { return world.FindObjectOfType<Database>(); }
    InventoryController* backpack() { return world.FindObjectOfType<InventoryController>(); }
    Objective* objective(const std::string& name) {
        for (auto& o : db()->Data().AllObjectives)
            if (o->ObjectiveName == name) return o.get();
        return nullptr;
    }
    // What the dungeon selection does for a rank before it enters the run: the level token with
    // the rank's open objectives, then the run scene of the layout as its entrance loads it.
    GameDirector* EnterRank(int index) {
        Rank* rank = db()->AllRanks().at(static_cast<size_t>(index - 1)).get();
        LevelDescriptor level = LevelLoader::OpenObjectivesAt(*db(), rank);
        HandOver::MakeLevelToken(world, level.LevelRank, level.LevelObjectives);
        if (index == 1) SerialisationHelper::SetVeryFirstRun(world);
        backend.Step(3); // start-up, into the town
        world.LoadScene(screen.x < screen.y ? "testbed" : "WideTestbed");
        backend.Step(2); // the scene change and the run's first frame
        return world.FindObjectOfType<GameDirector>();
    }
    void Tap(eng::Vec2 at) {
        backend.input().InjectFingerDown(0, at);
        backend.Step(1);
        backend.input().InjectFingerUp(0, at);
        backend.Step(1);
    }
};

class TutorialScene : public ::testing::TestWithParam<bool> {};

TEST_P(TutorialScene, TheFirstRankDealsTheScriptedBoardAndOpensWithTheDesignedRooms) {
    TempFolder data;
    Game game(data.path, GetParam());
    GameDirector* director = game.EnterRank(1);
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(game.world.sceneName(), GetParam() ? "testbed" : "WideTestbed");
    EXPECT_TRUE(director->tutorialLeeway);
    EXPECT_TRUE(game.backpack()->suspendRolling);
    EXPECT_EQ(director->CurrentProgress(), 75) << "held under 75 from the first frame";

    // The board as designed, cell by cell: no letter was used up by a rejected tile.
    auto* grid = game.world.FindObjectOfType<TheGrid>();
    ASSERT_TRUE(grid && grid->HasBoard());
    const auto& rows = TutorialTemplates::StartBoard();
    const std::string letters = "PMKIBSW";
    const BlockType kinds[] = {BlockType::Sword, BlockType::Ring,  BlockType::Key, BlockType::Item,
                               BlockType::Boots, BlockType::Stone, BlockType::Wood};
    for (int y = 0; y < grid->YSize(); ++y)
        for (int x = 0; x < grid->XSize(); ++x) {
            const char want = rows[rows.size() - 1 - static_cast<size_t>(y)][static_cast<size_t>(x)];
            GridObject* tile = grid->GetGridItemAt(x, y);
            ASSERT_TRUE(tile && tile->breaky);
            EXPECT_EQ(tile->breaky->GetBlockType(), kinds[letters.find(want)]) << "at " << x << "," << y;
        }

    // The start room, then the tutorial's rooms in their order; the rest wait their turn.
    auto* corridor = game.world.FindObjectOfType<RoomController>();
    auto* generator = game.world.FindObjectOfType<RoomGenerator>();
    ASSERT_TRUE(corridor && generator);
    EXPECT_EQ(corridor->_activeRoom->lookName, "Hall");
    EXPECT_TRUE(corridor->_nextRoom->gameObject()->name().starts_with("TutorialRoom"));
    EXPECT_TRUE(corridor->_nextPlusOneRoom->gameObject()->name().starts_with("TutorialRoom"));
    EXPECT_EQ(generator->tutorialRooms.size(), TutorialTemplates::Rooms().size() - 2);
    EXPECT_EQ(game.world.FindObjectsOfType<TutorialTrigger>().size(), TutorialTemplates::Messages().size());
}

TEST_P(TutorialScene, OtherRanksHaveNoScriptLeewayOrHeldFinds) {
    TempFolder data;
    Game game(data.path, GetParam());
    GameDirector* director = game.EnterRank(2);
    ASSERT_NE(director, nullptr);
    EXPECT_FALSE(director->tutorialLeeway);
    EXPECT_FALSE(game.backpack()->suspendRolling);
    EXPECT_TRUE(game.world.FindObjectOfType<TileGenerator>()->tileList.empty());
    EXPECT_TRUE(game.world.FindObjectOfType<RoomGenerator>()->tutorialRooms.empty());
    EXPECT_EQ(game.world.FindObjectOfType<TutorialPayload>(), nullptr) << "the template is never live";
    EXPECT_TRUE(game.world.FindObjectsOfType<TutorialTrigger>().empty());
}

// A new player's first run: every message is read and tapped away, the board played between them;
// once the tutorial has let go and three mobs are beaten the player stops, and the dark ends the
// run. "Learn to Play" is judged complete, and a restart still has it.
TEST_P(TutorialScene, PlayedThroughFromAFreshProfileItTeachesEverythingAndCompletesLearnToPlay) {
    const bool portrait = GetParam();
    TempFolder data;
    std::set<std::string> shown, dismissed;
    {
        Game game(data.path, portrait);
        ASSERT_FALSE(game.objective("Learn to Play")->_isComplete);
        GameDirector* director = game.EnterRank(1);
        ASSERT_NE(director, nullptr);
        auto* stats = game.world.FindObjectOfType<LevelStatTracker>();
        ASSERT_NE(stats, nullptr);
        AutoPlayer player(game.world);
        eng::Input& input = game.backend.input();
        const eng::Vec2 centre = game.screen * 0.5f;
        bool leewayEndedAfterAllMessages = false;

        const int maxFrames = 30 * 900;
        int frame = 0;
        for (; frame < maxFrames && !director->levelComplete; ++frame) {
            TutorialTrigger* up = nullptr;
            for (auto* t : game.world.FindObjectsOfType<TutorialTrigger>()) {
                if (t->Showing()) up = t;
                if (t->complete && t->tutorialObject) dismissed.insert(t->tutorialObject->name());
            }
            if (up) {
                shown.insert(up->tutorialObject->name());
                EXPECT_EQ(game.world.time.timeScale, 0) << up->tutorialObject->name();
                const eng::Vec3 at = up->tutorialObject->transform()->position();
                const bool arrived = std::abs(at.y - up->targetPosition.y) < 0.5f;
                // A reader lets the message arrive and lifts the finger he was dragging with.
                if (arrived && input.FingerCount() == 0) {
                    game.Tap(centre);
                    continue;
                }
                if (input.FingerCount() > 0) player.BeforeFrame();
                game.backend.Step(1);
                continue;
            }
            if (!director->tutorialLeeway && dismissed.size() == TutorialTemplates::Messages().size())
                leewayEndedAfterAllMessages = true;
            const bool done = !director->tutorialLeeway && stats->MobsKilled >= 3;
            if (!done || input.FingerCount() > 0) player.BeforeFrame();
            game.backend.Step(1);
        }
        ASSERT_TRUE(director->levelComplete) << "the run did not end in 900 s";
        for (const auto& m : TutorialTemplates::Messages()) {
            EXPECT_TRUE(shown.count(m.name)) << m.name << " never showed";
            EXPECT_TRUE(dismissed.count(m.name)) << m.name << " was never tapped away";
        }
        EXPECT_TRUE(leewayEndedAfterAllMessages);
        EXPECT_GE(stats->MobsKilled, 3);
        EXPECT_GE(stats->ChestsOpened, 1) << "the tutorial's chest";
        EXPECT_FALSE(game.backpack()->suspendRolling);

        // The popup comes 2 s after the end and judges the objectives when it first runs.
        game.backend.RunSeconds(4);
        auto* popup = game.world.FindObjectOfType<LevelCompleteNotification>();
        ASSERT_NE(popup, nullptr);
        Objective* learn = game.objective("Learn to Play");
        ASSERT_NE(learn, nullptr);
        bool judged = false;
        for (size_t i = 0; i < popup->gameObjectives.size(); ++i)
            if (popup->gameObjectives[i] == learn) judged = popup->objectiveFulfilled[i];
        EXPECT_TRUE(judged);
        EXPECT_TRUE(learn->_isComplete);
        game.backend.RunSeconds(4); // its panels pay out
        EXPECT_GT(game.world.FindObjectOfType<Player>()->Gold, 0);
        // The player quits; what the run settled is on disk.
        SerialisationHelper::Store(game.world).Save();
    }
    Game restarted(data.path, portrait);
    Objective* learn = restarted.objective("Learn to Play");
    ASSERT_NE(learn, nullptr);
    EXPECT_TRUE(learn->_isComplete) << "read back from the data folder";
}

// Backpack matches find nothing until the tutorial's message about the backpack, however many
// there were: a match that would surely find an item lands nothing in the backpack at the start;
// once that message is up, the next backpack match finds one and it flies into a slot.
TEST_P(TutorialScene, BackpackMatchesFindNothingUntilTheBackpacksMessage) {
    TempFolder data;
    Game game(data.path, GetParam());
    GameDirector* director = game.EnterRank(1);
    ASSERT_NE(director, nullptr);
    InventoryController* backpack = game.backpack();
    auto* bus = game.world.FindObjectOfType<EventPublisher>();
    ASSERT_TRUE(backpack && bus);
    int finds = 0;
    bus->ItemFound.Add(backpack, [&finds](eng::Object*, const ItemFoundEventArgs& e) { finds += e.Item ? 1 : 0; });
    const eng::Vec3 board = game.world.FindObjectOfType<TheGrid>()->GridSpaceToWorldSpace(3, 3);

    // Twenty backpack tiles at once: a find chance past 100 % in either layout.
    bus->FireBackpackPickup(board, 20);
    game.backend.RunSeconds(2);
    EXPECT_EQ(finds, 0);
    EXPECT_TRUE(backpack->GetItemsForSave().empty()) << "a find while finds are held";
    EXPECT_TRUE(game.world.FindObjectsOfType<InventoryItem>().empty()) << "an item icon on its way";

    // The tutorial played up to the backpack's message, the others read and tapped away.
    AutoPlayer player(game.world);
    eng::Input& input = game.backend.input();
    TutorialTrigger* backpackMessage = nullptr;
    for (int frame = 0; frame < 30 * 600 && !backpackMessage; ++frame) {
        TutorialTrigger* up = nullptr;
        for (auto* t : game.world.FindObjectsOfType<TutorialTrigger>())
            if (t->Showing()) up = t;
        if (up && up->tutorialObject->name() == TutorialTrigger::BackpackMessage) {
            backpackMessage = up;
            break;
        }
        if (up) {
            const eng::Vec3 at = up->tutorialObject->transform()->position();
            if (std::abs(at.y - up->targetPosition.y) < 0.5f && input.FingerCount() == 0) {
                game.Tap(game.screen * 0.5f);
                continue;
            }
        }
        player.BeforeFrame();
        game.backend.Step(1);
    }
    ASSERT_NE(backpackMessage, nullptr) << "the backpack's message never showed";
    EXPECT_FALSE(backpack->suspendRolling);

    // The counter kept growing while finds were held: one more backpack match finds an item.
    const size_t held = backpack->GetItemsForSave().size();
    ASSERT_LT(held, backpack->slots.size()) << "no free slot for the find";
    const int findsBefore = finds;
    bus->FireBackpackPickup(board, 1);
    EXPECT_EQ(finds, findsBefore + 1);
    EXPECT_EQ(backpack->matchesSinceLastSpawn, 0);
    ASSERT_EQ(backpack->GetItemsForSave().size(), held + 1) << "a slot is kept for it at once";
    game.Tap(game.screen * 0.5f);
    game.backend.RunSeconds(3); // the message slides out, the item flies in
    EXPECT_TRUE(backpackMessage->complete) << "the backpack's message was not tapped away";
    size_t seated = 0;
    for (const auto& slot : backpack->slots)
        if (slot && slot->ContainedItem() && slot->ItemAvailable) ++seated;
    EXPECT_GE(seated, held + 1) << "the found item never came to rest in its slot";
}

INSTANTIATE_TEST_SUITE_P(Layouts, TutorialScene, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Portrait") : std::string("Landscape"); });

} // namespace
