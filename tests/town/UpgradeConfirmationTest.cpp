#include <gtest/gtest.h>

#include "profile/Database.h"
#include "data/Records.h"
#include "engine/render/VectorText.h"
#include "presentation/CameraFade.h"
#include "profile/Player.h"
#include "tests/settings/TempFolder.h"
#include "tests/town/TownGame.h"
#include "town/OverworldGui.h"
#include "town/TownScreens.h"
#include "town/UpgradeConfirmationGui.h"

using namespace tc;
using tc::testing::TownGame;

namespace {

// Stands in for a shop whose building can be upgraded: it counts its closes and level rises.
class TestShop : public OverworldGui {
public:
    int closes = 0;
    int level = 1;
    // Closing destroys the shop's own object and the counter with it. Tests that expect a close
    // therefore ask an eng::Ref whether the shop is alive, and read the count only while it should
    // still be open.
    void CloseGui() override {
        ++closes;
        world().Destroy(gameObject());
    }
    void RaiseLevel() {
        ++level;
        SerialisationHelper::SetBuildingLevel(world(), "Blacksmith", level);
    }
};

struct Dialog : ::testing::Test {
    // Declared before the game, which is built on its path and is destroyed first.
    TempFolder dir;
    TownGame game{dir.path};
    TestShop* shop = nullptr;
    UpgradeConfirmationGui* dialog = nullptr;
    const BuildingUpgradeLevel* next = nullptr;

    void Open(bool canAfford) {
        game.Start();
        eng::GameObject* shopGo = game.world.CreateGameObject("TestShop");
        shopGo->transform()->SetPosition({0, 0, -5});
        shop = shopGo->AddComponent<TestShop>();
        next = game.Find<Database>()->BlacksmithUpgradeLevels()[1].get();
        eng::GameObject* go = game.world.Instantiate(TownScreens::UpgradeConfirmation({}), {0, 0, -14});
        dialog = go->GetComponent<UpgradeConfirmationGui>();
        // Whether the upgrade is affordable is the caller's word, so a test can set the player's
        // stock after Open. The callback holds a Ref, so it does nothing once the shop is gone.
        dialog->LoadTo(next, "Upgrade the Blacksmith to unlock higher levels of weapon upgrades", canAfford,
                       [s = eng::Ref<TestShop>(shop)] {
                           if (s) s->RaiseLevel();
                       },
                       shop);
        game.backend.Step(2);
    }
    Player& player() { return *game.Find<Player>(); }
};

} // namespace

TEST_F(Dialog, TheUpgradeIsPaidRaisedAndSavedAtTheTapOnceAndTheShopClosesAtTheFade) {
    Open(true);
    player().Gold = 5000;
    player().CurrentWood = 5000;
    player().CurrentStone = 5000;
    EXPECT_EQ(dialog->_upgradeTextMesh->text(), "Upgrade the Blacksmith to unlock higher levels of weapon upgrades");
    ASSERT_TRUE(game.Press("UpgradeButton"));
    EXPECT_EQ(player().Gold, 5000 - next->GoldCost);
    EXPECT_EQ(player().CurrentWood, 5000 - next->WoodCost);
    EXPECT_EQ(player().CurrentStone, 5000 - next->StoneCost);
    EXPECT_EQ(shop->level, 2) << "the level rises with the payment";
    {
        // A second store on the same file sees what was written, not what is in memory. The new
        // level and the reduced stock must both be there before the fade has run.
        eng::SettingsStore onDisk(dir.File("settings.txt"));
        EXPECT_EQ(onDisk.GetInt("BlacksmithRestored"), 2);
        EXPECT_EQ(onDisk.GetString("Player"), player().Serialize());
    }
    eng::Ref<TestShop> shopRef(shop);
    // During the fade: the back key and a second tap change nothing.
    game.Key(eng::Key::Back);
    game.Press("UpgradeButton");
    EXPECT_TRUE(eng::alive(shopRef));
    EXPECT_EQ(shop->closes, 0);
    game.Seconds(1.5);
    EXPECT_FALSE(eng::alive(shopRef)) << "the shop closed at the apex";
    EXPECT_EQ(game.Find<UpgradeConfirmationGui>(), nullptr);
    EXPECT_EQ(player().Gold, 5000 - next->GoldCost) << "paid once";
    // A second run of the callback would have stored 3.
    EXPECT_EQ(SerialisationHelper::GetBuildingLevel(game.world, "Blacksmith"), 2);
}

TEST_F(Dialog, OneBackKeyClosesTheDialogAndTheNextTheShop) {
    Open(true);
    eng::Ref<TestShop> shopRef(shop);
    game.Key(eng::Key::Back);
    game.backend.Step(1);
    EXPECT_EQ(game.Find<UpgradeConfirmationGui>(), nullptr);
    EXPECT_TRUE(eng::alive(shopRef)) << "the shop behind stays";
    game.Key(eng::Key::Back);
    game.backend.Step(1);
    EXPECT_FALSE(eng::alive(shopRef));
}

TEST_F(Dialog, UnaffordableItOffersNothingAndTakesNothing) {
    Open(false);
    player().Gold = 1;
    EXPECT_FALSE(dialog->_upgradeButton->gameObject()->GetComponent<eng::Collider>()->enabled());
    EXPECT_EQ(dialog->_upgradeButtonTextMesh->color, UpgradeConfirmationGui::Greyed);
    EXPECT_FALSE(game.Press("UpgradeButton"));
    // Calling Tap directly goes round the disabled collider, so the dialog itself has to refuse.
    dialog->_upgradeButton->Tap(); // even a tap that reaches it
    game.Seconds(1);
    EXPECT_EQ(player().Gold, 1);
    EXPECT_EQ(shop->level, 1);
    ASSERT_TRUE(game.Press("CancelButton"));
    game.backend.Step(1);
    EXPECT_EQ(game.Find<UpgradeConfirmationGui>(), nullptr);
    EXPECT_EQ(shop->closes, 0);
}
