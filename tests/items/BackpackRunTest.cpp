// A whole run on the real run scene as the game builds it, entered through start-up on a data
// folder of its own: the best-move player plays the board, items are found by play, one of each
// kind is used by a tap on its slot, and what is left goes into the next run, in the same program
// and after a restart (a new World on the same folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "run/AutoPlayer.h"
#include "board/BreakyTile.h"
#include "board/FingerInputManager.h"
#include "board/GridObject.h"
#include "board/TheGrid.h"
#include "data/EventPublisher.h"
#include "core/Locator.h"
#include "data/RoomComponent.h"
#include "data/ItemEffect.h"
#include "data/Records.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/loc/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/settings/SettingsStore.h"
#include "presentation/FingerTappable.h"
#include "profile/SerialisationHelper.h"
#include "run/GameDirector.h"
#include "run/InteractionController.h"
#include "run/InventoryController.h"
#include "run/InventorySlot.h"
#include "run/LockedRoomComponent.h"
#include "run/RoomGenerator.h"
#include "run/RoomMob.h"
#include "run/LevelCompleteNotification.h"
#include "scenes/SceneRegistry.h"
#include "tests/settings/TempFolder.h"

using namespace tc;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The game as it starts on a data folder: a headless screen of the desktop's shape, the settings
// file, the translations and every registered scene.
struct Game {
    eng::World world;
    eng::NullBackend backend;
    eng::SettingsStore* store = nullptr;

    explicit Game(const fs::path& dataDir) : backend(world, kWidth, kHeight, 1.0f / 60) {
        Locator::ResetForTests();
        SerialisationHelper::ClearCaches();
        backend.platform().SetDataFolder(dataDir);
        store = world.SetService(std::make_shared<eng::SettingsStore>((dataDir / "settings.txt").string()));
        world.SetService(std::make_shared<eng::Localization>())->LoadDefault();
        eng::DrawList::Of(world).screenSize = {kWidth, kHeight};
        RegisterScenes(world);
        world.LoadSceneNow("InitialScene");
        backend.Step(3); // start-up, into the town of the layout
        EnterRun();
    }
    // The run, as the town's dungeon entrance leads into it.
    void EnterRun() {
        world.LoadScene("WideTestbed");
        backend.Step(2); // the scene change and its first frame
    }
    ~Game() {
        SerialisationHelper::ClearCaches();
        Locator::ResetForTests();
    }

    InventoryController* Backpack() { return world.FindObjectOfType<InventoryController>(); }
    std::vector<std::string> Held() {
        std::vector<std::string> out;
        if (InventoryController* b = Backpack())
            for (InactiveInventoryItem* i : b->GetItemsForSave()) out.push_back(i->ItemName);
        return out;
    }
    // A tap with finger 0 at a world point, through the touch input as a player's would come.
    void TapAt(eng::Vec3 at) {
        eng::Camera* cam = eng::Camera::Main(world);
        ASSERT_NE(cam, nullptr);
        const eng::Vec3 p = cam->WorldToScreenPoint(at);
        eng::Input& in = eng::Input::Of(world);
        in.InjectFingerDown(0, {p.x, p.y});
        backend.Step(1);
        in.InjectFingerUp(0, {p.x, p.y});
        backend.Step(1);
    }
};

ItemEffectKind KindOf(const InactiveInventoryItem* item) { return item->effects.at(0)->Kind(); }

// Whether an item of this kind can do its work at this moment of the run.
bool UsableNow(ItemEffectKind kind, eng::World& world) {
    auto* controller = world.FindObjectOfType<InteractionController>();
    auto* router = world.FindObjectOfType<FingerInputManager>();
    switch (kind) {
    case ItemEffectKind::Damage: return controller && controller->GetEngagedMob();
    case ItemEffectKind::Unlock: return controller && controller->GetEngagedUnlockable();
    case ItemEffectKind::Food: return true;
    case ItemEffectKind::BoardTransform: return router && router->TileChangesAllowed();
    default: return false;
    }
}

