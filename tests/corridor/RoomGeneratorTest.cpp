#include <map>
#include <set>

#include "run/Room.h"
#include "run/RoomChest.h"
#include "run/RoomDoor.h"
#include "run/RoomGenerator.h"
#include "tests/corridor/CorridorFixture.h"

using namespace tc;
using tc::testing::CorridorWorld;
using tc::testing::FakeMob;

namespace {

eng::Template NamedRoom(std::string look) {
    return [look](eng::World& w) {
        auto* go = w.CreateGameObject("Room_" + look);
        go->AddComponent<Room>()->lookName = look;
        return go;
    };
}

struct GeneratorWorld : CorridorWorld {
    RoomGenerator* gen = nullptr;
    int backpackFight = 0, backpackUnlock = 0;

    GeneratorWorld() {
        world.BeginBuild();
        gen = world.CreateGameObject("RoomGenerator")->AddComponent<RoomGenerator>();
        world.EndBuild();
        gen->roomTemplates = {NamedRoom("A"), NamedRoom("B"), NamedRoom("C")};
        gen->startRoomTemplate = NamedRoom("Start");
        gen->rankUpRoomTemplate = NamedRoom("RankUp");
        gen->doorTemplate = [](eng::World& w) {
            auto* go = w.CreateGameObject("RoomDoor");
            go->AddComponent<RoomDoor>();
            return go;
        };
        gen->chestTemplate = [](eng::World& w) {
            auto* go = w.CreateGameObject("RoomChest");
            go->AddComponent<RoomChest>();
            return go;
        };
        gen->mobTemplate = FakeMobTemplate();
        gen->backpackFightablePreference = [this] { return backpackFight; };
        gen->backpackUnlockablePreference = [this] { return backpackUnlock; };
        gen->InitialiseToRank(rank);
    }
    bool HasDoor(Room* r) { return r->gameObject()->GetComponentInChildren<RoomDoor>() != nullptr; }
};

// The float the generator's next uniform draw will be, without using it up.
float PeekValue(uint64_t seed) {
    eng::Random::Seed(seed);
    float u = eng::Random::Value();
    eng::Random::Seed(seed);
    return u;
}

} // namespace

TEST(RoomGenerator, LookChangeNeedsKeysAndRoomsSinceTheLastChange) {
    struct Case {
        const char* what;
        float pref;
        int rooms;
        bool expected;
        int roomsAfter;
    };
    const Case cases[] = {
        {"too few keys, however long since the change", 7.99f, 20, false, 21},
        {"enough keys but only two rooms since", 8, 2, false, 3},
        {"nine rooms since: always", 8, 9, true, 0},
        {"far more keys than needed, nine rooms", 40, 9, true, 0},
    };
    GeneratorWorld w;
    for (const Case& c : cases) {
        w.gen->roomsSinceLastChange = c.rooms;
        EXPECT_EQ(w.gen->ShouldGenerateNewRoom(c.pref, 8), c.expected) << c.what;
        EXPECT_EQ(w.gen->roomsSinceLastChange, c.roomsAfter) << c.what;
    }
    // From 3 to 8 rooms the chance is rooms / 8 against one uniform draw.
    for (int rooms = 3; rooms <= 8; ++rooms)
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            const float u = PeekValue(seed);
            w.gen->roomsSinceLastChange = rooms;
            const bool expected = u < static_cast<float>(rooms) / 8.0f;
            EXPECT_EQ(w.gen->ShouldGenerateNewRoom(8, 8), expected) << rooms << " rooms, u " << u;
            EXPECT_EQ(w.gen->roomsSinceLastChange, expected ? 0 : rooms + 1);
        }
}

