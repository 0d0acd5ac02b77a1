/*
 * Tests the alchemist's window inside a running town: which potions a rank unlocks, how a potion
 * is switched and stored, what a slot with an unknown name does, and the prompt that follows a
 * close. AlchemistTown starts a TownGame on a given folder and reaches the building through
 * OverworldActioner, after which the tests work on the AlchemistGui and its slots. Stored state
 * passes from one town to the next through that folder, so a second AlchemistTown on the same
 * TempFolder acts as a restart.
 */
#include <gtest/gtest.h>

#include <optional>

#include "profile/Database.h"
#include "data/Rank.h"
#include "data/Records.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "profile/SerialisationHelper.h"
#include "tests/settings/TempFolder.h"
#include "tests/town/TownGame.h"
#include "town/AlchemistGui.h"
#include "town/NavPoint.h"
#include "town/OverworldActioner.h"
#include "town/RatePrompt.h"

using namespace tc;
using tc::testing::TownGame;

namespace {

// Takes the place of the real prompt and only counts how often it is shown; the texts are dropped.
struct CountingPrompt : RatePrompt {
    int shown = 0;
    void SetTexts(const std::string&, const std::string&, const std::string&, const std::string&,
                  const std::string&) override {}
    void Show() override { ++shown; }
};

// The town with the alchemist restored and the ranks before `rank` completed.
struct AlchemistTown {
    // Held by reference, so the folder must outlive the town; a test declares it first.
    TempFolder& dir;
    bool portrait;
    std::optional<TownGame> game;
    // Open comes first because db() looks in the running game. AllRanks counts from zero, so rank
    // 5 completes entries 0 to 3 and leaves 5 as the highest available rank. Rank 1 completes
    // nothing, which suits reopening a folder whose ranks are already stored.
    AlchemistTown(TempFolder& folder, int rank, bool upright = false) : dir(folder), portrait(upright) {
        Open();
        for (int r = 1; r < rank; ++r) db().SetRankComplete(*db().AllRanks()[static_cast<size_t>(r - 1)]);
    }
    void Open() {
        game.emplace(dir.path, portrait);
        game->Start();
        // The level is set once the game has started, and Sync follows it so that the actioner
        // works from the new level.
        SerialisationHelper::SetBuildingLevel(game->world, "Puzzled", 1);
        game->Find<OverworldActioner>()->Sync();
    }
    Database& db() { return *game->Find<Database>(); }
    // The two steps let the window set up its slots before a test reads them. The result is null
    // when no window is open.
    AlchemistGui* Arrive() {
        game->Find<OverworldActioner>()->Action(game->world.Find("Puzzled")->GetComponent<NavPoint>());
        game->backend.Step(2);
        return game->Find<AlchemistGui>();
    }
    AlchemistSlot* Slot(AlchemistGui* gui, const std::string& potion) {
        for (const auto& s : gui->slots)
            if (s->_potionRepresentedName == potion) return s.get();
        return nullptr;
    }
};

} // namespace

// Each potion is usable from its own rank on and locked below it, showing the rank it waits for.
TEST(Alchemist, APotionIsUsableFromItsRequiredRank) {
    for (int rank : {1, 5, 7, 10}) {
        for (bool portrait : {false, true}) {
            TempFolder dir;
            AlchemistTown town(dir, rank, portrait);
            AlchemistGui* gui = town.Arrive();
            ASSERT_NE(gui, nullptr);
            ASSERT_EQ(gui->slots.size(), town.db().AllPotions().size());
            const Rank* highest = town.db().GetHighestAvailableRank();
            // Confirms the setup: completing the ranks below `rank` must make exactly that one the
            // highest available.
            ASSERT_EQ(highest->RankIndex, rank);
            for (const auto& potion : town.db().AllPotions()) {
                AlchemistSlot* slot = town.Slot(gui, potion->PotionName);
                ASSERT_NE(slot, nullptr) << potion->PotionName;
                // A potion that needs rank 7 is locked at 1 and 5, with that rank's sprite and
                // "Locked", and usable at 7 and 10, with its own sprite and a text of one space.
                const bool usable = potion->RankRequired->RankIndex <= rank;
                EXPECT_EQ(slot->isAvailable, usable) << potion->PotionName << " at rank " << rank;
                EXPECT_EQ(slot->slotSprite->spriteName(), usable ? potion->SpriteName : potion->RankRequired->SpriteName);
                EXPECT_EQ(slot->slotTextMesh->text(), usable ? " " : "Locked");
                // A locked slot clears the selection and leaves the activate button dead.
                gui->OnSlotTap(slot);
                EXPECT_EQ(gui->currentlySelectedSlot.get(), usable ? slot : nullptr);
                // The button works on the selected slot, so a selection left over from an earlier
                // potion would make this tap switch that one instead.
                gui->OnActivateTap(nullptr);
                EXPECT_EQ(SerialisationHelper::IsPotionActive(town.game->world, potion->PotionName), usable);
            }
        }
    }
}