int CountOnBoard(eng::World& world, BlockType kind) {
    int n = 0;
    if (auto* grid = world.FindObjectOfType<TheGrid>())
        for (int x = 0; x < grid->XSize(); ++x)
            for (int y = 0; y < grid->YSize(); ++y)
                if (GridObject* g = grid->GetGridItemAt(x, y); g && g->breaky && g->breaky->GetBlockType() == kind) ++n;
    return n;
}

// Taps the slot and watches, with no new moves, whether the item did its work: a thrown weapon or
// spell took health from the engaged mob, a pick took a lock, food was eaten, a scroll changed
// every tile of its kind.
bool UseAndWatch(Game& game, InventorySlot* slot) {
    eng::World& world = game.world;
    InactiveInventoryItem* item = slot->ContainedItem()->BaseItem();
    auto* controller = world.FindObjectOfType<InteractionController>();
    eng::Ref<RoomMob> mob(controller->GetEngagedMob());
    eng::Ref<LockedRoomComponent> lock(dynamic_cast<LockedRoomComponent*>(controller->GetEngagedUnlockable()));
    const int health = mob ? mob->currentHealth : 0, locks = lock ? lock->locksLeft : 0;
    const auto* scroll = dynamic_cast<const BoardTransformEffect*>(item->effects[0].get());
    const int tiles = scroll ? CountOnBoard(world, scroll->fromType) : 0;
    int eaten = 0;
    auto* bus = world.FindObjectOfType<EventPublisher>();
    const EventHandlerId food = bus->FoodEaten.Add([&](eng::Object*, const EventArgs<FoodEffect*>&) { ++eaten; });

    game.TapAt(slot->transform()->position());
    EXPECT_EQ(slot->ContainedItem(), nullptr) << item->ItemName << ": the tap used it";
    // Game seconds: a hit-stop may slow the clock meanwhile.
    const double wait = scroll ? 0.05 * tiles + 0.3 : 0.7;
    const double from = world.time.time;
    for (int k = 0; k < 600 && world.time.time - from < wait; ++k) game.backend.Step(1);
    bus->FoodEaten.Remove(food);
    switch (KindOf(item)) {
    case ItemEffectKind::Damage: return !mob || mob->currentHealth < health;
    case ItemEffectKind::Unlock: return !lock || lock->Handled || lock->locksLeft < locks;
    case ItemEffectKind::Food: return eaten == 1;
    case ItemEffectKind::BoardTransform: return CountOnBoard(world, scroll->fromType) == 0;
    default: return false;
    }
}

