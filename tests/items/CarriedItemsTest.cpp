#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "tests/items/ItemsWorld.h"
#include "tests/settings/TempFolder.h"

using namespace tc;
using tc::testing::ProfileWorld;
using tc::testing::items::ItemSet;

namespace {

// The backpack a run leaves is saved with the profile and read back by a new world on the
// same data folder, names it cannot place left out.
TEST(CarriedItems, TheBackpackLeftByARunOutlastsARestart) {
    TempFolder dir;
    const std::string file = dir.File("settings.txt");
    {
        ProfileWorld pw(file);
        ItemSet items(pw.data());
        auto* player = pw.world.CreateGameObject("Player")->AddComponent<Player>();
        player->Init();
        player->CurrentInventory = {items.food, items.axe, items.food};
        player->Save();
        EXPECT_EQ(pw.store->GetString(SerialisationHelper::CarriedItems), "Food;Axe;Food;");
        pw.store->Save();
    }
    {
        // A later version of the game data that no longer holds the axe.
        eng::SettingsStore onDisk(file);
        onDisk.SetString(SerialisationHelper::CarriedItems, onDisk.GetString(SerialisationHelper::CarriedItems) + "Gone;");
        onDisk.Save();
    }
    ProfileWorld pw(file);
    ItemSet items(pw.data());
    eng::LogCapture log;
    Player* player = Player::LoadOrCreate(pw.world, ProfileWorld::PlayerTemplate());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->CurrentInventory, (std::vector<InactiveInventoryItem*>{items.food, items.axe, items.food}));
    EXPECT_TRUE(log.Contains("\"Gone\""));
}

TEST(CarriedItems, AFreshProfileAndAFullResetCarryNothing) {
    ProfileWorld pw;
    ItemSet items(pw.data());
    Player* player = Player::LoadOrCreate(pw.world, ProfileWorld::PlayerTemplate());
    EXPECT_TRUE(player->CurrentInventory.empty());
    EXPECT_EQ(pw.store->GetString(SerialisationHelper::CarriedItems, "unset"), "");
    player->CurrentInventory = {items.pick};
    player->Save();
    SerialisationHelper::ExtraHardDeleteAll(pw.world);
    EXPECT_EQ(pw.store->GetString(SerialisationHelper::CarriedItems, "unset"), "");
}

} // namespace