// Switched on for free, the potion stays on across a close and a restart; off again, it stays off.
TEST(Alchemist, TheSwitchIsStoredAndReadBackAfterARestart) {
    TempFolder dir;
    std::string name;
    {
        AlchemistTown town(dir, 5); // the ranks are stored, so the restarts below find them
        AlchemistGui* gui = town.Arrive();
        ASSERT_NE(gui, nullptr);
        AlchemistSlot* slot = nullptr;
        // There is no break, so the last usable slot is the one taken.
        for (const auto& s : gui->slots)
            if (s->isAvailable) slot = s.get();
        ASSERT_NE(slot, nullptr);
        name = slot->_potionRepresentedName;
        // The slot is pressed before the button, which needs a selection to act on.
        ASSERT_TRUE(town.game->Press(slot->gameObject()->name()));
        ASSERT_TRUE(town.game->Press("ActivateButton"));
        EXPECT_TRUE(slot->PotionIsActive);
        EXPECT_EQ(gui->_activateTextMesh->text(), "Deactivate");
        EXPECT_EQ(slot->slotBackground->spriteName(), "GenericSquareButtonDownGlow");
        // The window is closed and the town then ends with its block, so what the next one knows
        // about the potion comes from the folder.
        town.game->Key(eng::Key::Back);
        town.game->backend.Step(2);
        EXPECT_EQ(town.game->Find<AlchemistGui>(), nullptr);
    }
    {
        AlchemistTown town(dir, 1);
        EXPECT_TRUE(SerialisationHelper::IsPotionActive(town.game->world, name));
        AlchemistGui* gui = town.Arrive();
        AlchemistSlot* slot = town.Slot(gui, name);
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(slot->PotionIsActive);
        EXPECT_EQ(slot->slotBackground->spriteName(), "GenericSquareButtonDownGlow");
        // The potion is already on, but the new window still needs a tap to select its slot; the
        // button then offers the opposite of the current state.
        gui->OnSlotTap(slot);
        EXPECT_EQ(gui->_activateTextMesh->text(), "Deactivate");
        // No close follows this tap, so the off state found by the next town does not depend on
        // closing the window.
        gui->OnActivateTap(nullptr);
        EXPECT_FALSE(slot->PotionIsActive);
    }
    AlchemistTown town(dir, 1);
    EXPECT_FALSE(SerialisationHelper::IsPotionActive(town.game->world, name));
}

// A slot naming a potion the data does not have is logged and stays locked; it cannot be switched.
TEST(Alchemist, AnUnknownPotionNameIsLockedAndLogged) {
    TempFolder dir;
    AlchemistTown town(dir, 9);
    // The same trip as Arrive but without its steps, which leaves room to change the name before
    // the slots are set up.
    town.game->Find<OverworldActioner>()->Action(town.game->world.Find("Puzzled")->GetComponent<NavPoint>());
    AlchemistGui* gui = town.game->Find<AlchemistGui>();
    ASSERT_NE(gui, nullptr);
    gui->slots[0]->_potionRepresentedName = "Potion of Nothing";
    // Capturing starts before the steps, so that it catches the message logged while they run.
    eng::LogCapture log;
    town.game->backend.Step(2);
    EXPECT_TRUE(log.Contains("Potion of Nothing"));
    AlchemistSlot* slot = gui->slots[0].get();
    EXPECT_FALSE(slot->isAvailable);
    EXPECT_EQ(slot->slotTextMesh->text(), "Locked");
    gui->OnSlotTap(slot);
    gui->OnActivateTap(nullptr);
    EXPECT_FALSE(slot->PotionIsActive);
    // Neither tap may store anything, whether under the unknown name or for another potion.
    EXPECT_TRUE(SerialisationHelper::GetActivePotions(town.game->world).empty());
}

// Every close, by the back button or the back key, asks for the rate prompt two seconds later.
TEST(Alchemist, EveryCloseAsksForTheRatePrompt) {
    TempFolder dir;
    AlchemistTown town(dir, 1);
    auto prompt = std::make_shared<CountingPrompt>();
    // The counter is put in before the first close, and the test keeps its own pointer to read the
    // count.
    town.game->Find<OverworldActioner>()->ratePrompt = prompt;
    ASSERT_NE(town.Arrive(), nullptr);
    ASSERT_TRUE(town.game->Press("BackButton"));
    // The checks at 1.5 and 2.5 seconds lie on either side of the two-second delay, so a prompt
    // that comes at once fails as surely as one that never comes.
    town.game->Seconds(1.5);
    EXPECT_EQ(prompt->shown, 0);
    town.game->Seconds(1);
    EXPECT_EQ(prompt->shown, 1);
    ASSERT_NE(town.Arrive(), nullptr);
    town.game->Key(eng::Key::Back);
    town.game->Seconds(2.5);
    // A count of 2 shows that the second close asks again, this time through the key.
    EXPECT_EQ(prompt->shown, 2);
}
