#pragma once
#include <functional>
#include <vector>

#include "core/Containers.h"
#include "run/RoomControllerBase.h"
#include "run/RoomGeneratorBase.h"

namespace tc {

class GameDirectorBase;
class Rank;
class RoomComponent;
class TheGrid;

// The run's rooms and what appears in them: the start room, the tutorial's designed rooms, rooms
// of the current look until the board offers enough keys for a locked door to a new look, and at
// each spawn point a mob or a chest, chosen by what the board and the backpack favour.
class RoomGenerator : public RoomGeneratorBase {
public:
    enum class SpawnKind { Mob, Chest };

    // Set in the scene.
    eng::Template doorTemplate;
    std::vector<eng::Template> roomTemplates; // the looks
    eng::Template rankUpRoomTemplate;
    eng::Template startRoomTemplate;
    eng::Template chestTemplate;
    MobTemplate mobTemplate;
    int currentLook = 0; // index into roomTemplates
    // What the backpack offers: 3 for each held fighting or unlocking item. Wired by the scene to
    // the backpack; none in a scene without one.
    std::function<int()> backpackFightablePreference;
    std::function<int()> backpackUnlockablePreference;

    bool generatedFirstRoom = false;
    std::vector<eng::Ref<Room>> tutorialRooms; // set by the run director; empty outside the tutorial
    eng::Ref<TheGrid> _theGrid;
    eng::Ref<GameDirectorBase> _theDirector;
    int totalMobsRolled = 0;
    int spawnsSinceBossSpawns = 0;
    int mobBias = 0;
    int unlockableBias = 0;
    ylQueue<eng::Ref<Room>> bufferedRequests; // rooms ahead of all others: the rank-up room
    bool spawnBosses = false;                  // rare mobs may appear

    // The rank is not used: mobs and loot follow the director's current rank.
    void InitialiseToRank(Rank* rank);
    Room* GetNewRoom();
    Room* DoFirstRoom();
    void GenerateRankUpRoom();
    void JustInTimeSpawn(eng::Vec3 position, Room* room) override;

    // The board's and the backpack's pull toward fighting and toward unlocking.
    int FightablePreference() const;
    int UnlockablePreference() const;
    // Mob or chest, with the biases that keep one kind from running on too long.
    SpawnKind RollMobOrChest();
    // A component of that kind at the position, parented to the room.
    RoomComponent* MakeComponent(SpawnKind kind, eng::Vec3 position, Room* room);
    // The definition the next mob gets from the rank; counts it.
    InactiveRoomMob* RollMobDefinition(const Rank& rank);

private:
    Room* MakeRoom(const eng::Template& templ, eng::Vec3 position);
};

} // namespace tc
