#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "data/Records.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/ScrollingList.h"
#include "profile/Database.h"
#include "profile/Player.h"
#include "tests/settings/TempFolder.h"
#include "tests/town/TownGame.h"
#include "town/NavPoint.h"
#include "town/NewTrainerGui.h"
#include "town/OverworldActioner.h"
#include "town/UpgradeConfirmationGui.h"

using namespace tc;
using tc::testing::TownGame;

namespace {

// The town with the trainer standing at the given level, the hero arriving at it.
struct TrainerTown {
    TempFolder& dir;
    bool portrait;
    std::optional<TownGame> game;
    TrainerTown(TempFolder& folder, bool portraitLayout, int level) : dir(folder), portrait(portraitLayout) {
        game.emplace(dir.path, portrait);
        game->Start();
        SerialisationHelper::SetBuildingLevel(game->world, "Trainer", level);
        registry().Sync();
    }
    Player& player() { return *game->Find<Player>(); }
    Database& db() { return *game->Find<Database>(); }
    OverworldActioner& registry() { return *game->Find<OverworldActioner>(); }
    NewTrainerGui* Arrive() {
        registry().Action(game->world.Find("Trainer")->GetComponent<NavPoint>());
        game->backend.Step(2); // the list is made at the end of the screen's first frame
        auto* gui = game->Find<NewTrainerGui>();
        return gui && gui->Built() ? gui : nullptr;
    }
    void Purse(int gold, int exp) {
        player().Gold = gold;
        player().Experience = exp;
    }
    void Restart() {
        game.reset();
        game.emplace(dir.path, portrait);
        game->Start();
    }
    // Scrolls the row into the window and taps it, as a finger would.
    bool Pick(NewTrainerGui& gui, const std::string& perk) {
        PerkHeader* row = gui.RowOf(perk);
        ScrollingList* list = gui._scrollingPerkList.get();
        if (!row || !list) return false;
        const float middle = (gui.windowTop + gui.windowBottom) / 2;
        eng::Vec3 at = list->transform()->position();
        at.y += middle - row->transform()->position().y;
        list->transform()->SetPosition(at);
        game->backend.Step(1);
        return game->Press(row->gameObject()->name());
    }
};

struct LevelCase {
    int level;
    size_t perks; // how many perks the game data offers up to that level
    bool portrait;
};

class TrainerLevels : public ::testing::TestWithParam<LevelCase> {};

std::string PrintLevel(const ::testing::TestParamInfo<LevelCase>& info) {
    return "Level" + std::to_string(info.param.level) + (info.param.portrait ? "Portrait" : "Landscape");
}

} // namespace

