/*
 * Sets up a run scene for corridor tests, with fakes that record what the corridor gives them. The
 * CorridorWorld constructor fills the game data first, then creates the bus and the director, and
 * finally makes the rules filter with the same rank as the director. Tests pass the templates
 * offered here to the code under test, move time on with Frames or Seconds, and read the recorded
 * values afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/GameDirectorBase.h"
#include "core/Locator.h"
#include "data/EventPublisher.h"
#include "data/Rank.h"
#include "data/RoomComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "run/RoomControllerBase.h"
#include "run/RoomNotices.h"
#include "tests/profile/ProfileWorld.h"

namespace tc::testing::corridor {

// The run director as the corridor sees it: only its current rank.
struct FakeDirector : GameDirectorBase {
    // Not owned. It stays null until CorridorWorld points it at the rank held in the game data.
    Rank* rank = nullptr;
    // Time boosts and matches are dropped, so nothing sent to the director has an effect in these
    // tests.
    void BoostTime(int, bool) override {}
    void HandleMatches(MatchSet, MatchSource) override {}
    Rank* CurrentLevelRank() const override { return rank; }
};

// Stands in for the mobs' own component: remembers the order the corridor gave it.
struct FakeMob : RoomComponent {
    MobOrder order;
    RoomComponentKind Kind() const override { return RoomComponentKind::Mob; }
    // Read from the stored order, so it has the right value only after FakeMobTemplate has
    // assigned that order.
    InactiveRoomMob* MobDefinition() const override { return order.definition; }
};

struct RecordingLocks : LockDisplayBase {
    // Starts at a value that is no lock count, so a display that was never initialised can be told
    // apart from one with zero locks.
    int amount = -1;
    eng::Vec3 startPos{};
    std::vector<int> updates;
    void Initialise(int a, eng::Vec3 s) override {
        amount = a;
        startPos = s;
    }
    // Keeps one entry per call, which lets a test check how often the display was updated as well
    // as the totals.
    void UpdateLockDisplay(int totalUnlocked) override { updates.push_back(totalUnlocked); }
};

struct RecordingNotice : CorridorNotificationBase {
    // Static, so a test can read it without finding the notice objects. All worlds share it, and
    // constructing another CorridorWorld empties it.
    static inline std::vector<std::vector<int>> shown; // gold, wood, stone, exp, score
    void Go(std::string, int g, int w, int s, int e, int sc) override { shown.push_back({g, w, s, e, sc}); }
};

// A run scene's services for the corridor: game data with a rank of three mobs (the strongest
// last) and a rare one, chest loot and an item, the rules filter, the bus and a director.
struct CorridorWorld : ProfileWorld {
    EventPublisher* bus = nullptr;
    FakeDirector* director = nullptr;
    BattlefieldFilter* filter = nullptr;
    Rank* rank = nullptr;
    // These pointers, like the rank, purse and bomb, refer to objects held by the game data lists
    // and must not be deleted here.
    InactiveRoomMob *imp = nullptr, *orc = nullptr, *troll = nullptr, *dragon = nullptr;
    RoomChestLoot* purse = nullptr;
    InactiveInventoryItem* bomb = nullptr;
    // Grows in step with the two vectors below, so one index means the same mob in all three. The
    // references can go dead with their rooms, while the definitions and positions stay readable.
    std::vector<eng::Ref<FakeMob>> mobs;        // every mob made; old ones go with their rooms
    std::vector<InactiveRoomMob*> mobDefinitions; // what each was given
    std::vector<eng::Vec3> mobSpawnPositions;     // where each was made

    explicit CorridorWorld(int itemWeight = 10, int goldWeight = 10) {
        // A fixed seed gives each test the same random sequence, whatever ran before it.
        eng::Random::Seed(1234);
        RecordingNotice::shown.clear();
        auto& d = data();
        // Adds a definition to the game data and returns a plain pointer to it. The list holds
        // pointers, so earlier results stay valid as it grows. The dead sprite's name is derived,
        // for example "ImpDead" for "Imp".
        auto mob = [&](const char* name, int level) {
            d.AllRoomMobs.push_back(InactiveRoomMob::Create({.MobName = name,
                                                             .Level = level,
                                                             .SpriteName = name,
                                                             .DeadSprite = std::string(name) + "Dead",
                                                             .HitPoints = 20,
                                                             .TimeBetweenAttacks = 3,
                                                             .MinDamage = 1,
                                                             .MaxDamage = 2,
                                                             .ExpReward = 5}));
            return d.AllRoomMobs.back().get();
        };
        imp = mob("Imp", 1);
        orc = mob("Orc", 2);
        troll = mob("Troll", 3);
        dragon = mob("Dragon", 9);
        d.AllChestLoot.push_back(RoomChestLoot::Create(1, "Purse", 10, 4, 0, 100, ""));
        purse = d.AllChestLoot.back().get();
        d.AllInventoryItems.push_back(InactiveInventoryItem::Create(1, "Bomb", "BombIcon", {}));
        bomb = d.AllInventoryItems.back().get();
        // Both tables are moved into the rank below, so they have to be filled before it is
        // created.
        LootTable<InactiveInventoryItem> items;
        items.Set(bomb, itemWeight);
        LootTable<RoomChestLoot> gold;
        gold.Set(purse, goldWeight);
        d.AllRanks.push_back(Rank::Create(4, "Cellars", 1, 1, 0, 0, 0, {imp, orc, troll}, {dragon}, "Emblem",
                                          std::move(items), std::move(gold)));
        rank = d.AllRanks.back().get();

        world.BeginBuild();
        bus = world.CreateGameObject("EventPublisher")->AddComponent<EventPublisher>();
        director = world.CreateGameObject("GameDirector")->AddComponent<FakeDirector>();
        director->rank = rank;
        world.EndBuild();
        filter = MakeFilter();
        // Filter and director share one rank, so the rules are worked out for the rank the
        // director reports.
        filter->battlefieldRank = rank;
    }

    // The mobs' factory as the scene would give it, making FakeMobs.
    MobTemplate FakeMobTemplate() {
        // The factory captures this fixture, so it must not be called after the fixture is gone.
        return [this](eng::World& w, eng::Vec3 at, eng::Transform* parent, const MobOrder& order) -> RoomComponent* {
            eng::GameObject* go = w.Instantiate(
                [](eng::World& ww) {
                    auto* g = ww.CreateGameObject("FakeMob");
                    g->AddComponent<FakeMob>();
                    return g;
                },
                at, parent);
            auto* m = go->GetComponent<FakeMob>();
            // Assigned once Instantiate has returned, so the order is not yet there while the mob
            // is being created.
            m->order = order;
            mobs.push_back(m);
            mobDefinitions.push_back(order.definition);
            // Stores the position that was asked for, which stays the same if the mob moves later.
            mobSpawnPositions.push_back(at);
            return m;
        };
    }
    static eng::Template RecordingLocksTemplate() {
        return [](eng::World& w) {
            auto* g = w.CreateGameObject("Locks");
            g->AddComponent<RecordingLocks>();
            return g;
        };
    }
    static eng::Template RecordingNoticeTemplate() {
        return [](eng::World& w) {
            auto* g = w.CreateGameObject("Notice");
            g->AddComponent<RecordingNotice>();
            return g;
        };
    }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    // Adding a half rounds to the nearest whole frame: 0.12 s at 60 frames a second is 7.2 and
    // becomes 7. Plain truncation could lose a frame when the division lands just below a whole
    // number.
    void Seconds(float s, float dt = 1.0f / 60.0f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
};

} // namespace tc::testing::corridor
