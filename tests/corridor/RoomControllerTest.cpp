/*
 * Runs the corridor without drawing it and checks how rooms are laid out, scrolled, swapped and
 * filled, and how the run's end scroll behaves. A fixture builds the real templates, puts its own
 * backpack numbers and counters into the generator, and then initialises the controller, which
 * makes the first three rooms. The tests move time forward and read the controller's room
 * references: walking shifts the rooms' common parent to the left, and each shift passes the
 * active, next and next-plus-one roles along and makes one new room. Spawn results are read from
 * the generator's running counters and from the fixture's lists of mobs.
 */
#include <cmath>

#include "core/LayerHelp.h"
#include "engine/physics/Collider.h"
#include "run/CorridorTemplates.h"
#include "run/JustInTimeSpawner.h"
#include "run/Room.h"
#include "run/RoomChest.h"
#include "run/RoomController.h"
#include "run/RoomDoor.h"
#include "run/RoomGenerator.h"
#include "tests/corridor/CorridorFixture.h"

using namespace tc;
using tc::testing::corridor::CorridorWorld;
using tc::testing::corridor::FakeMob;

namespace {

// The run scene's corridor, built from the real templates, for either layout.
struct RunCorridor : CorridorWorld {
    CorridorTemplates::Corridor corridor;
    // Stand for what the board holds. The generator reads them through the callbacks set below, so
    // a test can change them at any time after construction.
    int backpackFight = 0, backpackUnlock = 0;
    int chestsMade = 0, doorsMade = 0;

    explicit RunCorridor(bool portrait) {
        // Shared by all tests and not put back afterwards, so it is set here for each corridor,
        // before the build.
        Locator::Portrait = portrait;
        world.BeginBuild();
        corridor = CorridorTemplates::Build(world, {.mobTemplate = FakeMobTemplate()});
        world.EndBuild();
        // These callbacks hold this, so a RunCorridor must stay where it was made and not be
        // copied.
        corridor.generator->backpackFightablePreference = [this] { return backpackFight; };
        corridor.generator->backpackUnlockablePreference = [this] { return backpackUnlock; };
        // Count what the generator makes: old rooms go with their contents.
        auto chest = corridor.generator->chestTemplate;
        // Calls the copy taken before the member was replaced; calling the member itself would
        // come back here without end.
        corridor.generator->chestTemplate = [this, chest](eng::World& ww) { ++chestsMade; return chest(ww); };
        auto door = corridor.generator->doorTemplate;
        corridor.generator->doorTemplate = [this, door](eng::World& ww) { ++doorsMade; return door(ww); };
        // Comes last so that the first rooms are already made with the callbacks and counters in
        // place. Both backpack numbers are still 0 then.
        corridor.controller->Initialise(rank);
    }
    RoomController* ctl() { return corridor.controller; }
    RoomGenerator* gen() { return corridor.generator; }
    float X(const eng::Ref<Room>& r) { return r->transform()->position().x; }
};

} // namespace

TEST(RoomController, BuildsThreeRoomsAndOpensTheStartDoorByItself) {
    for (bool portrait : {true, false}) {
        RunCorridor w(portrait);
        RoomController* c = w.ctl();
        ASSERT_TRUE(c->_activeRoom && c->_nextRoom && c->_nextPlusOneRoom);
        EXPECT_EQ(c->_activeRoom->lookName, "Hall");
        const eng::Vec3 parent = CorridorTemplates::RoomParentPosition(portrait);
        EXPECT_EQ(c->_activeRoom->transform()->position(), parent);
        EXPECT_FLOAT_EQ(w.X(c->_nextRoom) - w.X(c->_activeRoom), 128.33331f);
        EXPECT_FLOAT_EQ(w.X(c->_nextPlusOneRoom) - w.X(c->_activeRoom), 256.66663f);
        EXPECT_EQ(c->_nextRoom->transform()->position().z, LayerHelp::RoomLayer);
        // All rooms hang from roomParent, so moving that one object scrolls the corridor and
        // leaves the spacing alone.
        EXPECT_EQ(c->_nextRoom->transform()->parent(), c->roomParent->transform());

        RoomDoor* door = c->startDoor.get();
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->transform()->parent(), c->_activeRoom->transform());
        const eng::Vec3 expected = c->_activeRoom->DoorPosition() + eng::Vec3{8, 0, 3};
        EXPECT_EQ(door->transform()->position(), expected);
        EXPECT_FALSE(door->gameObject()->GetComponent<eng::Collider>()->enabled()) << "the hero runs through it";
        EXPECT_FALSE(door->shroudSprite->enabled());
        int finished = 0;
        door->ComponentFinished.Add([&](eng::Object*) { ++finished; });
        // Brackets the opening: still shut at 1.45 s, open at 1.55 s, with no key given and no
        // walking.
        w.Seconds(1.45f);
        EXPECT_FALSE(door->Handled);
        w.Seconds(0.1f);
        EXPECT_TRUE(door->Handled);
        EXPECT_EQ(door->doorSprite->spriteName(), "RoomDoor_Open");
        EXPECT_EQ(finished, 1);
        // Only the walk moves the corridor.
        w.Seconds(1);
        EXPECT_EQ(c->roomParent->transform()->position(), parent);
    }
}

