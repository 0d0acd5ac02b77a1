/*
 * Drives the town's shops through a running game and checks what they offer, refuse, charge and
 * store. A test makes a temporary folder, builds a ShopTown on it at a chosen building level, and
 * gets the open shop from Arrive, which may be null. From there it presses buttons or calls the
 * shop directly, then compares the panels with the Player and the Database of the same game. Tests
 * that change the purse or a part after arrival call SyncDisplay before they read the panels.
 * Restart builds a second game on the same folder, so what it finds there must have been stored.
 */
#include <gtest/gtest.h>

#include <optional>

#include "profile/Database.h"
#include "data/Records.h"
#include "data/Upgrade.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "presentation/CurrencyDisplay.h"
#include "profile/Player.h"
#include "tests/settings/TempFolder.h"
#include "tests/town/TownGame.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/ShopGui.h"
#include "town/UpgradeConfirmationGui.h"

using namespace tc;
using tc::testing::TownGame;

namespace {

// The building string names both the object in the world and the key its level is saved under. The
// title is what the player reads and can differ, as "Jeweler" shows "Staffmaker Lv.".
struct ShopCase {
    const char* building;
    TownScreen kind;
    const char* title;
    bool portrait;
};

// Test names must be unique within a suite, and each building is listed twice, so the layout is
// added: "BlacksmithPortrait".
std::string PrintCase(const ::testing::TestParamInfo<ShopCase>& info) {
    return std::string(info.param.building) + (info.param.portrait ? "Portrait" : "Landscape");
}

// Landscape cases come first, portrait ones from index 4. Some tests below pick entries by index
// (0, 1 and 4), so a new order would change what they run.
const ShopCase kShops[] = {
    {"Blacksmith", TownScreen::Blacksmith, "Blacksmith Lv.", false},
    {"Armourer", TownScreen::Armourer, "Armorer Lv.", false},
    {"Jeweler", TownScreen::Jeweler, "Staffmaker Lv.", false},
    {"Shieldmaker", TownScreen::Shieldmaker, "Shieldmaker Lv.", false},
    {"Blacksmith", TownScreen::Blacksmith, "Blacksmith Lv.", true},
    {"Armourer", TownScreen::Armourer, "Armorer Lv.", true},
    {"Jeweler", TownScreen::Jeweler, "Staffmaker Lv.", true},
    {"Shieldmaker", TownScreen::Shieldmaker, "Shieldmaker Lv.", true},
};

// The town with one shop standing at the given level, the hero arriving at it.
struct ShopTown {
    // Held by reference: the folder must outlive this object, as Restart reads its path again.
    TempFolder& dir;
    // Optional, so that Restart can destroy the game and build another in its place.
    std::optional<TownGame> game;
    ShopCase c;
    ShopTown(TempFolder& folder, const ShopCase& shop, int level) : dir(folder), c(shop) {
        game.emplace(dir.path, c.portrait);
        game->Start();
        // The level is written after Start, so the registry is synced once more before the hero
        // arrives.
        SerialisationHelper::SetBuildingLevel(game->world, c.building, level);
        registry().Sync();
    }
    // These look the object up on each call, because Restart replaces the game and leaves pointers
    // into the old one dangling.
    Player& player() { return *game->Find<Player>(); }
    Database& db() { return *game->Find<Database>(); }
    OverworldActioner& registry() { return *game->Find<OverworldActioner>(); }
    // Hands the building's point to the registry instead of walking the hero there, gives the game
    // two frames, then looks for the open shop. Null means that no enabled shop of this kind came
    // up.
    ShopGui* Arrive() {
        auto* point = game->world.Find(c.building)->GetComponent<NavPoint>();
        registry().Action(point);
        game->backend.Step(2);
        for (ShopGui* s : game->world.FindObjectsOfType<ShopGui>())
            if (s->enabled() && s->Kind() == c.kind) return s;
        return nullptr;
    }
    // The order is that of the price arrays below: gold, wood, stone, experience. It writes the
    // fields only; panels already on show are not refreshed.
    void Purse(int gold, int wood, int stone, int exp) {
        player().Gold = gold;
        player().CurrentWood = wood;
        player().CurrentStone = stone;
        player().Experience = exp;
    }
    // Restarts the game on the same data folder.
    void Restart() {
        // The old game is gone before the new one opens the folder. The building level is not set
        // again, so it too has to come from the saved data.
        game.reset();
        game.emplace(dir.path, c.portrait);
        game->Start();
    }
};

class Shop : public ::testing::TestWithParam<ShopCase> {};

} // namespace