TEST(BackpackRun, ItemsFoundInPlayAreUsedOneOfEachKindAndTheRestCarriedThroughARestart) {
    TempFolder dir;
    eng::Random::Seed(21);
    {
        // A player who owns "Big Pockets" (three slots) and "Lucky".
        eng::SettingsStore s(dir.File("settings.txt"));
        s.SetString(SerialisationHelper::OwnedPerks, "Big Pockets=true;Lucky=true;");
        s.Save();
    }
    const std::set<ItemEffectKind> allKinds = {ItemEffectKind::BoardTransform, ItemEffectKind::Damage,
                                               ItemEffectKind::Unlock, ItemEffectKind::Food};
    std::set<ItemEffectKind> used;
    std::map<ItemEffectKind, int> effectSeen; // what each use did to the run
    int found = 0, runs = 0;
    std::vector<std::string> carried;
    {
        Game game(dir.path);
        ASSERT_EQ(game.world.sceneName(), "WideTestbed");
        for (; runs < 4 && carried.empty(); ++runs) {
            SCOPED_TRACE("run " + std::to_string(runs + 1));
            auto* director = game.world.FindObjectOfType<GameDirector>();
            auto* bus = game.world.FindObjectOfType<EventPublisher>();
            InventoryController* backpack = game.Backpack();
            ASSERT_TRUE(director && bus && backpack);
            ASSERT_EQ(backpack->slots.size(), 3u);
            // The run's start rank rolls the finds; the corridor asks the backpack what it holds.
            EXPECT_EQ(backpack->levelRank, director->CurrentLevelRank());
            auto* generator = game.world.FindObjectOfType<RoomGenerator>();
            ASSERT_TRUE(generator && generator->backpackFightablePreference && generator->backpackUnlockablePreference);
            bus->ItemFound.Add([&](eng::Object*, const ItemFoundEventArgs& e) { found += e.Item ? 1 : 0; });
            auto* router = game.world.FindObjectOfType<FingerInputManager>();
            eng::Input& finger = eng::Input::Of(game.world);
            AutoPlayer player(game.world);
            for (int frame = 0; frame < 400 * 60 && !director->levelComplete; ++frame) {
                // One use at a time, between the player's drags.
                if (router->currentInputState == FingerInputManager::InputState::None && !finger.IsFingerDown(0)) {
                    const bool full = game.Held().size() == backpack->slots.size();
                    for (size_t i = 0; i < backpack->slots.size(); ++i) {
                        InventorySlot* slot = backpack->slots[i].get();
                        InventoryItem* icon = slot->ContainedItem();
                        if (!icon || !slot->ItemAvailable) continue;
                        const ItemEffectKind kind = KindOf(icon->BaseItem());
                        // A kind not yet tried, or room for the kinds still missing.
                        const bool wanted = !used.count(kind) || (full && used != allKinds);
                        if (!wanted || !UsableNow(kind, game.world)) continue;
                        used.insert(kind);
                        effectSeen[kind] += UseAndWatch(game, slot) ? 1 : 0;
                        break;
                    }
                }
                // Once every kind has been tried and something is held, the board is left alone
                // so that the run ends sooner.
                if (used != allKinds || game.Held().empty() || finger.IsFingerDown(0)) player.BeforeFrame();
                game.backend.Step(1);
            }
            ASSERT_TRUE(director->levelComplete) << "the run ended";
            EXPECT_EQ(generator->backpackFightablePreference(), backpack->GetFightablePreference());
            EXPECT_EQ(generator->backpackUnlockablePreference(), backpack->GetUnlockablePreference());
            for (int i = 0; i < 30 && finger.IsFingerDown(0); ++i) { // a drag the end of the run cut short
                player.BeforeFrame();
                game.backend.Step(1);
            }
            // The popup, then OK back to the town: the backpack goes with the player into the next run.
            for (int i = 0; i < 4 * 60; ++i) game.backend.Step(1);
            auto* popup = game.world.FindObjectOfType<LevelCompleteNotification>();
            ASSERT_TRUE(popup && popup->okButton);
            const std::vector<std::string> left = game.Held();
            game.TapAt(popup->okButton->transform()->position());
            for (int i = 0; i < 3 * 60 && game.world.FindObjectOfType<LevelCompleteNotification>(); ++i)
                game.backend.Step(1);
            game.backend.Step(2);
            ASSERT_EQ(game.world.sceneName(), "NewOverworldLandscape");
            game.EnterRun();
            ASSERT_EQ(game.world.sceneName(), "WideTestbed");
            ASSERT_NE(game.Backpack(), backpack) << "a new run scene";
            EXPECT_EQ(game.Held(), left) << "the next run begins with what this one left";
            // The run scene's end put it on disk before the next one began.
            eng::SettingsStore onDisk(dir.File("settings.txt"));
            std::string expected;
            for (const std::string& name : left) expected += name + ";";
            EXPECT_EQ(onDisk.GetString(SerialisationHelper::CarriedItems), expected);
            if (used == allKinds) carried = left;
        }
        EXPECT_EQ(used, allKinds) << "one of each kind used in " << runs << " runs";
        ASSERT_FALSE(carried.empty()) << "something left to carry";
        EXPECT_GE(found, 4);
        for (ItemEffectKind k : allKinds)
            EXPECT_GE(effectSeen[k], 1) << "kind " << static_cast<int>(k) << " did its work";
    }
    // Quit and start again on the same folder: the carried items are back in the backpack.
    Game again(dir.path);
    ASSERT_EQ(again.world.sceneName(), "WideTestbed");
    EXPECT_EQ(again.Held(), carried);
}

} // namespace