// Each level lists exactly the perks it offers: the untrained first, cheapest first, the trained
// below them whatever their price, marked "Trained!" without a price; the title names the level and
// the top level cannot be upgraded.
TEST_P(TrainerLevels, ListsItsLevelsPerksUntrainedAndCheapestFirst) {
    const LevelCase c = GetParam();
    TempFolder dir;
    TrainerTown town(dir, c.portrait, c.level);
    // The cheapest perk and the dearest one the level offers are owned already.
    Perk* cheapest = nullptr;
    Perk* dearest = nullptr;
    for (const auto& p : town.db().AllPerks()) {
        if (p->UpgradeLevelRequired > c.level) continue;
        if (!cheapest || p->ExperienceCost < cheapest->ExperienceCost) cheapest = p.get();
        if (!dearest || p->ExperienceCost >= dearest->ExperienceCost) dearest = p.get();
    }
    ASSERT_TRUE(cheapest && dearest && cheapest != dearest);
    town.db().SetPerkOwned(*cheapest);
    town.db().SetPerkOwned(*dearest);
    town.Purse(0, 1000);

    NewTrainerGui* gui = town.Arrive();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->buildingNameMesh->text(), "Trainer Lv." + std::to_string(c.level));
    EXPECT_EQ(gui->loadingText.get(), nullptr) << "the loading text goes once the list stands";
    ASSERT_EQ(gui->currentItems.size(), c.perks);
    std::set<const Perk*> listed;
    int lastCost = -1;
    bool trainedSeen = false;
    for (const auto& r : gui->currentItems) {
        const Perk* perk = r->UnderlyingPerk();
        ASSERT_NE(perk, nullptr);
        EXPECT_LE(perk->UpgradeLevelRequired, c.level) << perk->PerkName;
        listed.insert(perk);
        if (perk->Aquired) {
            trainedSeen = true;
            EXPECT_EQ(r->costOverlay->text(), "Trained!");
            EXPECT_FALSE(r->PerkCost->gameObject()->activeSelf());
            EXPECT_FALSE(r->PerkCostIcon->gameObject()->activeSelf());
            continue;
        }
        EXPECT_FALSE(trainedSeen) << perk->PerkName << " comes after a trained perk";
        EXPECT_GE(perk->ExperienceCost, lastCost) << perk->PerkName;
        lastCost = perk->ExperienceCost;
        EXPECT_EQ(r->PerkCost->text(), std::to_string(perk->ExperienceCost));
        EXPECT_EQ(r->CostIsRed(), perk->ExperienceCost > 1000) << perk->PerkName;
    }
    EXPECT_EQ(listed.size(), c.perks) << "every perk once";
    EXPECT_EQ(gui->currentItems[c.perks - 2]->UnderlyingPerk()->Aquired, true);
    EXPECT_EQ(gui->currentItems.back()->UnderlyingPerk()->Aquired, true);

    const bool top = c.level == NewTrainerGui::MaxLevel;
    EXPECT_EQ(gui->_upgradeButtonTextMesh->text(), top ? "Max Lvl!" : "Upgrade");
    EXPECT_EQ(gui->_upgradeButton->gameObject()->GetComponent<eng::Collider>()->enabled(), !top);
}

INSTANTIATE_TEST_SUITE_P(Trainer, TrainerLevels,
                         ::testing::Values(LevelCase{1, 7, false}, LevelCase{2, 14, true}, LevelCase{3, 21, false},
                                           LevelCase{4, 28, true}),
                         PrintLevel);

// The order itself: owned after unowned whatever the price, then the lower price; equal prices tie.
TEST(TrainerOrder, OwnedLastThenCheapestFirstAndEqualPricesTie) {
    struct Case {
        int costX;
        bool ownedX;
        int costY;
        bool ownedY;
        int expected;
    };
    const Case cases[] = {
        {100, false, 200, false, -1}, {200, false, 100, false, 1}, {150, false, 150, false, 0},
        {100, true, 9000, false, 1},  {9000, false, 100, true, -1}, {300, true, 100, true, 1},
    };
    eng::World world;
    eng::GameObject* go = world.CreateGameObject("Rows");
    auto* x = go->AddComponent<PerkHeader>();
    auto* y = go->AddComponent<PerkHeader>();
    for (const Case& k : cases) {
        auto px = Perk::Create(k.costX, 0, "X", "", 1);
        auto py = Perk::Create(k.costY, 0, "Y", "", 1);
        px->Aquired = k.ownedX;
        py->Aquired = k.ownedY;
        x->SetUnderlyingPerk(px.get());
        y->SetUnderlyingPerk(py.get());
        EXPECT_EQ(NewTrainerGui::CustomCompare(x, y), k.expected)
            << k.costX << (k.ownedX ? " owned" : "") << " vs " << k.costY << (k.ownedY ? " owned" : "");
    }
}