// Each building level sells parts up to its record's highest level and no further; the offered
// price is the part's own, and the title names the building and its level.
TEST_P(Shop, SellsUpToTheBuildingsHighestPartLevelAtThePartsPrice) {
    // A new folder for each level keeps one level's save out of the next.
    for (int level = 1; level <= 3; ++level) {
        TempFolder dir;
        ShopTown town(dir, GetParam(), level);
        // Resources are plentiful here, so that the building's level is what decides whether a
        // part is for sale.
        town.Purse(1'000'000, 1'000'000, 1'000'000, 1'000'000);
        ShopGui* shop = town.Arrive();
        ASSERT_NE(shop, nullptr) << "level " << level;
        // Records are stored from index 0, so level 1 reads entry 0.
        const BuildingUpgradeLevel* record = (*shop->Levels())[static_cast<size_t>(level - 1)].get();
        EXPECT_EQ(shop->buildingNameMesh->text(), std::string(GetParam().title) + std::to_string(level));
        for (size_t i = 0; i < 3; ++i) {
            // The part one below the building's highest: the highest is offered at its price.
            Upgrade* part = const_cast<Upgrade*>(shop->CurrentParts()[i]);
            // Checked before the loop, which would pass over a null part and leave the failure to
            // the second check.
            ASSERT_NE(part, nullptr);
            while (part && part->UpgradeLevel() < record->MaxUpgradeLevel - 1) part = town.db().GetNextUpgrade(part);
            // The loop also stops when the chain of upgrades runs out, leaving null. With a
            // highest level of 4 it should stop at the part of level 3, whose next is the level 4
            // part expected below.
            ASSERT_NE(part, nullptr);
            shop->SetPart(static_cast<int>(i), part);
            shop->SyncDisplay();
            const Upgrade* n = shop->next[i];
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->UpgradeLevel(), record->MaxUpgradeLevel);
            EXPECT_TRUE(shop->panels[i]->Live()) << n->UpgradeName();
            CurrencyDisplay* cost = shop->panels[i]->costDisplay.get();
            EXPECT_TRUE(cost->gameObject()->activeSelf());
            EXPECT_EQ(cost->goldCostTextMesh->text(), std::to_string(n->GoldCost())) << n->UpgradeName();
            EXPECT_EQ(cost->expCostTextMesh->text(), std::to_string(n->CrystalCost())) << n->UpgradeName();
            // At the highest, the next is too high for the building, or there is none.
            shop->SetPart(static_cast<int>(i), shop->next[i]);
            // The shop now holds the highest part it may sell, so whatever follows has to be
            // refused.
            shop->SyncDisplay();
            EXPECT_FALSE(shop->panels[i]->Live());
            const std::string text = shop->panels[i]->upgradeDesciptionMesh->text();
            // Two different refusals: a next part that exists but is beyond this building is red,
            // while the end of the chain is green because nothing is left to buy.
            if (shop->next[i]) {
                EXPECT_NE(text.find("Building Level too Low"), std::string::npos) << text;
                EXPECT_EQ(shop->panels[i]->upgradeDesciptionMesh->topLeft, UpgradePanel::RedTop);
            } else {
                EXPECT_NE(text.find("Maximum Level Reached"), std::string::npos) << text;
                EXPECT_EQ(shop->panels[i]->upgradeDesciptionMesh->topLeft, UpgradePanel::GreenTop);
            }
            EXPECT_FALSE(cost->gameObject()->activeSelf());
        }
    }
}

