/*
 * Drives chests and doors through activation, key matches and unlock items, and checks their
 * locks, events, loot and displays. ChestWorld subscribes to the bus and writes what it hears as
 * text into one ordered list, which the tests compare or count. A component is instantiated from
 * its template, given a first frame and then activated before it receives keys. A chest gathers
 * key matches until a short wait ends, while unlock items, and anything sent to a door, take
 * effect at once. Loot depends on random rolls, so the loot test repeats its cases over several
 * seeds.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "profile/SerialisationHelper.h"
#include "run/CorridorTemplates.h"
#include "run/RoomChest.h"
#include "run/RoomDoor.h"
#include "tests/corridor/CorridorFixture.h"

using namespace tc;
using tc::testing::corridor::CorridorWorld;
using tc::testing::corridor::RecordingLocks;
using tc::testing::corridor::RecordingNotice;

namespace {

// Everything a chest or door tells the run, in order.
struct Heard {
    // Entries look like "Loot:Purse", "Item:Bomb" or "Gold=10/Chest", the last being resource,
    // amount and source.
    std::vector<std::string> events;
    int finished = 0;
    int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

struct ChestWorld : CorridorWorld {
    Heard heard;
    CorridorTemplates::Options options;

    explicit ChestWorld(int itemWeight = 10, int goldWeight = 10) : CorridorWorld(itemWeight, goldWeight) {
        // The recording displays must be in the options before Chest or Door is called, since the
        // templates are made from the options there.
        options.lockDisplayTemplate = RecordingLocksTemplate();
        options.corridorNotificationTemplate = RecordingNoticeTemplate();
        bus->ChestUnlockedWithOneAction.Add([this](eng::Object*) { heard.events.push_back("OneAction"); });
        bus->ChestOpenedWithOnlyKey.Add([this](eng::Object*) { heard.events.push_back("OnlyKey"); });
        bus->ItemUnlockedByScroll.Add([this](eng::Object*) { heard.events.push_back("ByScroll"); });
        bus->LootFound.Add([this](eng::Object*, const EventArgs<RoomChestLoot*>& e) {
            heard.events.push_back("Loot:" + e.TheValue()->LootName);
        });
        bus->ItemFound.Add([this](eng::Object*, const ItemFoundEventArgs& e) {
            // A find without an item is recorded as "Item:none" instead of following a null
            // pointer.
            heard.events.push_back("Item:" + (e.Item ? e.Item->ItemName : std::string("none")));
        });
        bus->ResourceCollected.Add([this](eng::Object*, const ResourceCollectedEventArgs& e) {
            heard.events.push_back(std::string(ToString(e.resourceType)) + "=" + std::to_string(e.amount) + "/" +
                                   std::string(ToString(e.source)));
        });
    }
    template <class T>
    T* Make(const eng::Template& templ) {
        eng::GameObject* go = world.Instantiate(templ, {0, 50, -2});
        T* c = go->GetComponent<T>();
        // Subscribed before the first frame runs, so finishing that early would be counted too.
        // The counter is shared by all components made through this world.
        c->ComponentFinished.Add([this](eng::Object*) { ++heard.finished; });
        Frames(1); // first run
        return c;
    }
    RoomChest* Chest(int locks) {
        options.chestLocks = locks;
        return Make<RoomChest>(CorridorTemplates::Chest(options));
    }
    RoomDoor* Door(int locks) {
        options.doorLocks = locks;
        return Make<RoomDoor>(CorridorTemplates::Door(options));
    }
    static RecordingLocks* Locks(RoomComponent* c) {
        // The display hangs below the component's own object, so a chest and a door in the same
        // world each give their own.
        return c->gameObject()->GetComponentInChildren<RecordingLocks>();
    }
};

} // namespace

TEST(RoomChest, LocksPassThroughTheRulesFilterDoorsDoNot) {
    struct Case {
        int locks;
        bool lockpicker, security;
        int chest;
    };
    // Lockpicker takes one lock off but leaves at least one, and Security adds one. Together they
    // cancel out: 2 - 1 + 1 = 2.
    const Case cases[] = {{2, false, false, 2}, {2, true, false, 1}, {2, true, true, 2}, {1, true, false, 1}, {3, false, true, 4}};
    for (const Case& c : cases) {
        ChestWorld w;
        w.perk(BattlefieldFilter::pLockpicker)->Aquired = c.lockpicker;
        SerialisationHelper::SetPotionActive(w.world, BattlefieldFilter::poSecurity, c.security);
        RoomChest* chest = w.Chest(c.locks);
        chest->Activate();
        EXPECT_EQ(chest->locks, c.chest);
        EXPECT_EQ(chest->locksLeft, c.chest);
        ASSERT_NE(ChestWorld::Locks(chest), nullptr);
        EXPECT_EQ(ChestWorld::Locks(chest)->amount, c.chest);
        RoomDoor* door = w.Door(c.locks);
        door->Activate();
        // The door keeps the number it was built with; with Lockpicker and 2 locks the chest has 1
        // while the door still has 2.
        EXPECT_EQ(door->locksLeft, c.locks);
        RecordingLocks* doorLocks = ChestWorld::Locks(door);
        ASSERT_NE(doorLocks, nullptr);
        EXPECT_EQ(doorLocks->gameObject()->name(), "LockDisplayFor" + door->gameObject()->name());
        SerialisationHelper::SetPotionActive(w.world, BattlefieldFilter::poSecurity, false);
    }
}

TEST(RoomChest, KeyMatchesDuringTheWaitAreOneUnlockAction) {
    ChestWorld w;
    RoomChest* chest = w.Chest(3);
    chest->Activate();
    chest->NotifyMatch(BlockType::Sword, 5, MatchSource::BoardMovement); // not a key: nothing
    chest->NotifyMatch(BlockType::Key, 3, MatchSource::BoardMovement);
    w.Seconds(0.05f);
    chest->NotifyMatch(BlockType::Key, 4, MatchSource::BoardMovement);
    EXPECT_EQ(chest->locksLeft, 3) << "nothing is applied before the hero's lunge lands";
    // Three frames and then seven more make about 0.17 s since the first match, enough for the
    // wait to end. Both matches are then applied together, which is why the display gets a single
    // update and the chest counts one action.
    w.Seconds(0.12f);
    EXPECT_TRUE(chest->Handled);
    EXPECT_EQ(chest->unlockActionsTaken, 1);
    EXPECT_EQ(ChestWorld::Locks(chest)->updates, std::vector<int>({3}));
    EXPECT_EQ(chest->chestSprite->spriteName(), "Room_ChestOpen");
    EXPECT_EQ(w.heard.count("OneAction"), 1);
    EXPECT_EQ(w.heard.finished, 1);
}

TEST(RoomChest, TwoWaitsAreTwoActionsAndSurplusKeysAreLost) {
    ChestWorld w;
    RoomChest* chest = w.Chest(3);
    chest->Activate();
    chest->NotifyMatch(BlockType::Key, 3, MatchSource::BoardMovement);
    w.Seconds(0.3f);
    EXPECT_EQ(chest->locksLeft, 2);
    EXPECT_FALSE(chest->Handled);
    // Five keys are worth three locks, but only two are left, so the count stops at zero.
    chest->NotifyMatch(BlockType::Key, 5, MatchSource::ScrollTransform);
    w.Seconds(0.3f);
    EXPECT_EQ(chest->locksLeft, 0);
    // The display is told the total opened so far, not the latest step: 1 after the first wait,
    // then 3.
    EXPECT_EQ(ChestWorld::Locks(chest)->updates, std::vector<int>({1, 3}));
    // Opening took two actions, so the event for a single action must stay silent. The scroll
    // event depends on the source of the match that finished the job.
    EXPECT_EQ(w.heard.count("OneAction"), 0);
    EXPECT_EQ(w.heard.count("ByScroll"), 1);
}

TEST(RoomChest, UnlockItemDuringTheKeyWaitOpensItOncePayingOnce) {
    ChestWorld w;
    RoomChest* chest = w.Chest(2);
    chest->Activate();
    chest->NotifyMatch(BlockType::Key, 3, MatchSource::BoardMovement);
    w.Seconds(0.05f);
    // Two keys cover both locks while the match is still pending. When the wait ends it finds the
    // chest handled and must drop its pending amount, or the chest would open and pay a second
    // time.
    chest->NotifyKey(2); // the item lands first
    EXPECT_TRUE(chest->Handled);
    w.Seconds(1.5f); // the wait ends, then the second loot's delay
    chest->NotifyKey(1);
    chest->NotifyMatch(BlockType::Key, 5, MatchSource::BoardMovement);
    w.Seconds(1.5f);
    EXPECT_EQ(w.heard.finished, 1);
    EXPECT_EQ(chest->unlockActionsTaken, 1);
    EXPECT_EQ(w.heard.count("OnlyKey"), 1);
    EXPECT_EQ(w.heard.count("OneAction"), 1);
    // The random rolls decide between purse and item, so the two are added together. The first
    // loot is certain and a second is possible.
    const int firstLoot = w.heard.count("Loot:Purse") + w.heard.count("Item:Bomb");
    EXPECT_GE(firstLoot, 1);
    EXPECT_LE(firstLoot, 2) << "one chest: a first loot and at most a second";
    // One update shows that the pending match never reached the display after the item had opened
    // the chest.
    EXPECT_EQ(ChestWorld::Locks(chest)->updates, std::vector<int>({2}));
    EXPECT_FALSE(chest->WaitingForAnimation);
    EXPECT_EQ(chest->pendingUnlockAmount, 0);
}

TEST(RoomChest, LootIsPaidOnceThroughTheFilter) {
    struct Case {
        const char* what;
        std::vector<std::string_view> perks;
        std::vector<std::string_view> potions;
        // What the purse (gold 10, wood 4, stone 0, score 100) pays.
        std::vector<std::string> purse;
        std::vector<int> notice; // gold, wood, stone, exp, score
    };
    const std::vector<Case> cases = {
        {"plain", {}, {}, {"Gold=10/Chest", "Wood=4/Chest", "Score=100/Chest"}, {10, 4, 0, 0, 100}},
        {"Treasurer", {BattlefieldFilter::pTreasurer}, {}, {"Gold=11/Chest", "Wood=4/Chest", "Score=100/Chest"},
         {11, 4, 0, 0, 100}},
        // Zeroed amounts are still reported when the loot defines them; the stone it lacks is not.
        {"Invulnerability", {}, {BattlefieldFilter::poInvulnerability},
         {"Gold=0/Chest", "Wood=0/Chest", "Score=100/Chest"}, {0, 0, 0, 0, 100}},
    };
    for (const Case& c : cases) {
        int purses = 0, items = 0, seconds = 0;
        // Different seeds bring out purse and item, with and without a second loot. Each seed gets
        // a new world, so the recorded events start empty.
        for (uint64_t seed = 1; seed <= 16; ++seed) {
            ChestWorld w;
            for (auto p : c.perks) w.perk(p)->Aquired = true;
            for (auto p : c.potions) SerialisationHelper::SetPotionActive(w.world, p, true);
            RoomChest* chest = w.Chest(1);
            chest->Activate();
            // Seeded after the chest has been built and activated, just before it opens, so rolls
            // made during setup cannot shift the loot sequence.
            eng::Random::Seed(seed);
            chest->NotifyKey(1);
            w.Seconds(1);
            // The events after the two opening ones, loot by loot.
            std::vector<std::string> rest(w.heard.events.begin() + 2, w.heard.events.end());
            int loots = 0;
            // Walks the events one loot at a time. An item takes one entry; a purse takes its own
            // entry plus its payments, so a plain purse with three payments moves i from 0 to 4.
            for (size_t i = 0; i < rest.size(); ++loots) {
                if (rest[i] == "Item:Bomb") {
                    ++items;
                    ++i;
                    EXPECT_EQ(loots, 0) << "the second loot is chest loot only";
                    continue;
                }
                ASSERT_EQ(rest[i], "Loot:Purse") << c.what;
                ++purses;
                // The slice below would run past the end of the list if payments were missing, so
                // the length is asserted first.
                ASSERT_LE(i + 1 + c.purse.size(), rest.size()) << c.what;
                EXPECT_EQ(std::vector<std::string>(rest.begin() + static_cast<long>(i) + 1,
                                                   rest.begin() + static_cast<long>(i + 1 + c.purse.size())),
                          c.purse)
                    << c.what;
                i += 1 + c.purse.size();
            }
            EXPECT_GE(loots, 1) << c.what << ": the first roll always pays";
            EXPECT_LE(loots, 2) << c.what;
            // Adds 1 when this chest gave a second loot and 0 otherwise.
            seconds += loots - 1;
            // Each loot shows one notice. The list is static but is cleared whenever a world is
            // constructed, so it holds this seed's notices alone.
            ASSERT_EQ(RecordingNotice::shown.size(), static_cast<size_t>(loots));
            // An item's notice consists of five zeros and is passed over. A purse's is not skipped
            // even under Invulnerability, because its score stays 100.
            for (auto& shown : RecordingNotice::shown)
                if (shown != std::vector<int>{0, 0, 0, 0, 0}) {
                    EXPECT_EQ(shown, c.notice) << c.what;
                }
            // Nothing more comes later.
            const size_t total = w.heard.events.size();
            w.Seconds(2);
            EXPECT_EQ(w.heard.events.size(), total);
            // Switched off before this world goes, so no later seed or case can inherit an active
            // potion.
            for (auto p : c.potions) SerialisationHelper::SetPotionActive(w.world, p, false);
        }
        // These three totals over the seeds keep the test from passing without having met a purse,
        // an item and a second loot.
        EXPECT_GT(purses, 0) << c.what;
        EXPECT_GT(items, 0) << c.what;
        EXPECT_GT(seconds, 0) << c.what;
    }
}

TEST(RoomChest, PredefinedRewardIsTheOnlyLoot) {
    ChestWorld w;
    w.options.chestLocks = 1;
    // Built by hand because Chest would run the first frame before the reward's name is set, and
    // that frame turns the name into the item.
    eng::GameObject* go = w.world.Instantiate(CorridorTemplates::Chest(w.options), {30, 55, -2});
    auto* chest = go->GetComponent<RoomChest>();
    chest->preDefinedRewardName = "Bomb";
    w.Frames(1);
    EXPECT_EQ(chest->predefinedReward, w.bomb);
    chest->Activate();
    chest->NotifyKey(1);
    w.Seconds(1);
    // Comparing the whole list also proves that no second loot follows a predefined one.
    EXPECT_EQ(w.heard.events, std::vector<std::string>({"OnlyKey", "OneAction", "Item:Bomb"}));

    ChestWorld unknown;
    go = unknown.world.Instantiate(CorridorTemplates::Chest(unknown.options), {30, 55, -2});
    chest = go->GetComponent<RoomChest>();
    chest->preDefinedRewardName = "No such item";
    unknown.Frames(1);
    chest->Activate();
    // The lock count was not set in this world's options, so several keys are given at once to
    // open the chest.
    chest->NotifyKey(5);
    unknown.Seconds(1);
    // A name that matches no item gives no reward at all; the chest does not fall back to a random
    // loot, yet it still opens.
    EXPECT_EQ(unknown.heard.count("Item:Bomb") + unknown.heard.count("Loot:Purse"), 0);
    EXPECT_TRUE(chest->Handled);
}

TEST(RoomDoor, KeysOpenAtOnceAndTheShroudFadesAway) {
    ChestWorld w;
    RoomDoor* door = w.Door(3);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(door->gameObject()->name().rfind("RoomDoor", 0), 0u);
    EXPECT_NE(door->gameObject()->name(), "RoomDoor") << "a number follows the prefix";
    door->Activate();
    door->NotifyMatch(BlockType::Ring, 5, MatchSource::BoardMovement);
    door->NotifyMatch(BlockType::Key, 3, MatchSource::BoardMovement);
    EXPECT_EQ(door->locksLeft, 2) << "no wait: applied at once";
    EXPECT_FALSE(door->Handled);
    door->NotifyMatch(BlockType::Key, 5, MatchSource::ScrollTransform); // 3 locks' worth, 2 left
    EXPECT_EQ(door->locksLeft, 0);
    EXPECT_TRUE(door->Handled);
    EXPECT_EQ(door->doorSprite->spriteName(), "RoomDoor_Open");
    EXPECT_EQ(w.heard.count("ByScroll"), 1);
    EXPECT_EQ(w.heard.finished, 1);
    // The second match is worth three locks but only two remained, so the total goes from 1 to 3
    // and not to 4.
    EXPECT_EQ(ChestWorld::Locks(door)->updates, std::vector<int>({1, 3}));
    // Already open: later keys and items change nothing.
    door->NotifyKey(2);
    door->NotifyMatch(BlockType::Key, 3, MatchSource::ScrollTransform);
    // Still the two matches that opened the door; the key and the match sent afterwards are not
    // counted as actions.
    EXPECT_EQ(door->unlockActionsTaken, 2);
    EXPECT_EQ(w.heard.finished, 1);
    EXPECT_EQ(w.heard.count("ByScroll"), 1);

    w.Seconds(0.2f);
    // Sampled 0.2 s into the fade, when the shroud must be partly transparent. After 0.5 s in
    // total it has to be exactly zero.
    const float midway = door->shroudSprite->color.a;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    w.Seconds(0.3f);
    EXPECT_EQ(door->shroudSprite->color.a, 0);
}

TEST(RoomDoor, UnlockItemOpensItWithoutTheChestEvents) {
    ChestWorld w;
    RoomDoor* door = w.Door(2);
    door->Activate();
    door->NotifyKey(1);
    EXPECT_FALSE(door->Handled);
    door->NotifyKey(1);
    EXPECT_TRUE(door->Handled);
    EXPECT_EQ(w.heard.finished, 1);
    // ComponentFinished has fired, but a door reports neither the only-key nor the one-action
    // event, even though unlock items alone opened it.
    EXPECT_EQ(w.heard.events, std::vector<std::string>{});
}