TEST(RoomController, ShiftsBelowMinus128KeepingTheSpacingAndDisposingOfOldRooms) {
    RunCorridor w(true);
    RoomController* c = w.ctl();
    c->MoveUp();
    w.Seconds(1);
    EXPECT_NEAR(c->roomParent->transform()->position().x, -75, 0.01f) << "75 units a second";
    Room* first = c->_activeRoom.get();
    Room* second = c->_nextRoom.get();
    Room* third = c->_nextPlusOneRoom.get();
    // Walk until the first room's x passes -128.
    int frames = 0;
    // After the first second about 53 units are left to the line, which take some 0.7 s at 75 a
    // second. The limit of 600 frames keeps the test from hanging if no shift comes.
    while (c->_activeRoom.get() == first && frames < 600) {
        w.Frames(1);
        ++frames;
    }
    EXPECT_LT(first->transform()->position().x, -128);
    // 75 units a second is 1.25 units in a step of 1/60 s, so 1.3 leaves room for one step past
    // the line.
    EXPECT_GT(first->transform()->position().x, -128 - 1.3f) << "the shift comes in the frame the line is crossed";
    // The room left behind is kept for one more shift, so first can still be read here.
    EXPECT_EQ(c->_pendingDestroyRoom.get(), first);
    EXPECT_EQ(c->_activeRoom.get(), second);
    EXPECT_EQ(c->_nextRoom.get(), third);
    ASSERT_TRUE(c->_nextPlusOneRoom);
    EXPECT_FLOAT_EQ(w.X(c->_nextRoom) - w.X(c->_activeRoom), 128.33331f);
    EXPECT_FLOAT_EQ(w.X(c->_nextPlusOneRoom) - w.X(c->_activeRoom), 256.66663f);
    EXPECT_EQ(c->_nextPlusOneRoom->transform()->position().z, LayerHelp::RoomLayer);
    // Taken while both exist, because the raw pointers can't tell later whether their objects are
    // gone.
    eng::Ref<Room> firstRef(first);
    eng::Ref<RoomDoor> startDoor = c->startDoor;
    // Stopped, nothing moves; walking again, the next shift disposes of the first room and its door.
    c->StopMoving();
    const float x = c->roomParent->transform()->position().x;
    w.Seconds(1);
    EXPECT_EQ(c->roomParent->transform()->position().x, x);
    c->MoveUp();
    while (c->_activeRoom.get() == second) w.Frames(1);
    EXPECT_FALSE(alive(firstRef));
    // The start door is a child of the first room and goes with it.
    EXPECT_FALSE(alive(startDoor));
    EXPECT_EQ(c->_pendingDestroyRoom.get(), second);
}