// A perk with a gold price is refused when either experience or gold is one short: the train button
// is dead and a tap that reaches it takes nothing; the row's red price looks at experience alone.
// With exactly the price the perk is trained, both are taken and a restart finds it owned.
TEST(TrainerTraining, RefusedWhenShortOfEitherAndPaidOnceWhenTrained) {
    struct Case {
        const char* shortOf;
        int goldShort, expShort;
        int times; // the purse holds this many prices, less the shortfall
    };
    for (const Case& k : {Case{"experience", 0, 1, 1}, Case{"gold", 1, 0, 1}, Case{"nothing", 0, 0, 1},
                          Case{"nothing, with twice the price", 0, 0, 2}}) {
        SCOPED_TRACE(k.shortOf);
        TempFolder dir;
        TrainerTown town(dir, false, 1);
        Perk* lucky = town.db().GetPerk("Lucky");
        ASSERT_NE(lucky, nullptr);
        lucky->GoldCost = 50;
        const int exp = lucky->ExperienceCost;
        const int gold = 50 * k.times - k.goldShort, experience = exp * k.times - k.expShort;
        town.Purse(gold, experience);
        NewTrainerGui* gui = town.Arrive();
        ASSERT_NE(gui, nullptr);
        EXPECT_FALSE(gui->TrainLive()) << "dead with nothing selected";
        gui->_trainButton->Tap();
        EXPECT_EQ(town.player().Experience, experience);

        ASSERT_TRUE(town.Pick(*gui, "Lucky"));
        EXPECT_EQ(gui->selectedPerk, lucky);
        EXPECT_EQ(gui->RowOf("Lucky")->backgroundSprite->color, PerkHeader::SelectedTint);
        EXPECT_EQ(gui->RowOf("Lucky")->CostIsRed(), k.expShort > 0);
        const bool trainable = k.goldShort == 0 && k.expShort == 0;
        EXPECT_EQ(gui->TrainLive(), trainable);
        EXPECT_EQ(town.game->Press("TrainButton"), trainable);
        gui->_trainButton->Tap(); // a second tap, or one that slips past a dead button
        if (!trainable) {
            EXPECT_FALSE(lucky->Aquired);
            EXPECT_EQ(town.player().Gold, gold);
            EXPECT_EQ(town.player().Experience, experience);
            continue;
        }
        EXPECT_TRUE(lucky->Aquired);
        EXPECT_EQ(town.player().Gold, gold - 50) << "paid once";
        EXPECT_EQ(town.player().Experience, experience - exp);
        EXPECT_FALSE(gui->TrainLive());
        EXPECT_EQ(gui->currentItems.back().get(), gui->RowOf("Lucky")) << "a trained perk sorts last";
        EXPECT_EQ(gui->RowOf("Lucky")->costOverlay->text(), "Trained!");
        EXPECT_EQ(gui->_scrollingPerkList->transform()->position().y, gui->_scrollingPerkList->_wholeListStartPosition.y)
            << "the list is back at its start";

        town.Restart();
        EXPECT_TRUE(town.db().GetPerk("Lucky")->Aquired);
        EXPECT_EQ(town.player().Experience, experience - exp);
        EXPECT_EQ(town.player().Gold, gold - 50);
        NewTrainerGui* again = town.Arrive();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->RowOf("Lucky")->costOverlay->text(), "Trained!");
    }
}

// Training takes the experience that the dearer rows needed: they turn red; the rows still covered
// stay as they were.
TEST(TrainerTraining, TrainingTurnsTheRowsNoLongerCoveredRed) {
    TempFolder dir;
    TrainerTown town(dir, true, 1);
    town.Purse(0, 300);
    NewTrainerGui* gui = town.Arrive();
    ASSERT_NE(gui, nullptr);
    for (const auto& r : gui->currentItems) EXPECT_EQ(r->CostIsRed(), r->UnderlyingPerk()->ExperienceCost > 300);
    ASSERT_TRUE(town.Pick(*gui, "Learned")); // 100
    ASSERT_TRUE(town.game->Press("TrainButton"));
    EXPECT_EQ(town.player().Experience, 200);
    for (const auto& r : gui->currentItems) {
        const Perk* perk = r->UnderlyingPerk();
        if (perk->Aquired) continue;
        EXPECT_EQ(r->CostIsRed(), perk->ExperienceCost > 200) << perk->PerkName;
    }
}