// One short of any one resource the part is refused: red, no taps, nothing taken.
TEST_P(Shop, RefusesAPartWhenShortOfAnyResource) {
    // The index runs over gold, wood, stone and experience, and each round starts on a new folder.
    for (int shortOf = 0; shortOf < 4; ++shortOf) {
        TempFolder dir;
        ShopTown town(dir, GetParam(), 1);
        ShopGui* shop = town.Arrive();
        ASSERT_NE(shop, nullptr);
        const Upgrade* n = shop->next[0];
        ASSERT_NE(n, nullptr);
        // Nuggets are paid from the wood, shards from the stone and crystals from the experience,
        // so the order must match Purse.
        int price[4] = {n->GoldCost(), n->NuggetCost(), n->ShardCost(), n->CrystalCost()};
        // A price of zero would become -1 in the purse, which is no real shortage.
        ASSERT_GT(price[shortOf], 0);
        price[shortOf] -= 1;
        town.Purse(price[0], price[1], price[2], price[3]);
        shop->SyncDisplay();
        EXPECT_FALSE(shop->panels[0]->Live()) << "short of " << shortOf;
        EXPECT_EQ(shop->panels[0]->upgradeDesciptionMesh->topLeft, UpgradePanel::RedTop);
        // Calls the handler directly, past the button, so the handler itself has to refuse the
        // sale.
        shop->OnPartTap(0);
        EXPECT_NE(shop->CurrentParts()[0], n);
        EXPECT_EQ(town.player().Gold, price[0]);
        EXPECT_EQ(town.player().CurrentWood, price[1]);
        EXPECT_EQ(town.player().CurrentStone, price[2]);
        EXPECT_EQ(town.player().Experience, price[3]);
        // With exactly the price it sells.
        price[shortOf] += 1;
        // Fixes the limit from both sides: if the gold price were 100, a purse of 99 is refused
        // and one of 100 is enough.
        town.Purse(price[0], price[1], price[2], price[3]);
        shop->SyncDisplay();
        EXPECT_TRUE(shop->panels[0]->Live());
    }
}

// The back key during the forging closes the shop; the part was paid once and a restart finds it.
TEST_P(Shop, APartIsPaidOnceAndKeptWhenTheShopClosesMidForging) {
    TempFolder dir;
    ShopTown town(dir, GetParam(), 1);
    town.Purse(5000, 5000, 5000, 5000);
    ShopGui* shop = town.Arrive();
    ASSERT_NE(shop, nullptr);
    const Upgrade* n = shop->next[1];
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(town.game->Press("PartButton1"));
    ASSERT_TRUE(town.game->Press("PartButton1")); // a second tap while forging buys nothing
    EXPECT_FALSE(shop->allowInput);
    town.game->Key(eng::Key::Back);
    town.game->backend.Step(3);
    EXPECT_EQ(town.game->Find<ShopGui>(), nullptr);
    // One price is missing from the purse, not two, so the second tap took nothing.
    EXPECT_EQ(town.player().Gold, 5000 - n->GoldCost());
    EXPECT_EQ(town.player().CurrentStone, 5000 - n->ShardCost());

    // Copied before the restart, because the part belongs to the game about to be destroyed.
    const std::string name = n->UpgradeName();
    const int gold = n->GoldCost(), exp = n->CrystalCost();
    town.Restart();
    EXPECT_EQ(town.player().Gold, 5000 - gold);
    EXPECT_EQ(town.player().Experience, 5000 - exp);
    ShopGui* again = town.Arrive();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->CurrentParts()[1]->UpgradeName(), name);
}

// The building's upgrade: paid and stored at the tap; the back key before the fade's apex neither
// pays again nor loses the level, and the top level reads "Max Lvl!".
TEST_P(Shop, TheBuildingUpgradeIsPaidOnceAndStoredAtTheTap) {
    TempFolder dir;
    ShopTown town(dir, GetParam(), 2);
    // Experience is left at 0, so the building's upgrade has to go through without any.
    town.Purse(20000, 20000, 20000, 0);
    ShopGui* shop = town.Arrive();
    ASSERT_NE(shop, nullptr);
    // Entry 2 is the record of level 3, the level being bought.
    const BuildingUpgradeLevel* top = (*shop->Levels())[2].get();
    ASSERT_TRUE(town.game->Press("UpgradeButton"));
    auto* dialog = town.game->Find<UpgradeConfirmationGui>();
    ASSERT_NE(dialog, nullptr);
    dialog->_upgradeButton->Tap();
    // Read straight after the tap with no frame run between, so the level cannot be waiting for
    // the fade.
    EXPECT_EQ(SerialisationHelper::GetBuildingLevel(town.game->world, GetParam().building), 3);
    town.game->Key(eng::Key::Back);
    town.game->Key(eng::Key::Back);
    // Time for anything still pending to run, so that a second payment would show in the purse
    // below.
    town.game->Seconds(2);
    EXPECT_EQ(town.player().Gold, 20000 - top->GoldCost);
    EXPECT_EQ(town.player().CurrentWood, 20000 - top->WoodCost);
    EXPECT_EQ(town.game->Find<ShopGui>(), nullptr);

    // The record comes from the old shop, so its price is copied before the restart.
    const int topGold = top->GoldCost;
    town.Restart();
    EXPECT_EQ(town.player().Gold, 20000 - topGold);
    ShopGui* again = town.Arrive();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->buildingNameMesh->text(), std::string(GetParam().title) + "3");
    EXPECT_EQ(again->_upgradeButtonTextMesh->text(), "Max Lvl!");
    // With its collider off, the button takes no more taps at the top level.
    EXPECT_FALSE(again->_upgradeButton->gameObject()->GetComponent<eng::Collider>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Shops, Shop, ::testing::ValuesIn(kShops), PrintCase);