TEST(RoomController, SpawnPointsFireAtSpawnAtXByBalanceAndStage) {
    struct Tally {
        int points = 0, mobs = 0, chests = 0, rare = 0;
    };
    // Walks the corridor for a while and counts what the spawn points made.
    auto walk = [](RunCorridor& w, float seconds) {
        Tally t;
        const size_t mobsBefore = w.mobs.size();
        const int chestsBefore = w.chestsMade;
        // The generator's counters run on from the corridor's start. Taking differences lets the
        // same corridor be walked twice, as the fight corridor is.
        const int spawned = w.gen()->timesSpawned, skipped = w.gen()->timesNotSpawned;
        w.ctl()->MoveUp();
        w.Seconds(seconds, 1.0f / 30.0f);
        t.points = w.gen()->timesSpawned - spawned + w.gen()->timesNotSpawned - skipped;
        t.mobs = static_cast<int>(w.mobs.size() - mobsBefore);
        // mobDefinitions runs parallel to mobs, so one index serves both.
        for (size_t i = mobsBefore; i < w.mobs.size(); ++i)
            if (w.mobDefinitions[i] == w.dragon) ++t.rare;
        t.chests = w.chestsMade - chestsBefore;
        return t;
    };
    for (bool portrait : {true, false}) {
        // Swords on the board: mobs, with the bias letting a chest through now and then.
        RunCorridor fight(portrait);
        fight.backpackFight = 9;
        Tally a = walk(fight, 30);
        // 30 s at 75 units a second is 2250 units, about 17 rooms' length, so more than 30 points
        // means about two to a room.
        EXPECT_GT(a.points, 30);
        // timesSpawned is taken whole here, from the corridor's start, and stands one above the
        // mobs and chests this walk made.
        EXPECT_EQ(a.mobs + a.chests, fight.gen()->timesSpawned - 1);
        EXPECT_GT(a.mobs, 2 * a.chests);
        EXPECT_EQ(a.rare, 0);
        // Every component stands where its spawn point was when it crossed SpawnAtX, in its room.
        for (auto& ref : fight.mobs) {
            FakeMob* m = ref.get();
            // Mobs go with their disposed rooms, so many of these references are empty by now. The
            // positions checked next were recorded and remain.
            if (!m) continue;
            EXPECT_NE(m->transform()->parent()->gameObject()->GetComponent<Room>(), nullptr);
            EXPECT_FLOAT_EQ(m->transform()->localPosition().y, CorridorTemplates::SpawnPoints()[0].y);
        }
        for (eng::Vec3 at : fight.mobSpawnPositions) {
            EXPECT_LT(at.x, Locator::SpawnAtX());
            // The walk uses steps of 1/30 s, which are 2.5 units each, so a point can be at most
            // about that far past the line when it fires.
            EXPECT_GT(at.x, Locator::SpawnAtX() - 2.6f) << "made in the frame it came into view";
        }
        // The second stage: more spawns, and rare mobs.
        fight.ctl()->DoSecondStage();
        EXPECT_EQ(fight.gen()->desiredSpawnToNoSpawnRatio, 0.65f);
        EXPECT_TRUE(fight.gen()->spawnBosses);
        Tally b = walk(fight, 60);
        EXPECT_GT(b.rare, 0);
        EXPECT_LT(b.rare, b.mobs);

        // More keys than swords: three chests to a mob (the chest bias lets one mob through), and
        // doors to new looks.
        RunCorridor unlock(portrait);
        unlock.backpackFight = 4;
        unlock.backpackUnlock = 12;
        Tally k = walk(unlock, 30);
        EXPECT_GT(k.chests, 2 * k.mobs);
        EXPECT_GT(k.mobs, 0);
        EXPECT_GE(unlock.doorsMade, 2) << "doors to new looks";
        // The start door isn't among those counted: this corridor has one too, and its count is
        // nought.
        EXPECT_EQ(fight.doorsMade, 0) << "too few keys for a look change";
    }
}

TEST(RoomController, RankUpRoomComesNextAndTheEndScrollStopsForGood) {
    RunCorridor w(false);
    RoomController* c = w.ctl();
    // The three rooms already exist, so the request waits for the next one made, at the first
    // shift.
    c->GenerateRankUpRoom(w.rank);
    c->MoveUp();
    Room* third = c->_nextPlusOneRoom.get();
    while (c->_nextPlusOneRoom.get() == third) w.Frames(1);
    EXPECT_EQ(c->_nextPlusOneRoom->lookName, "RankUp");
    EXPECT_FLOAT_EQ(w.X(c->_nextPlusOneRoom) - w.X(c->_activeRoom), 256.66663f);

    // The end of the run: the hero rides along with the rooms, faster, then everything stops.
    eng::GameObject* hero = w.world.CreateGameObject("StandardCharacter");
    hero->transform()->SetPosition({20, 59.25f, -5.1f});
    c->_theCharacter = hero;
    c->StopMoving();
    const float dt = 1.0f / 60.0f;
    c->DoLevelEnd();
    EXPECT_EQ(hero->transform()->parent(), c->roomParent->transform());
    // Changing the parent must keep the hero's world position, or he would jump as the end scroll
    // starts.
    EXPECT_EQ(hero->transform()->position(), eng::Vec3(20, 59.25f, -5.1f));
    const float x0 = c->roomParent->transform()->position().x;
    // One frame is run by itself because the speed-up happens in it; the ten after it measure the
    // steady speed.
    w.Frames(1, dt);
    const float x1 = c->roomParent->transform()->position().x;
    w.Frames(10, dt);
    const float x2 = c->roomParent->transform()->position().x;
    // The speed-up happened once: 75 + 75 x (1 + 50 dt) a second from then on.
    EXPECT_NEAR((x1 - x2) / (10 * dt), 75 + 75 * (1 + 50 * dt), 0.05f);
    EXPECT_LT(x1, x0);
    c->StopLevelEndScroll();
    // Normally this would set the corridor moving at 75 units a second. After the end scroll has
    // been stopped it must have no effect.
    c->MoveUp();
    w.Seconds(1);
    EXPECT_EQ(c->roomParent->transform()->position().x, x2);
}