TEST(RoomGenerator, SpawnRollThresholdFollowsTheRatioOfSpawnsSoFar) {
    GeneratorWorld w;
    struct Case {
        int spawned, notSpawned;
        float ratio;
        int threshold;
    };
    const Case cases[] = {
        {1, 2, 0.4f, 55},   // the run's start: a spawn needs 56 to 99
        {1, 10, 0.4f, 35},  // long without spawns: easier
        {3, 2, 0.4f, 105},  // far above the ratio: no roll can pass
        {1, 2, 0.65f, 43},  // second stage: (0.5 - 0.65) x 50 is a hair above -7.5 in floats
        {2, 5, 0.4f, 50},
    };
    for (const Case& c : cases) {
        w.gen->timesSpawned = c.spawned;
        w.gen->timesNotSpawned = c.notSpawned;
        w.gen->desiredSpawnToNoSpawnRatio = c.ratio;
        EXPECT_EQ(w.gen->SpawnThreshold(), c.threshold) << c.spawned << "/" << c.notSpawned << " at " << c.ratio;
    }
    // Each roll spawns exactly when the draw beats the threshold, and moves the right counter.
    w.gen->timesSpawned = 1;
    w.gen->timesNotSpawned = 2;
    w.gen->desiredSpawnToNoSpawnRatio = 0.4f;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        eng::Random::Seed(seed);
        const int roll = eng::Random::Range(0, 100);
        eng::Random::Seed(seed);
        const int a = w.gen->SpawnThreshold(), s = w.gen->timesSpawned, n = w.gen->timesNotSpawned;
        const bool spawned = w.gen->DoStatefulSpawnRoll();
        EXPECT_EQ(spawned, roll > a);
        EXPECT_EQ(w.gen->timesSpawned, s + (spawned ? 1 : 0));
        EXPECT_EQ(w.gen->timesNotSpawned, n + (spawned ? 0 : 1));
    }
    // Over a run the counters settle where the spawn chance (49 - 50 (s/n - ratio)) / 100 equals
    // s / (s + n): 0.617 at the first stage's 0.4 and 0.764 at the second's 0.65.
    for (auto [ratio, settled] : {std::pair{0.4f, 0.617f}, std::pair{0.65f, 0.764f}}) {
        w.gen->timesSpawned = 1;
        w.gen->timesNotSpawned = 2;
        w.gen->desiredSpawnToNoSpawnRatio = ratio;
        for (int i = 0; i < 3000; ++i) (void)w.gen->DoStatefulSpawnRoll();
        const float reached = static_cast<float>(w.gen->timesSpawned) / static_cast<float>(w.gen->timesNotSpawned);
        EXPECT_NEAR(reached, settled, 0.03f) << "ratio " << ratio;
    }
}

TEST(RoomGenerator, MobOrChestFollowsTheBoardAndTheBiases) {
    GeneratorWorld w;
    using K = RoomGenerator::SpawnKind;
    struct Step {
        int fight, unlock;
        K kind;
        int mobBias, unlockableBias;
    };
    // Swords on the board three times over, then keys: the bias runs up, then resets.
    const Step steps[] = {
        {10, 2, K::Mob, 1, 0},  {10, 2, K::Mob, 2, 0},  {10, 2, K::Mob, 3, 0},
        {10, 8, K::Chest, 0, 3}, // 10 - 3 < 8
        {10, 8, K::Mob, 1, 0},   // 10 > 8 - 3
        {4, 12, K::Chest, 0, 3}, {4, 12, K::Chest, 0, 6}, {4, 12, K::Chest, 0, 9},
        {4, 12, K::Mob, 1, 0},   // 12 - 9 < 4
    };
    int i = 0;
    for (const Step& s : steps) {
        w.backpackFight = s.fight;
        w.backpackUnlock = s.unlock;
        EXPECT_EQ(w.gen->RollMobOrChest(), s.kind) << "step " << i;
        EXPECT_EQ(w.gen->mobBias, s.mobBias) << "step " << i;
        EXPECT_EQ(w.gen->unlockableBias, s.unlockableBias) << "step " << i;
        ++i;
    }
    // Equal pulls: three mobs in four, and the biases stay as they are.
    w.gen->mobBias = 2;
    w.gen->unlockableBias = 0;
    w.backpackFight = 7;
    w.backpackUnlock = 5;
    int chests = 0;
    for (int n = 0; n < 400; ++n) chests += w.gen->RollMobOrChest() == K::Chest ? 1 : 0;
    EXPECT_EQ(w.gen->mobBias, 2);
    EXPECT_EQ(w.gen->unlockableBias, 0);
    EXPECT_NEAR(chests, 100, 30);
}

