/*
 * Checks the event type that parts of the game use to talk to each other, and the publisher that
 * gathers those events. Plain events are tested first: when a record is built, the order of
 * handlers, removal by id, and changes made during a raise. The bus tests then add handlers owned
 * by components and show how these end with their owner, and what sender and values each Fire call
 * passes on. Handlers write to a shared trace or to locals, which the tests compare after raising.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Event.h"
#include "data/EventPublisher.h"
#include "engine/core/World.h"

using namespace tc;

namespace {

// Counts how often a record is made, to show that a raise without handlers builds none.
struct CountedRecord {
    // Shared by all tests in the process, so a test sets it to 0 before counting.
    static inline int made = 0;
    int value;
    explicit CountedRecord(int v) : value(v) { ++made; }
};

// A component, so that its handlers have an owner: the event can drop them when the object is
// destroyed or when RemoveAll names it. The trace pointer must be set before the first event,
// because the handler follows it unchecked.
struct Listener : eng::Component {
    std::vector<std::string>* trace = nullptr;
    std::string tag;
    void OnMatch(eng::Object*, const MatchPerformedEventArgs& e) {
        trace->push_back(tag + ":" + std::to_string(e.Amount));
    }
};

struct BusFixture : ::testing::Test {
    // Must stay above the bus, whose initialiser already uses the world; members are built in the
    // order they are declared.
    eng::World world;
    EventPublisher* bus = world.CreateGameObject("bus")->AddComponent<EventPublisher>();
    std::vector<std::string> trace;
    Listener* MakeListener(const std::string& tag) {
        auto* l = world.CreateGameObject(tag)->AddComponent<Listener>();
        l->trace = &trace;
        l->tag = tag;
        return l;
    }
};

} // namespace

TEST(Event, RaiseWithoutHandlersBuildsNoRecord) {
    Event<CountedRecord> ev;
    CountedRecord::made = 0;
    // The 5 is the constructor argument, not a finished record. The event builds the record
    // itself, and only if somebody listens.
    ev.Raise(nullptr, 5);
    EXPECT_EQ(CountedRecord::made, 0);
    int seen = 0;
    ev.Add([&](eng::Object*, const CountedRecord& r) { seen += r.value; });
    ev.Raise(nullptr, 5);
    EXPECT_EQ(CountedRecord::made, 1);
    EXPECT_EQ(seen, 5);
}

TEST(Event, HandlersRunInOrderAddedWithTheSameRecord) {
    Event<CountedRecord> ev;
    // Stores the record's address, which is only compared and not followed, as the record needn't
    // exist after the raise.
    std::vector<std::pair<char, const CountedRecord*>> calls;
    ev.Add([&](eng::Object*, const CountedRecord& r) { calls.push_back({'A', &r}); });
    ev.Add([&](eng::Object*, const CountedRecord& r) { calls.push_back({'B', &r}); });
    ev.Raise(nullptr, 1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, 'A');
    EXPECT_EQ(calls[1].first, 'B');
    // Equal addresses prove that one record was built for the whole raise and passed by reference
    // to both handlers.
    EXPECT_EQ(calls[0].second, calls[1].second);
}

TEST(Event, AddedTwiceCalledTwiceRemovedOnceCalledOnce) {
    Event<> ev;
    int calls = 0;
    auto handler = [&](eng::Object*) { ++calls; };
    // Each Add gives an id of its own, even for the same callable, so removing the first leaves
    // the second in place.
    EventHandlerId first = ev.Add(handler);
    ev.Add(handler);
    ev.Fire(nullptr);
    EXPECT_EQ(calls, 2);
    ev.Remove(first);
    ev.Remove(first); // no longer there: nothing changes
    // An id that is not in the list is ignored too.
    ev.Remove(987654321);
    calls = 0;
    ev.Fire(nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
    Event<> ev;
    std::vector<std::string> trace;
    // Declared before the first handler, which captures it by reference; it receives its real id
    // only when b is added below.
    EventHandlerId second = 0;
    ev.Add([&](eng::Object*) {
        trace.push_back("a");
        // Takes b out while the raise that will still reach b is running. The running raise works
        // through the handlers it began with, so b is called once more and the new handler isn't
        // called yet.
        ev.Remove(second);
        ev.Add([&](eng::Object*) { trace.push_back("late"); });
    });
    second = ev.Add([&](eng::Object*) { trace.push_back("b"); });
    ev.Fire(nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
    trace.clear();
    ev.Fire(nullptr);
    // a removes nothing this time and adds another late handler, which waits for the next raise
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "late"}));
}

TEST_F(BusFixture, HandlersOfDestroyedObjectsAreDroppedAndOthersKeepTheirOrder) {
    auto* a = MakeListener("a");
    auto* b = MakeListener("b");
    auto* c = MakeListener("c");
    bus->MatchPerformed.Add(a, &Listener::OnMatch);
    bus->MatchPerformed.Add(b, &Listener::OnMatch);
    bus->MatchPerformed.Add(c, &Listener::OnMatch);
    world.Destroy(b->gameObject());
    bus->FireMatch(BlockType::Sword, 3); // destroy takes effect at the end of the frame
    EXPECT_EQ(trace, (std::vector<std::string>{"a:3", "b:3", "c:3"}));
    // Ends the frame, which carries out the pending destroy; from here on b's owner is gone.
    world.Frame(0.016f);
    trace.clear();
    bus->FireMatch(BlockType::Sword, 4);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:4", "c:4"}));
    // Read after the raise: the dead handler no longer counts, while a and c remain in their old
    // order.
    EXPECT_EQ(bus->MatchPerformed.Count(), 2);
}

TEST_F(BusFixture, RemoveAllTakesOnlyThatOwnersHandlers) {
    auto* a = MakeListener("a");
    auto* b = MakeListener("b");
    bus->MatchPerformed.Add(a, &Listener::OnMatch);
    bus->MatchPerformed.Add(b, &Listener::OnMatch);
    // The second entry for a stands behind b, so RemoveAll has to search the whole list and not
    // stop at the first hit.
    bus->MatchPerformed.Add(a, &Listener::OnMatch);
    bus->MatchPerformed.RemoveAll(a);
    bus->FireMatch(BlockType::Key, 5);
    EXPECT_EQ(trace, (std::vector<std::string>{"b:5"}));
}

// Every Fire operation with nobody listening does nothing; the mob attack says so in the log.
TEST_F(BusFixture, EveryFireWithoutHandlersDoesNothing) {
    // Must exist before the calls, since the log line is counted at the end.
    eng::LogCapture log;
    bus->FireMobAttack(3);
    bus->FireResourceCollected({5, ResourceType::Gold, RewardSource::Mob});
    bus->FirePlayerAttackCommand(AttackSource::Sword, 1, MatchSource::BoardMovement);
    bus->FirePlayerAttack(AttackSource::Staff, 2, MatchSource::ScrollTransform);
    bus->FireShieldBoost(2);
    bus->FireBackpackPickup({1, 2, 3}, 1);
    bus->FireItemFound({}, nullptr);
    bus->FireProjectileHit(nullptr);
    bus->FireFoodEaten(nullptr);
    bus->FireAttackResult(true, 10, AttackSpecialEffect::CriticalHit, 0, nullptr);
    bus->FireLootFound(nullptr);
    bus->FireLongMatch(4);
    bus->FireMultimatch(2);
    bus->FireMatch(BlockType::Stone, 3);
    bus->FireStoneGained(nullptr, EventArgs<int>(1));
    bus->FireWoodGained(nullptr, EventArgs<int>(1));
    bus->FireGoldGained(nullptr, EventArgs<Tuple<RewardSource, int>>({RewardSource::Chest, 1}));
    bus->FireExpGained(nullptr, EventArgs<int>(1));
    // The cast gives the null pointer a type. FireItemUsed also takes backpack items, and a bare
    // nullptr would not say which form is meant.
    bus->FireItemUsed(static_cast<InactiveInventoryItem*>(nullptr));
    bus->FireChain(5);
    bus->FireMobKilled(nullptr);
    bus->FireRoomComponentComplete(nullptr, 1);
    bus->FireBestMatchesInTenSeconds(9);
    bus->FireDisableInput();
    bus->FireEnableInput();
    bus->FireMobKilledInOneHit();
    bus->FireRangedMobKilledUsingOnlySwordsAndAxes();
    bus->FireArmouredMobKilledWithOnlyOrbsAndStaves();
    bus->FireMobKilledUsingOnlyOrbs();
    bus->FireBossMobKilled();
    bus->FireMobKilledJustInTime();
    bus->FireMobKilledWithScroll();
    bus->FireMobKilledWithPoision();
    bus->FireFoodEatenJustInTime();
    bus->FireFiveWithWildcard();
    bus->FireChestUnlockedWithOneAction();
    bus->FireChestOpenedWithOnlyKey();
    bus->FireItemUnlockedByScroll();
    bus->FireTripleStrikeByScroll();
    bus->FireTwoHundredDamageWithOneAttack();
    bus->FireScoredTenMilAtDungeonMaster();
    bus->FireScoredTenMilAtExplorer();
    bus->FireTenMilWithAllPotions();
    // Exactly one line, so the attack reports its lack of listeners once per call.
    EXPECT_EQ(log.Count("No subcribers for FireMobAttack"), 1);
}

TEST_F(BusFixture, SendersAndArgumentOrder) {
    auto* director = world.CreateGameObject("director");
    // The start values are the opposite of what is expected: the bus where null should arrive, and
    // null where the director should. A handler that was not called would therefore fail the
    // checks.
    eng::Object* shieldSender = bus;
    eng::Object* pickupSender = bus;
    eng::Object* goldSender = nullptr;
    int pickupCount = 0;
    eng::Vec3 pickupAt;
    Tuple<RewardSource, int> gold;
    bus->ShieldBoost.Add([&](eng::Object* s, const EventArgs<int>&) { shieldSender = s; });
    bus->BackpackPickup.Add([&](eng::Object* s, const BackpackPickupEventArgs& e) {
        pickupSender = s;
        pickupCount = e.matchCount;
        pickupAt = e.location;
    });
    bus->GoldGained.Add([&](eng::Object* s, const EventArgs<Tuple<RewardSource, int>>& e) {
        goldSender = s;
        gold = e.TheValue();
    });
    bus->FireShieldBoost(3);
    // The location comes first and the count second. The handler reads both by name, so swapped
    // values would show.
    bus->FireBackpackPickup({4, 5, 6}, 2);
    // Here the caller names the sender, while the two calls above send null.
    bus->FireGoldGained(director, EventArgs<Tuple<RewardSource, int>>({RewardSource::Objective, 40}));
    EXPECT_EQ(shieldSender, nullptr);
    EXPECT_EQ(pickupSender, nullptr);
    EXPECT_EQ(pickupCount, 2);
    EXPECT_EQ(pickupAt, (eng::Vec3{4, 5, 6}));
    EXPECT_EQ(goldSender, director);
    EXPECT_EQ(gold, (Tuple<RewardSource, int>{RewardSource::Objective, 40}));
}

namespace {
// Stands in for a backpack item. FireItemUsed needs nothing from it but BaseItem(), and the
// counter shows whether that was called.
struct FakeBackpackItem {
    InactiveInventoryItem* definition;
    int asked = 0;
    InactiveInventoryItem* BaseItem() {
        ++asked;
        return definition;
    }
};
} // namespace

TEST_F(BusFixture, ItemUsedCarriesTheDefinitionNotTheBackpackItem) {
    // The definition is only passed along, never read: any distinct address stands in for it.
    alignas(16) static char storage[16];
    auto* definition = reinterpret_cast<InactiveInventoryItem*>(storage);
    FakeBackpackItem item{definition};
    bus->FireItemUsed(&item);
    EXPECT_EQ(item.asked, 0); // nobody listens: the item is not even asked
    InactiveInventoryItem* got = nullptr;
    // Once someone listens, the event carries what BaseItem() returned, not the address of the
    // item passed in.
    bus->ItemUsed.Add([&](eng::Object*, const EventArgs<InactiveInventoryItem*>& e) { got = e.TheValue(); });
    bus->FireItemUsed(&item);
    EXPECT_EQ(got, definition);
}