// A part of level 4 forges in 200 steps, the bar ending one step short of its maximum (the
// blacksmith's maximum is half a step lower).
TEST(ShopForging, StepsAndTheBarsLastPosition) {
    for (const ShopCase& c : {kShops[0], kShops[1]}) {
        TempFolder dir;
        ShopTown town(dir, c, 2);
        town.Purse(100000, 100000, 100000, 100000);
        ShopGui* shop = town.Arrive();
        ASSERT_NE(shop, nullptr);
        for (int lvl = 2; lvl <= 4; ++lvl) {
            // Each pass buys the next part, taking the first slot from level 1 to level 4.
            ASSERT_TRUE(town.game->Press("PartButton0"));
            // The wait grows with the level, 2.3 s for level 2 and 4.1 s for level 4. It has to
            // outlast the forging, since a tap during it buys nothing.
            town.game->Seconds(lvl * 0.9 + 0.5);
        }
        EXPECT_EQ(shop->CurrentParts()[0]->UpgradeLevel(), 4);
        EXPECT_EQ(shop->forgeSteps, 200) << c.building;
        EXPECT_FLOAT_EQ(shop->lastBarMaximum, c.kind == TownScreen::Blacksmith ? 199.5f : 200.0f);
        // The last position is the same for both shops: 1 below the maximum of 200, but only 0.5
        // below the blacksmith's 199.5.
        EXPECT_FLOAT_EQ(shop->lastBarPosition, 199);
    }
}

TEST(ShopStats, OneDecimalRoundsHalvesToEvenAndDropsAZeroTenth) {
    EXPECT_EQ(WeaponInformationPanel::OneDecimal(1.0f), "1");
    EXPECT_EQ(WeaponInformationPanel::OneDecimal(5.5f), "5.5");
    // 2.25 lies exactly between 2.2 and 2.3 and goes to the even tenth, 2.2; 2.75 goes up to 2.8
    // by the same rule. Both are exact as floats, so they are true halves.
    EXPECT_EQ(WeaponInformationPanel::OneDecimal(2.25f), "2.2");
    EXPECT_EQ(WeaponInformationPanel::OneDecimal(2.75f), "2.8");
    EXPECT_EQ(WeaponInformationPanel::OneDecimal(10.04f), "10");
}

// The blacksmith's own perk lowers the price the button shows, the check and the payment alike.
TEST(ShopPerk, TheLoweredPriceIsShownCheckedAndTaken) {
    TempFolder dir;
    ShopTown town(dir, kShops[0], 1);
    // Set before the hero arrives, so the shop opens with the perk already in force.
    town.db().GetPerk("Blacksmith")->Aquired = true;
    ShopGui* shop = town.Arrive();
    ASSERT_NE(shop, nullptr);
    const Upgrade* n = shop->next[0];
    ASSERT_NE(n, nullptr);
    const auto price = UpgradePanel::Price(shop->filter.get(), *n, UpgradeType::Weapon);
    // Without a real reduction the checks below would pass even if the perk were ignored.
    ASSERT_LT(price[0], n->GoldCost());
    EXPECT_EQ(shop->panels[0]->costDisplay->goldCostTextMesh->text(), std::to_string(price[0]));
    // Enough for the lowered price only.
    town.Purse(price[0], price[1], price[2], price[3]);
    shop->SyncDisplay();
    ASSERT_TRUE(shop->panels[0]->Live());
    ASSERT_TRUE(town.game->Press("PartButton0"));
    // The part changes hands at the tap, before the forging has had time to run.
    EXPECT_EQ(shop->CurrentParts()[0], n);
    // The purse held exactly the lowered price, so four zeros mean that this price was taken in
    // full.
    EXPECT_EQ(town.player().Gold, 0);
    EXPECT_EQ(town.player().CurrentWood, 0);
    EXPECT_EQ(town.player().CurrentStone, 0);
    EXPECT_EQ(town.player().Experience, 0);
}