// The trainer's upgrade: paid and stored at the dialog's tap; the back key before the fade's apex
// neither pays again nor loses the level; the screen closes, and the perks of the new level show
// on the next visit.
TEST(TrainerUpgrade, PaidOnceAtTheTapAndTheNextVisitOffersTheNewPerks) {
    for (bool portrait : {false, true}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        TempFolder dir;
        TrainerTown town(dir, portrait, 1);
        town.Purse(20000, 0);
        town.player().CurrentWood = 20000;
        town.player().CurrentStone = 20000;
        NewTrainerGui* gui = town.Arrive();
        ASSERT_NE(gui, nullptr);
        ASSERT_EQ(gui->currentItems.size(), 7u);
        const BuildingUpgradeLevel* second = town.db().TrainerUpgradeLevels()[1].get();
        ASSERT_TRUE(town.game->Press("UpgradeButton"));
        auto* dialog = town.game->Find<UpgradeConfirmationGui>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(town.game->Press("UpgradeButton")); // the dialog's own, in front of the trainer's
        EXPECT_EQ(SerialisationHelper::GetBuildingLevel(town.game->world, "Trainer"), 2);
        EXPECT_EQ(gui->buildingNameMesh->text(), "Trainer Lv.2");
        EXPECT_EQ(gui->currentItems.size(), 7u) << "the new perks wait for the next visit";
        town.game->Key(eng::Key::Back);
        town.game->Key(eng::Key::Back);
        town.game->Seconds(2);
        EXPECT_EQ(town.game->Find<NewTrainerGui>(), nullptr);
        EXPECT_EQ(town.game->Find<UpgradeConfirmationGui>(), nullptr);
        EXPECT_EQ(town.player().Gold, 20000 - second->GoldCost);
        EXPECT_EQ(town.player().CurrentWood, 20000 - second->WoodCost);
        EXPECT_EQ(town.player().CurrentStone, 20000 - second->StoneCost);

        const int gold = second->GoldCost;
        town.Restart();
        EXPECT_EQ(town.player().Gold, 20000 - gold);
        NewTrainerGui* again = town.Arrive();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->buildingNameMesh->text(), "Trainer Lv.2");
        EXPECT_EQ(again->currentItems.size(), 14u);
        EXPECT_NE(again->RowOf("Turtle"), nullptr) << "a level-2 perk";
        EXPECT_EQ(again->RowOf("Ninja"), nullptr) << "a level-3 perk";
    }
}

// Rows show only inside the list's window (or as far past it as the frame covers) and take no taps
// elsewhere; scrolled to its end the list brings its last row fully into the window.
TEST(TrainerList, RowsShowOnlyInTheWindowAndTheLastScrollsIntoIt) {
    for (bool portrait : {false, true}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        TempFolder dir;
        TrainerTown town(dir, portrait, 4);
        NewTrainerGui* gui = town.Arrive();
        ASSERT_NE(gui, nullptr);
        ScrollingList* list = gui->_scrollingPerkList.get();
        auto check = [&](const char* when) {
            int shown = 0;
            for (const auto& r : gui->currentItems) {
                const float y = r->transform()->position().y;
                if (!r->gameObject()->activeSelf()) continue;
                ++shown;
                EXPECT_LE(y + 16, gui->windowTop + gui->coverAbove) << when;
                EXPECT_GE(y - 16, gui->windowBottom - gui->coverBelow) << when;
            }
            EXPECT_GE(shown, 2) << when;
        };
        check("at the start");
        EXPECT_TRUE(gui->currentItems.front()->gameObject()->activeSelf());
        EXPECT_FALSE(gui->currentItems.back()->gameObject()->activeSelf());
        EXPECT_FALSE(town.game->Press(gui->currentItems.back()->gameObject()->name())) << "a hidden row takes no tap";
        // A long drag upward, then the list settles at its end.
        for (int i = 0; i < 40; ++i) list->MoveBy(0, 200, true);
        list->DragEnd();
        town.game->Seconds(1);
        check("at the end");
        PerkHeader* last = gui->currentItems.back().get();
        ASSERT_TRUE(last->gameObject()->activeSelf());
        const float y = last->transform()->position().y;
        EXPECT_NEAR(y - 16, gui->windowBottom, 1.5f) << "the last row's bottom at the window's bottom";
    }
}