TEST(RoomGenerator, RoomOrderBufferedThenFirstThenTutorialThenLooks) {
    GeneratorWorld w;
    // Tutorial rooms are live rooms (copies made with the tutorial's payload), taken as they are.
    auto tutorialRoom = [&](const char* name) {
        Room* r = w.world.CreateGameObject(name)->AddComponent<Room>();
        r->lookName = name;
        w.gen->tutorialRooms.push_back(r);
        return r;
    };
    Room* t1 = tutorialRoom("T1");
    Room* t2 = tutorialRoom("T2");

    EXPECT_EQ(w.gen->GetNewRoom()->lookName, "Start");
    EXPECT_TRUE(w.gen->generatedFirstRoom);
    w.gen->roomsSinceLastChange = 5;
    w.gen->GenerateRankUpRoom();
    EXPECT_EQ(w.gen->roomsSinceLastChange, 0);
    Room* rankUp = w.gen->GetNewRoom();
    EXPECT_EQ(rankUp->lookName, "RankUp") << "the rank-up room goes ahead of the tutorial's rooms";
    EXPECT_EQ(rankUp->transform()->position().x, 300);
    EXPECT_EQ(w.gen->GetNewRoom(), t1);
    EXPECT_EQ(w.gen->GetNewRoom(), t2);
    EXPECT_TRUE(w.gen->tutorialRooms.empty());

    // Few keys: rooms of the current look for good, and no doors.
    w.gen->currentLook = 1;
    w.backpackUnlock = 7;
    for (int i = 0; i < 20; ++i) {
        Room* r = w.gen->GetNewRoom();
        EXPECT_EQ(r->lookName, "B");
        EXPECT_FALSE(w.HasDoor(r));
    }
    // Enough keys and more than eight rooms since: a new look behind a locked door at its door point.
    w.backpackUnlock = 8;
    w.gen->roomsSinceLastChange = 9;
    Room* changed = w.gen->GetNewRoom();
    EXPECT_EQ(changed->lookName, std::string(1, static_cast<char>('A' + w.gen->currentLook)));
    ASSERT_TRUE(w.HasDoor(changed));
    EXPECT_EQ(w.gen->roomsSinceLastChange, 0);
    // The next rooms keep the new look until three more rooms have passed.
    for (int i = 0; i < 3; ++i) {
        Room* r = w.gen->GetNewRoom();
        EXPECT_EQ(r->lookName, changed->lookName);
        EXPECT_FALSE(w.HasDoor(r));
    }
}

TEST(RoomGenerator, FirstTwoMobsSpareTheStrongestAndRareMobsWaitForTheSecondStage) {
    GeneratorWorld w;
    std::map<std::string, int> seen;
    std::vector<InactiveRoomMob*> order;
    for (int i = 0; i < 200; ++i) {
        auto* mob = static_cast<FakeMob*>(w.gen->MakeComponent(RoomGenerator::SpawnKind::Mob, {}, nullptr));
        ASSERT_NE(mob, nullptr);
        order.push_back(mob->order.definition);
    }
    EXPECT_NE(order[0], w.troll);
    EXPECT_NE(order[1], w.troll);
    std::set<InactiveRoomMob*> later(order.begin() + 2, order.end());
    EXPECT_TRUE(later.count(w.troll)) << "from the third mob on the whole list";
    EXPECT_FALSE(later.count(w.dragon)) << "no rare mob before the second stage";
    EXPECT_EQ(w.gen->totalMobsRolled, 400);

    // Second stage: the counter must reach 2 before a roll of 0 to 2 can pass 3.
    w.gen->spawnBosses = true;
    w.gen->spawnsSinceBossSpawns = 0;
    int firstRare = -1, rares = 0;
    for (int i = 0; i < 300; ++i) {
        auto* mob = static_cast<FakeMob*>(w.gen->MakeComponent(RoomGenerator::SpawnKind::Mob, {}, nullptr));
        if (mob->order.definition == w.dragon) {
            ++rares;
            if (firstRare < 0) firstRare = i;
        }
    }
    EXPECT_GE(firstRare, 2);
    EXPECT_GT(rares, 30);
    EXPECT_LT(rares, 150);
}

TEST(RoomGenerator, RankOfOneKindOfMobFallsBackToItsWholeList) {
    GeneratorWorld w;
    w.rank->RankMobs = {w.troll, w.troll};
    for (int i = 0; i < 4; ++i) {
        auto* mob = static_cast<FakeMob*>(w.gen->MakeComponent(RoomGenerator::SpawnKind::Mob, {}, nullptr));
        ASSERT_NE(mob, nullptr);
        EXPECT_EQ(mob->order.definition, w.troll);
    }
    // A rare roll that passes with no rare mobs: an ordinary mob, counter back to 0.
    w.rank->RankRareMobs.clear();
    w.gen->spawnBosses = true;
    w.gen->spawnsSinceBossSpawns = 5;
    auto* mob = static_cast<FakeMob*>(w.gen->MakeComponent(RoomGenerator::SpawnKind::Mob, {}, nullptr));
    EXPECT_EQ(mob->order.definition, w.troll);
    EXPECT_EQ(w.gen->spawnsSinceBossSpawns, 0);
}
