/*
 * Hands out the corridor's rooms and fills their spawn points with mobs or chests. GetNewRoom
 * tries the buffered rooms, the first room and the tutorial rooms in that order, and after them
 * lets the inherited look-change roll decide between the current look and a new draw.
 * JustInTimeSpawn passes the inherited spawn roll, then RollMobOrChest, then MakeComponent, which
 * asks the director's current rank for a mob. The preferences of board and backpack steer both
 * paths, while counters and biases carry over from call to call.
 */
#include "run/RoomGenerator.h"

#include "board/GameDirectorBase.h"
#include "board/TheGrid.h"
#include "core/ObjectBroker.h"
#include "data/Rank.h"
#include "data/RoomComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "run/Room.h"

namespace tc {

namespace {
template <class T>
T PickUniform(const std::vector<T>& list) {
    // The list must not be empty: the upper bound of Range is exclusive, so the index runs from 0
    // to size minus 1.
    return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}
} // namespace

// Run this before rooms are requested: the director is looked up again when needed, but a missing
// grid just counts as zero in both preferences.
void RoomGenerator::InitialiseToRank(Rank*) {
    _theDirector = ObjectBroker::Find<GameDirectorBase>(world());
    _theGrid = ObjectBroker::Find<TheGrid>(world());
}

Room* RoomGenerator::MakeRoom(const eng::Template& templ, eng::Vec3 position) {
    eng::GameObject* go = world().Instantiate(templ, position);
    Room* room = go ? go->GetComponent<Room>() : nullptr;
    if (!room) throw std::runtime_error("A room template made no Room");
    return room;
}

Room* RoomGenerator::DoFirstRoom() {
    generatedFirstRoom = true;
    return MakeRoom(startRoomTemplate, {});
}

int RoomGenerator::FightablePreference() const {
    int p = backpackFightablePreference ? backpackFightablePreference() : 0;
    if (auto* grid = _theGrid.get()) p += grid->GetFightablePreference();
    return p;
}

int RoomGenerator::UnlockablePreference() const {
    int p = backpackUnlockablePreference ? backpackUnlockablePreference() : 0;
    if (auto* grid = _theGrid.get()) p += grid->GetUnlockablePreference();
    return p;
}

Room* RoomGenerator::GetNewRoom() {
    if (bufferedRequests.Count() > 0) {
        eng::Log::Debug("Returning Buffered Room");
        // A buffered room may have been destroyed while it waited; its reference then yields null
        // and the search goes on below.
        if (Room* room = bufferedRequests.Dequeue().get()) return room;
    }
    if (!generatedFirstRoom) return DoFirstRoom();
    while (!tutorialRooms.empty()) {
        eng::Ref<Room> next = tutorialRooms.front();
        tutorialRooms.erase(tutorialRooms.begin());
        if (Room* room = next.get()) return room;
    }
    if (roomTemplates.empty()) throw std::runtime_error("The corridor has no room templates");
    if (currentLook < 0 || currentLook >= static_cast<int>(roomTemplates.size())) currentLook = 0;
    // Below a combined preference of 8 the look stays. Two unlocking items in the backpack give 6,
    // so the board must add at least 2 before a change is possible.
    if (!ShouldGenerateNewRoom(static_cast<float>(UnlockablePreference()), 8))
        return MakeRoom(roomTemplates[static_cast<size_t>(currentLook)], {});

    // The draw covers the whole list, so the same look can come up again; the door is still
    // placed, as a child of the new room.
    currentLook = eng::Random::Range(0, static_cast<int>(roomTemplates.size()));
    Room* room = MakeRoom(roomTemplates[static_cast<size_t>(currentLook)], {});
    // A locked door between the old look and the new one.
    if (doorTemplate) world().Instantiate(doorTemplate, room->DoorPosition(), room->transform());
    return room;
}

void RoomGenerator::GenerateRankUpRoom() {
    Room* room = MakeRoom(rankUpRoomTemplate, {300, 0, 0});
    // Restarting the count keeps the look for at least minBeforeRoomChange further rolls.
    roomsSinceLastChange = 0;
    bufferedRequests.Enqueue(eng::Ref<Room>(room));
}

void RoomGenerator::JustInTimeSpawn(eng::Vec3 position, Room* room) {
    if (!DoStatefulSpawnRoll()) return;
    MakeComponent(RollMobOrChest(), position, room);
}

RoomGenerator::SpawnKind RoomGenerator::RollMobOrChest() {
    // Repeated mobs wear down their own lead. With preferences 5 and 3 and no biases, two mobs
    // follow each other, then 3 meets 3 and the tie draw decides.
    const int fight = FightablePreference() - mobBias;
    const int unlock = UnlockablePreference() - unlockableBias;
    if (fight > unlock) {
        ++mobBias;
        unlockableBias = 0;
        return SpawnKind::Mob;
    }
    if (fight < unlock) {
        // Chests wear down faster than mobs: at fight 0 and unlock 5, the scores for unlocking run
        // 5, 2, -1, so the third pick is a mob.
        unlockableBias += 3;
        mobBias = 0;
        return SpawnKind::Chest;
    }
    // A tie gives a mob three times in four and leaves both biases as they were.
    static const SpawnKind tie[] = {SpawnKind::Mob, SpawnKind::Mob, SpawnKind::Mob, SpawnKind::Chest};
    return tie[eng::Random::Range(0, 4)];
}

InactiveRoomMob* RoomGenerator::RollMobDefinition(const Rank& rank) {
    ++totalMobsRolled;
    if (spawnBosses) {
        // The roll adds 0, 1 or 2, so a rare mob cannot come with a count of 0 or 1. The chance is
        // one in three at 2, two in three at 3, and certain at 4.
        if (eng::Random::Range(0, 3) + spawnsSinceBossSpawns > 3) {
            spawnsSinceBossSpawns = 0;
            if (!rank.RankRareMobs.empty()) {
                ++totalMobsRolled;
                return PickUniform(rank.RankRareMobs);
            }
        } else {
            ++spawnsSinceBossSpawns;
        }
    }
    if (rank.RankMobs.empty()) throw std::runtime_error("Rank " + rank.RankName + " has no mobs");
    InactiveRoomMob* mob = nullptr;
    // A completed call raises the count by 2, so it reads 1, 3 and 5 here on the first three calls
    // without a rare mob. The first two therefore leave out the strongest mob.
    if (totalMobsRolled >= 4) {
        mob = PickUniform(rank.RankMobs);
    } else {
        // A rank of one kind of mob has nothing but its strongest: then the whole list serves.
        std::vector<InactiveRoomMob*> gentle = rank.GetRankMobsSansStrongest();
        mob = PickUniform(gentle.empty() ? rank.RankMobs : gentle);
    }
    ++totalMobsRolled;
    return mob;
}

RoomComponent* RoomGenerator::MakeComponent(SpawnKind kind, eng::Vec3 position, Room* room) {
    eng::Transform* parent = room ? room->transform() : nullptr;
    if (kind == SpawnKind::Chest) {
        eng::GameObject* go = world().Instantiate(chestTemplate, position, parent);
        return go ? go->GetComponent<RoomComponent>() : nullptr;
    }
    if (!mobTemplate) throw std::runtime_error("The corridor has no mob template");
    if (!alive(_theDirector)) _theDirector = ObjectBroker::Find<GameDirectorBase>(world());
    Rank* rank = _theDirector ? _theDirector->CurrentLevelRank() : nullptr;
    if (!rank) throw std::runtime_error("No rank to take a mob from");
    MobOrder order;
    order.definition = RollMobDefinition(*rank);
    return mobTemplate(world(), position, parent, order);
}

} // namespace tc
