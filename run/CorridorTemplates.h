#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "run/RoomControllerBase.h"

namespace tc {

class GameDirectorBase;
class RoomController;
class RoomGenerator;
class TheGrid;

// The corridor's scene data: the room looks, the start and rank-up rooms, the chest and the door,
// and the whole corridor of the run scene for either layout.
namespace CorridorTemplates {

// What the rest of the run scene hands the corridor's templates.
struct Options {
    MobTemplate mobTemplate{};                    // the mobs' factory; Build's default: the real mobs
    eng::Template lockDisplayTemplate{};          // a LockDisplayBase object; none: no padlock row
    eng::Template corridorNotificationTemplate{}; // a CorridorNotificationBase object; none: no notice
    std::function<void()> chestUnlockSound{};     // Build's default: the jukebox's
    std::function<void()> doorUnlockSound{};      // Build's default: the jukebox's
    int chestLocks = 2;
    int doorLocks = 3;
    TheGrid* grid = nullptr; // the board whose tiles the backpack weighs (Build only)
};

// Local geometry of every room, from the room's origin on the floor line at its middle.
inline constexpr float RoomWidth = RoomControllerBase::RoomSpacing;
inline constexpr float WallHeight = 32; // all of it shows in both layouts
// The floor's front face below the floor line. Thinner in portrait, where the board stands right
// under it and a 2:3 view has no room to spare.
inline constexpr float FloorDepth(bool portrait) { return portrait ? 6.0f : 12.0f; }
inline constexpr eng::Vec3 DoorPoint{-57, 11.67f, 0};
const std::vector<eng::Vec3>& SpawnPoints(); // where mobs and chests may appear
// Depths. Rooms stand at LayerHelp::RoomLayer (-2), nearer than the board's tiles (-1), so that
// tiles dropping in from above the board pass behind the corridor; the hero's track (-5.1) is
// nearer still. Within a room the backdrop stands behind everything the hero meets, yet in front
// of the tiles: local 0.8 down to 0.3.
inline constexpr float BackdropZ = 0.8f;
// The controller sets its start door this much deeper than its room.
inline constexpr float StartDoorDepth = 3;

// The looks the corridor changes between behind a locked door.
const std::vector<std::string>& LookNames();
std::vector<eng::Template> RoomLooks();
eng::Template RoomLook(const std::string& lookName);
// The first room of a run: the entry hall the hero runs into.
eng::Template StartRoom();
// The room that shows the next rank has been reached.
eng::Template RankUpRoom();
// A room of a look with nothing in it and no spawn points, for rooms whose contents are designed.
eng::Template DesignedRoom(const std::string& lookName);
eng::Template Chest(const Options& options);
// `depth` moves the door's pictures nearer (the start door's, which stands StartDoorDepth deep).
eng::Template Door(const Options& options, float depth = 0);

// The room parent's place: the corridor's floor line, a strip above the board.
eng::Vec3 RoomParentPosition(bool portrait);

struct Corridor {
    eng::GameObject* roomParent = nullptr; // named "RoomParent"
    RoomController* controller = nullptr;
    RoomGenerator* generator = nullptr;
};
// The corridor part of the run scene for the layout Locator::Portrait names. The run director
// builds the rooms later through RoomController::Initialise(startRank). The mobs and the unlock
// sounds left empty in `options` are the game's own.
Corridor Build(eng::World& world, const Options& options = {});
// The corridor's links to what a scene builds after it: the hero it carries and the director.
void Connect(const Corridor& corridor, eng::GameObject* hero, GameDirectorBase* director);

} // namespace CorridorTemplates
} // namespace tc
