/*
 * Fires events at a publisher and checks which counters of the statistics tracker move, and by how
 * much. The fixture builds a small world with a bus, a tracker and a stand-alone director object,
 * then runs one frame before a test may fire anything. From there a test calls the Fire methods on
 * the bus and reads the result by counter name or from the tracker's fields. Counters add up over
 * a test, so later checks include what earlier events added. The last test builds its own world to
 * see the tracker find the bus without being given it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/EventPublisher.h"
#include "data/LevelStatTracker.h"
#include "core/ObjectBroker.h"
#include "data/RoomComponent.h"
#include "data/ItemEffect.h"
#include "data/Records.h"
#include "engine/core/World.h"

using namespace tc;

namespace {

// A room component whose kind and mob a test can choose after it is created. Left alone it is a
// door without a mob.
struct FakeRoomComponent : RoomComponent {
    RoomComponentKind kind = RoomComponentKind::Door;
    InactiveRoomMob* mob = nullptr;
    RoomComponentKind Kind() const override { return kind; }
    InactiveRoomMob* MobDefinition() const override { return mob; }
};

// The pointers are filled in by the scene callback and refer to objects that belong to the world,
// so nothing here deletes them. Each test gets a new fixture and so starts with fresh counters.
struct StatsFixture : ::testing::Test {
    eng::World world;
    EventPublisher* bus = nullptr;
    LevelStatTracker* stats = nullptr;
    eng::GameObject* director = nullptr;

    StatsFixture() {
        // The callback captures this and writes to the members, so the scene has to be loaded
        // before they can be used.
        world.RegisterScene("run", [this](eng::World& w) {
            bus = w.CreateGameObject("bus")->AddComponent<EventPublisher>();
            stats = w.CreateGameObject("stats")->AddComponent<LevelStatTracker>();
            // The bus is handed over before the first frame, because that is when the tracker
            // subscribes to it.
            stats->_theEventPublisher = bus;
            director = w.CreateGameObject("director");
        });
        world.LoadSceneNow("run");
        world.Frame(0.016f); // the tracker subscribes when it first runs
    }
    // Kind and mob are set after AddComponent has made the object, so they must be in place before
    // the component is passed to an event.
    FakeRoomComponent* Component(RoomComponentKind kind, InactiveRoomMob* mob = nullptr) {
        auto* c = world.CreateGameObject("room")->AddComponent<FakeRoomComponent>();
        c->kind = kind;
        c->mob = mob;
        return c;
    }
    // Every counter other than those named stays 0.
    void ExpectOnly(std::initializer_list<std::pair<const char*, int>> want) {
        // Walking through the full list of counter names also catches an event that moves a
        // counter it should leave alone. Names in the wanted list must be spelt exactly as they
        // are here.
        for (std::string_view name : LevelStatTracker::CounterNames()) {
            int expected = 0;
            // The name is a string_view, so the comparison is by text and not by pointer. If a
            // name were given twice, the later value would count.
            for (auto& [n, v] : want)
                if (name == n) expected = v;
            EXPECT_EQ(stats->CounterByName(name), expected) << name;
        }
    }
};

} // namespace

// The long match and the match are two separate events for the same move. The first adds one to
// FourInARows only. The second adds one match and, since kinds are counted in tiles, four swords.
TEST_F(StatsFixture, AFourTileMatchCountsTheLongMatchTheMatchAndItsTiles) {
    bus->FireLongMatch(4);
    bus->FireMatch(BlockType::Sword, 4);
    ExpectOnly({{"FourInARows", 1}, {"TotalMatches", 1}, {"SwordsMatched", 4}});
}

TEST_F(StatsFixture, MatchesByKind) {
    // A null counter marks a kind that has no counter of its own but still counts as a match. Note
    // that Ring goes to StavesMatched and Item to BackpacksMatched.
    struct Case {
        BlockType kind;
        const char* counter;
    } cases[] = {{BlockType::Sword, "SwordsMatched"}, {BlockType::Ring, "StavesMatched"},
                 {BlockType::Item, "BackpacksMatched"}, {BlockType::Key, "KeysMatched"},
                 {BlockType::Stone, "StoneMatched"}, {BlockType::Wood, "WoodMatched"},
                 {BlockType::Boots, "BootsMatched"}, {BlockType::Wild, nullptr},
                 {BlockType::Null, nullptr}, {BlockType::Other, nullptr}};
    int total = 0;
    for (const auto& c : cases) {
        int before = c.counter ? *stats->CounterByName(c.counter) : 0;
        bus->FireMatch(c.kind, 3);
        ++total;
        if (c.counter) {
            EXPECT_EQ(*stats->CounterByName(c.counter), before + 3) << c.counter;
        }
    }
    EXPECT_EQ(stats->TotalMatches, total);
    // Ten matches are fired, but only seven kinds have a counter. At three tiles each the counters
    // add up to 21.
    EXPECT_EQ(stats->SwordsMatched + stats->StavesMatched + stats->BackpacksMatched + stats->KeysMatched +
                  stats->StoneMatched + stats->WoodMatched + stats->BootsMatched,
              7 * 3); // Wild, Null and Other add to no kind
}

// Four at once adds to neither strike counter. The chain of 5 after the chain of 6 leaves the best
// at 6. The long match of five alone does not raise TotalMatches, which must still be 0 here.
TEST_F(StatsFixture, StrikesCountOnlyTwoAndThreeAtOnceAndChainsKeepTheBest) {
    bus->FireMultimatch(2);
    bus->FireMultimatch(3);
    bus->FireMultimatch(4);
    bus->FireLongMatch(5);
    bus->FireChain(6);
    bus->FireChain(5);
    bus->FireBestMatchesInTenSeconds(12);
    ExpectOnly({{"DoubleStrikes", 1}, {"TripleStrikes", 1}, {"FiveInARows", 1}, {"HighestChain", 6},
                {"BestMatchesInTensconds", 12}});
}

// Gold from mobs and chests shares one counter, so 40 + 20 gives 60 in CorridorGold, while the
// objective's 50 is kept apart.
TEST_F(StatsFixture, GoldBySourceAndResources) {
    using Gold = EventArgs<Tuple<RewardSource, int>>;
    bus->FireGoldGained(director, Gold({RewardSource::Objective, 50}));
    bus->FireGoldGained(director, Gold({RewardSource::Mob, 40}));
    bus->FireGoldGained(director, Gold({RewardSource::Chest, 20}));
    bus->FireStoneGained(director, EventArgs<int>(7));
    bus->FireWoodGained(director, EventArgs<int>(8));
    bus->FireExpGained(director, EventArgs<int>(9));
    ExpectOnly({{"ObjectiveGold", 50}, {"CorridorGold", 60}, {"StoneGained", 7}, {"WoodGained", 8}, {"ExpGained", 9}});
}

TEST_F(StatsFixture, FinishedRoomComponentsByKindAndTime) {
    // This mob is both ranged and armoured, the latter through a PhysicalModifier of 0.5, so one
    // quick kill moves both special counters. The plain rat below sets neither field.
    auto rangedArmoured = InactiveRoomMob::Create({.MobName = "Archer",
                                                   .Level = 1,
                                                   .SpriteName = "a",
                                                   .DeadSprite = "b",
                                                   .IsRanged = true,
                                                   .HitPoints = 10,
                                                   .TimeBetweenAttacks = 1,
                                                   .MinDamage = 1,
                                                   .MaxDamage = 2,
                                                   .PhysicalModifier = 0.5f,
                                                   .ExpReward = 1});
    auto plain = InactiveRoomMob::Create({.MobName = "Rat",
                                          .Level = 1,
                                          .SpriteName = "a",
                                          .DeadSprite = "b",
                                          .HitPoints = 10,
                                          .TimeBetweenAttacks = 1,
                                          .MinDamage = 1,
                                          .MaxDamage = 2,
                                          .ExpReward = 1});
    // The time decides the InTen counters, and the bound that shows here is 5 seconds for mobs:
    // 4.9 counts and 5.0 no longer does.
    bus->FireRoomComponentComplete(Component(RoomComponentKind::Mob, rangedArmoured.get()), 4.9f);
    ExpectOnly({{"MobsKilled", 1}, {"RangedMobsKilledInTen", 1}, {"ArmouredMobsKilledInTen", 1}});
    bus->FireRoomComponentComplete(Component(RoomComponentKind::Mob, rangedArmoured.get()), 5.0f);
    bus->FireRoomComponentComplete(Component(RoomComponentKind::Mob, plain.get()), 1.0f);
    // For chests the bound is 3 seconds: 2.9 counts as quick and 3.0 does not, though both are
    // opened chests. The door after them moves no counter at all, however fast it was.
    bus->FireRoomComponentComplete(Component(RoomComponentKind::Chest), 2.9f);
    bus->FireRoomComponentComplete(Component(RoomComponentKind::Chest), 3.0f);
    bus->FireRoomComponentComplete(Component(RoomComponentKind::Door), 0.1f);
    ExpectOnly({{"MobsKilled", 3}, {"RangedMobsKilledInTen", 1}, {"ArmouredMobsKilledInTen", 1},
                {"ChestsOpened", 2}, {"ChestsOpenedInTen", 1}});
}

TEST_F(StatsFixture, ItemsUsedByTheirFirstEffect) {
    // Builds an item from up to two effects in the given order. Null effects are left out, so a
    // null first effect gives an item with an empty effect list.
    auto item = [](std::unique_ptr<ItemEffect> first, std::unique_ptr<ItemEffect> second = nullptr) {
        ItemEffectList effects;
        if (first) effects.push_back(std::move(first));
        if (second) effects.push_back(std::move(second));
        return InactiveInventoryItem::Create(1, "x", "x", std::move(effects));
    };
    auto axe = item(DamageEffect::Create(AttackSource::Sword, 1, 2));
    // Damage from a staff has no counter of its own, so this item shows up only in ItemsUsed.
    auto spell = item(DamageEffect::Create(AttackSource::Staff, 1, 2));
    // The second effect would make this a scroll, but only the first is looked at. It therefore
    // counts as food, and ScrollsUsed stays at the one from the pure scroll below.
    auto food = item(FoodEffect::Create(0, 10), BoardTransformEffect::Create(BlockType::Key, BlockType::Sword));
    auto scroll = item(BoardTransformEffect::Create(BlockType::Key, BlockType::Sword));
    auto empty = item(nullptr);
    // An item without effects still counts as used, which makes five. The unique_ptrs above keep
    // the items alive while the bus passes their raw pointers on.
    for (auto* i : {axe.get(), spell.get(), food.get(), scroll.get(), empty.get()}) bus->FireItemUsed(i);
    bus->FireItemFound({}, axe.get());
    ExpectOnly({{"ItemsUsed", 5}, {"AxeUses", 1}, {"FoodUses", 1}, {"ScrollsUsed", 1}, {"ItemsFound", 1}});
}

TEST_F(StatsFixture, EventsWithoutValueEachCountOnce) {
    using Fire = void (EventPublisher::*)();
    const std::pair<Fire, const char*> cases[] = {
        {&EventPublisher::FireMobKilledInOneHit, "MobsKilledInOneHit"},
        {&EventPublisher::FireRangedMobKilledUsingOnlySwordsAndAxes, "RangedMobsKilledWithOnlyWeapons"},
        {&EventPublisher::FireArmouredMobKilledWithOnlyOrbsAndStaves, "ArmouredMobsKilledWithOnlySpells"},
        {&EventPublisher::FireMobKilledUsingOnlyOrbs, "MobsKilledUsingOnlyOrbs"},
        {&EventPublisher::FireFoodEatenJustInTime, "FoodsEatenJustInTime"},
        {&EventPublisher::FireFiveWithWildcard, "FivesWithWildcards"},
        {&EventPublisher::FireChestUnlockedWithOneAction, "ChestsUnlockedInOneAction"},
        {&EventPublisher::FireChestOpenedWithOnlyKey, "ChestsOpenedWithOnlyKey"},
        {&EventPublisher::FireBossMobKilled, "BossMobsKilled"},
        {&EventPublisher::FireMobKilledJustInTime, "MobsKilledJustInTime"},
        {&EventPublisher::FireTripleStrikeByScroll, "TripleStrikeByScrolls"},
        {&EventPublisher::FireItemUnlockedByScroll, "ItemsUnlockedByScroll"},
        {&EventPublisher::FireMobKilledWithPoision, "MobsKilledWithPoision"},
        {&EventPublisher::FireMobKilledWithScroll, "MobsKilledWithScroll"},
    };
    EventPublisher* hub = bus;
    // Each event has a different counter, so each must stand at exactly 1 right after its own
    // event.
    for (const auto& [fire, counter] : cases) {
        (hub->*fire)();
        EXPECT_EQ(stats->CounterByName(counter), 1) << counter;
    }
    // The achievement-only events count in no statistic.
    bus->FireTwoHundredDamageWithOneAttack();
    // The sum over all counters equals the 14 cases. Any higher and one of the events, these two
    // included, would have moved a second counter.
    bus->FireScoredTenMilAtExplorer();
    int sum = 0;
    for (std::string_view n : LevelStatTracker::CounterNames()) sum += *stats->CounterByName(n);
    EXPECT_EQ(sum, 14);
}

TEST_F(StatsFixture, LevelEndRoundsTheTimeHalfToEven) {
    // Both times lie exactly halfway and are exact as floats. 93.5 goes up to the even 94 and 92.5
    // goes down to the even 92, where rounding halves up would give 93. The second call replaces
    // the values of the first and does not add to them.
    stats->NotifyLevelEnd(93.5f, 1200);
    EXPECT_EQ(stats->TimeSpent, 94);
    EXPECT_EQ(stats->FinalPoints, 1200);
    stats->NotifyLevelEnd(92.5f, 900);
    EXPECT_EQ(stats->TimeSpent, 92);
    // An unknown name gives an empty optional and not 0, so a misspelt counter cannot pass for an
    // unused one. The size below has to be changed along with the list of counters.
    EXPECT_EQ(stats->CounterByName("NoSuchCounter"), std::nullopt);
    EXPECT_EQ(LevelStatTracker::CounterNames().size(), 49u);
}

TEST(LevelStatTracker, FindsTheBusThroughTheLocatorWhenTheSceneSetsNone) {
    eng::World world;
    EventPublisher* bus = nullptr;
    LevelStatTracker* stats = nullptr;
    // The tracker's publisher field is left unset here, unlike in the fixture, and a broker is
    // added to the scene. The three keys at the end can only be counted if the tracker found the
    // bus by itself.
    world.RegisterScene("run", [&](eng::World& w) {
        w.CreateGameObject("broker")->AddComponent<ObjectBroker>();
        bus = w.CreateGameObject("bus")->AddComponent<EventPublisher>();
        stats = w.CreateGameObject("stats")->AddComponent<LevelStatTracker>();
    });
    world.LoadSceneNow("run");
    world.Frame(0.016f);
    bus->FireMatch(BlockType::Key, 3);
    EXPECT_EQ(stats->KeysMatched, 3);
}