// In another language every label of a shop is translated, the "Current Weapon:" line too.
TEST_P(Shop, ShowsItsLabelsInTheChosenLanguage) {
    TempFolder dir;
    ShopTown town(dir, GetParam(), 1);
    auto* loc = town.game->world.Service<eng::Localization>();
    ASSERT_NE(loc, nullptr);
    ASSERT_TRUE(loc->SetCurrentLanguage("German"));
    ShopGui* shop = town.Arrive();
    ASSERT_NE(shop, nullptr);
    const ShopGui::Row& row = ShopGui::RowOf(GetParam().kind);
    for (const auto& [mesh, term] : {std::pair{shop->descriptorMesh.get(), row.descriptor},
                                     std::pair{shop->buildingNameMesh.get(), row.titlePrefix},
                                     std::pair{shop->backButtonTextMesh.get(), "Back"}}) {
        ASSERT_NE(mesh, nullptr) << term;
        // Searching backwards from position 0 can only match at the start. That suits the title,
        // which has the level after its translated prefix.
        EXPECT_EQ(mesh->text().rfind(loc->Translate(term), 0), 0u) << term << ": " << mesh->text();
        // Guards the check above, which untranslated text would also pass if the translation were
        // the term itself.
        EXPECT_NE(loc->Translate(term), term) << "German has a text for " << term;
    }
}

// Every name the game data can give a piece of equipment fits the shop's name box, in two lines at
// most and no line wider than the box, in every language and both layouts: a third line would run
// into the "Current Weapon:" line above it.
TEST(ShopNames, EveryEquipmentNameFitsItsBoxInEveryLanguage) {
    // The blacksmith's box stands for the measurement in each layout; the names of armour, rings
    // and shields are laid out in it too.
    for (bool portrait : {false, true}) {
        TempFolder dir;
        ShopTown town(dir, portrait ? kShops[4] : kShops[0], 1);
        ShopGui* shop = town.Arrive();
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(shop->_currentWeaponPanel);
        eng::VectorText* box = shop->_currentWeaponPanel->itemName.get();
        ASSERT_NE(box, nullptr);
        // The width is the limit the names are measured against, so it must be a real one.
        ASSERT_GT(box->rectSize.x, 0);
        auto* loc = town.game->world.Service<eng::Localization>();
        ASSERT_NE(loc, nullptr);
        GameData& d = town.db().Data();
        for (const std::string& language : loc->Languages()) {
            // Chosen before any name is built, since GetName takes its words from this object.
            ASSERT_TRUE(loc->SetCurrentLanguage(language));
            std::vector<std::string> bad;
            int misfits = 0;
            auto check = [&](const std::string& name) {
                box->SetText(name);
                const eng::TextLayoutResult r = box->Layout();
                // The small allowance keeps float rounding from failing a name that just fills the
                // box.
                if (r.lines > 2 || r.box.w > box->rectSize.x + 0.01f) {
                    ++misfits;
                    // At most eight names are kept for the message, while misfits counts them all.
                    // The first misfit is always kept, so an empty list still means that all names
                    // fit.
                    if (bad.size() < 8) bad.push_back(name);
                }
            };
            // Goes through each combination of the three lists: 5 materials, 4 types and 3
            // sharpnesses would give 60 names.
            for (auto& a : d.WeaponMaterialUpgrades)
                for (auto& b : d.WeaponTypeUpgrades)
                    for (auto& c : d.WeaponSharpnessUpgrades) check(Weapon::Create(a.get(), b.get(), c.get()).GetName(*loc));
            for (auto& a : d.ArmourMaterialUpgrades)
                for (auto& b : d.ArmourTypeUpgrades)
                    for (auto& c : d.ArmourHardnessUpgrades) check(Armour::Create(a.get(), b.get(), c.get()).GetName(*loc));
            for (auto& a : d.RingMaterialUpgrades)
                for (auto& b : d.RingSettingUpgrades)
                    for (auto& c : d.RingDecorationUpgrades) check(Ring::Create(a.get(), b.get(), c.get()).GetName(*loc));
            for (auto& a : d.ShieldMaterialUpgrades)
                for (auto& b : d.ShieldTypeUpgrades)
                    for (auto& c : d.ShieldSizeUpgrades) check(Shield::Create(a.get(), b.get(), c.get()).GetName(*loc));
            std::string list;
            for (const auto& n : bad) list += "  " + n + "\n";
            EXPECT_TRUE(bad.empty()) << language << (portrait ? " portrait" : " landscape")
                                     << ": " << misfits << " names do not fit, e.g.\n" << list;
        }
    }
}
