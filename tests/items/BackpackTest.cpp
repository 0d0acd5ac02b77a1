#include <gtest/gtest.h>

#include <algorithm>

#include "core/LayerHelp.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/FingerTappable.h"
#include "tests/items/BackpackFixture.h"

using namespace tc;
using tc::testing::items::BackpackFixture;
namespace ti = tc::testing::items;

namespace {

// ---- the find chance of backpack matches

struct FindCase {
    const char* name;
    bool portrait;
    bool lucky;
    int counterBefore;
    int amount; // 1, 2, 3 for a match of 3, 4, 5 tiles
    float percent; // how often an item is found
};

class FindChance : public BackpackFixture, public ::testing::WithParamInterface<FindCase> {};

// An item is found when 100 - chance < r for r from 0 to 99: one point less often than the chance
// itself, which is 9 per match since the last find, +10 with "Lucky", then x 0.6 in landscape.
TEST_P(FindChance, GrowsWithTheMatchesSinceTheLastFind) {
    const FindCase& c = GetParam();
    Make(c.lucky ? std::vector<std::string_view>{BattlefieldFilter::pLucky} : std::vector<std::string_view>{}, {},
         c.portrait);
    bus->ItemFound.RemoveAll(backpack); // only the roll is under test: no icons
    const int trials = 20000;
    int found = 0;
    for (int i = 0; i < trials; ++i) {
        backpack->matchesSinceLastSpawn = c.counterBefore;
        const size_t before = events.size();
        bus->FireBackpackPickup({1, 2, 0}, c.amount);
        const bool find = events.size() > before;
        found += find ? 1 : 0;
        // A find starts the count again; a miss keeps what the match added.
        ASSERT_EQ(backpack->matchesSinceLastSpawn, find ? 0 : c.counterBefore + c.amount);
    }
    EXPECT_NEAR(100.0f * static_cast<float>(found) / trials, c.percent, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(
    Backpack, FindChance,
    ::testing::Values(FindCase{"FirstThreeInPortrait", true, false, 0, 1, 8},
                      FindCase{"SecondMatch", true, false, 1, 1, 17},
                      FindCase{"FourTilesCountTwo", true, false, 0, 2, 17},
                      FindCase{"FiveTilesCountThree", true, false, 0, 3, 26},
                      FindCase{"LandscapeTakesSixTenths", false, false, 0, 1, 5},
                      FindCase{"LandscapeThirdMatch", false, false, 2, 1, 16},
                      FindCase{"LuckyAddsTen", true, true, 0, 1, 18},
                      FindCase{"LuckyInLandscape", false, true, 0, 1, 11},
                      FindCase{"TwelfthMatchIsCertain", true, false, 11, 1, 100}),
    [](const auto& info) { return std::string(info.param.name); });

using Backpack = BackpackFixture;

TEST_F(Backpack, SuspendedFindsKeepCountingAndTheFirstMatchAfterFindsAtOnce) {
    Make();
    backpack->suspendRolling = true;
    for (int i = 0; i < 12; ++i) bus->FireBackpackPickup({}, 1);
    EXPECT_EQ(backpack->matchesSinceLastSpawn, 12);
    EXPECT_TRUE(events.empty());
    backpack->suspendRolling = false;
    bus->FireBackpackPickup({5, -30, 0}, 1); // 13 matches: 117 %
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(backpack->matchesSinceLastSpawn, 0);
    // Rolled from the start rank's item chart, and on its way from the match to the first slot.
    const std::string found = events[0].substr(std::string("ItemFound ").size());
    EXPECT_NE(std::string("Scroll Axe Spell Pick Food").find(found), std::string::npos) << found;
    EXPECT_EQ(Held(0), found);
    EXPECT_FALSE(Slot(0)->ItemAvailable);
}

// ---- slots, flights and falls

TEST_F(Backpack, FindsReserveTheirSlotsAtOnceFlyInAndAFullBackpackLetsTheNextOneFall) {
    Make();
    ASSERT_EQ(backpack->slots.size(), 2u);
    Find(items.axe, {10, -40, 0});
    Find(items.food, {-10, -60, 0});
    // Both reserved while they fly, so the second went to the second slot.
    EXPECT_EQ(Held(0), "Axe");
    EXPECT_EQ(Held(1), "Food");
    EXPECT_FALSE(Slot(0)->ItemAvailable);
    eng::GameObject* axe = Slot(0)->ContainedItem()->gameObject();
    EXPECT_NEAR(axe->transform()->position().x, 10, 0.01f);
    EXPECT_NEAR(axe->transform()->localScale().x, 0.4f, 1e-4f);

    eng::LogCapture log;
    Find(items.pick, {0, -50, 0}); // no place left: it falls
    EXPECT_TRUE(log.Contains("Could not find any empty slots"));
    auto icons = [&] { return world.FindObjectsOfType<InventoryItem>().size(); };
    EXPECT_EQ(icons(), 3u);
    Run(0.5f);
    InventoryItem* falling = nullptr;
    for (InventoryItem* i : world.FindObjectsOfType<InventoryItem>())
        if (i->BaseItem() == items.pick) falling = i;
    ASSERT_NE(falling, nullptr);
    EXPECT_LT(falling->transform()->position().y, -50);
    EXPECT_GT(falling->transform()->position().y, -150);
    EXPECT_FLOAT_EQ(falling->transform()->position().z, InventoryController::FallZ);

    Run(0.55f); // past the fall's 1 s: gone
    EXPECT_EQ(icons(), 2u);
    Run(1.0f); // past the 1.5 s flights
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        InventorySlot* s = Slot(i);
        EXPECT_TRUE(s->ItemAvailable);
        eng::Transform* t = s->ContainedItem()->transform();
        EXPECT_EQ(t->parent(), s->transform());
        EXPECT_NEAR(t->position().x, s->transform()->position().x, 0.01f);
        EXPECT_NEAR(t->lossyScale().x, s->transform()->lossyScale().x, 1e-4f);
    }
    // Every find sounded its cue, the fallen one too.
    int cues = 0;
    for (auto& v : eng::AudioSystem::GetMixer().Voices()) cues += v.clip == "ItemFind" ? 1 : 0;
    EXPECT_EQ(cues, 3);
}

TEST_F(Backpack, BigPocketsGivesTheThirdSlotWithoutItTheSlotIsALockedPicture) {
    Make({BattlefieldFilter::pBigPockets});
    ASSERT_EQ(backpack->slots.size(), 3u);
    for (auto* i : {items.axe, items.pick, items.food}) backpack->AddItemDirect(i);
    EXPECT_EQ(Held(2), "Food");
    EXPECT_EQ(Slot(2)->gameObject()->GetComponent<eng::SpriteRenderer>()->spriteName(), "InventorySlot");
}

TEST_F(Backpack, WithoutBigPocketsTheThirdSlotIsALockedPictureThatTakesNothing) {
    Make();
    ASSERT_EQ(backpack->slots.size(), 2u);
    eng::GameObject* third = backpack->displayParent->transform()->GetChild(2)->gameObject();
    EXPECT_EQ(third->GetComponent<InventorySlot>(), nullptr);
    EXPECT_EQ(third->GetComponent<eng::SpriteRenderer>()->spriteName(),
              InventoryController::DisusedSlotSprite);
    EXPECT_FALSE(third->GetComponent<eng::Collider>()->enabled());
    for (auto* i : {items.axe, items.pick}) backpack->AddItemDirect(i);
    eng::LogCapture log;
    backpack->AddItemDirect(items.food);
    EXPECT_TRUE(log.Contains("Could not find any empty slots"));
    EXPECT_EQ(third->transform()->childCount(), 0);
}

// ---- what crosses between runs, and what the corridor asks

TEST_F(Backpack, CarriedItemsComeBackInOrderAndWhatDoesNotFitIsDroppedOnce) {
    eng::LogCapture log;
    Make({}, {items.axe, items.pick, items.food});
    EXPECT_EQ(Held(0), "Axe");
    EXPECT_EQ(Held(1), "Pick");
    EXPECT_EQ(log.Count("Could not find any empty slots"), 1);
    EXPECT_TRUE(player->CurrentInventory.empty());
    EXPECT_TRUE(Slot(0)->ItemAvailable) << "put back at once, without a flight";
    EXPECT_EQ(backpack->GetItemsForSave(), (std::vector<InactiveInventoryItem*>{items.axe, items.pick}));
}

TEST_F(Backpack, TheItemsForSaveAreTheHeldOnesInSlotOrderFlyingOnesIncluded) {
    Make({BattlefieldFilter::pBigPockets}, {items.axe, items.pick});
    Tap(0); // the axe is used: the first slot is free
    Find(items.food); // to the first slot, still flying
    backpack->slots[2]->gameObject()->SetActive(false); // a slot that is not shown keeps nothing
    Find(items.spell);
    EXPECT_EQ(backpack->GetItemsForSave(), (std::vector<InactiveInventoryItem*>{items.food, items.pick}));
}

TEST_F(Backpack, HeldItemsLeanTheCorridorTowardWhatTheyCanHandle) {
    Make({BattlefieldFilter::pBigPockets}, {items.axe, items.spell, items.pick});
    EXPECT_EQ(backpack->GetFightablePreference(), 6);
    EXPECT_EQ(backpack->GetUnlockablePreference(), 3);
    Tap(0);
    Tap(2);
    backpack->AddItemDirect(items.empty); // no first effect: counts for neither
    backpack->AddItemDirect(items.food);
    EXPECT_EQ(backpack->GetFightablePreference(), 3);
    EXPECT_EQ(backpack->GetUnlockablePreference(), 0);
}

// ---- using an item

struct TapCase {
    const char* name;
    InactiveInventoryItem* ti::ItemSet::*item;
    bool boardBusy;  // input level None: a cascade is running
    bool dragging;   // a line is being dragged
    bool used;
};

class TapToUse : public BackpackFixture, public ::testing::WithParamInterface<TapCase> {};

// Scrolls wait for an idle board; everything else may be used while it is busy.
TEST_P(TapToUse, ScrollsOnlyOnAnIdleBoard) {
    const TapCase& c = GetParam();
    Make({}, {items.*c.item});
    if (c.boardBusy) bus->FireDisableInput();
    if (c.dragging) input->currentInputState = FingerInputManager::InputState::Scrolling;
    Tap(0);
    const std::string name = (items.*c.item)->ItemName;
    if (c.used) {
        EXPECT_EQ(events, (std::vector<std::string>{"ItemUsed " + name, "Process"})) << "raised before the effect";
        EXPECT_EQ(Held(0), "free");
    } else {
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(Held(0), name);
    }
}

INSTANTIATE_TEST_SUITE_P(Backpack, TapToUse,
                         ::testing::Values(TapCase{"ScrollOnAnIdleBoard", &ti::ItemSet::scroll, false, false, true},
                                           TapCase{"ScrollDuringACascade", &ti::ItemSet::scroll, true, false, false},
                                           TapCase{"ScrollDuringADrag", &ti::ItemSet::scroll, false, true, false},
                                           TapCase{"AxeDuringACascade", &ti::ItemSet::axe, true, false, true},
                                           TapCase{"FoodDuringADrag", &ti::ItemSet::food, false, true, true},
                                           TapCase{"PickDuringACascade", &ti::ItemSet::pick, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Backpack, AFreeSlotOrAFlyingItemTakesNoTap) {
    Make();
    Tap(0);
    Find(items.food);
    Tap(0);
    EXPECT_EQ(events, std::vector<std::string>{"ItemFound Food"});
    Run(1.6f);
    Tap(0);
    EXPECT_EQ(events.back(), "Process");
}

TEST_F(Backpack, AnInvalidUseShowsTheMarkerOverTheSlotAndStillEmptiesIt) {
    Make({}, {items.axe});
    processor->answer = false;
    Tap(0);
    eng::GameObject* marker = world.Find("InvalidNotifier");
    ASSERT_NE(marker, nullptr);
    const eng::Vec3 at = marker->transform()->position(), slot = Slot(0)->transform()->position();
    EXPECT_NEAR(at.x, slot.x, 1e-4f);
    EXPECT_NEAR(at.y, slot.y, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, LayerHelp::BoardNotificationLayer);
    EXPECT_EQ(Held(0), "free");
    // It fades in and out, then goes.
    auto* sprite = marker->GetComponent<eng::SpriteRenderer>();
    Run(0.15f);
    EXPECT_GT(sprite->color.a, 0.5f);
    Run(0.5f);
    EXPECT_EQ(world.Find("InvalidNotifier"), nullptr);
}

// A potion, or an item without effects, is refused by the processor and left in place; its
// picture must not stay behind in the emptied slot.
class LeftInPlace : public BackpackFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(LeftInPlace, AnItemTheProcessorLeavesGoesWithItsSlot) {
    Make({}, {GetParam() ? items.potion : items.empty});
    processor->answer = false;
    processor->consume = false;
    Tap(0);
    world.Frame(dt);
    EXPECT_EQ(world.FindObjectsOfType<InventoryItem>().size(), 0u);
    EXPECT_NE(world.Find("InvalidNotifier"), nullptr);
    EXPECT_EQ(Held(0), "free");
    backpack->AddItemDirect(items.food);
    EXPECT_EQ(Slot(0)->transform()->childCount(), 1) << "the new item sits alone";
}

INSTANTIATE_TEST_SUITE_P(Backpack, LeftInPlace, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Potion" : "NoEffects"); });

} // namespace
