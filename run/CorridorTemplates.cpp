/*
 * Builds the corridor's rooms, chest and doors from tables of looks, as templates that create
 * their objects when the world instantiates them. RoomOfLook turns a look into a room with
 * backdrop, door marker and optional spawn points; Build hands the templates to one generator and
 * one controller, and Connect later adds the hero and the director. Locator::Portrait is read when
 * a room or door template is made and again when the room parent is placed, so the layout must be
 * set first and a change of layout needs new templates. A smaller z is nearer throughout.
 */
#include "run/CorridorTemplates.h"

#include <stdexcept>

#include "board/TheGrid.h"
#include "board/GameDirectorBase.h"
#include "core/LayerHelp.h"
#include "core/Locator.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/Jukebox.h"
#include "run/JustInTimeSpawner.h"
#include "run/LockDisplay.h"
#include "run/MobTemplates.h"
#include "run/Room.h"
#include "run/RoomChest.h"
#include "run/RoomController.h"
#include "run/RoomDoor.h"
#include "run/RoomGenerator.h"

namespace tc::CorridorTemplates {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec3;

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x4e5266 gives 78, 82 and 102 over
// 255, about 0.31, 0.32 and 0.40.
constexpr Color Hex(unsigned rgb) {
    return Color(static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                 static_cast<float>(rgb & 0xff) / 255.0f, 1);
}

// One piece of furniture: a sprite at a local place of the room.
struct Prop {
    // Becomes both the sprite's and the object's name in AddSprite. Copying a look copies just
    // this pointer, so the text must outlive the templates, as a literal does.
    const char* sprite;
    Vec3 at;
    float scale = 1;
    bool flip = false;
};

struct Look {
    std::string name;
    Color wall, floor;
    const char* bricks;
    std::vector<Prop> props;
};

// Furniture stands on the floor line (y 0) or hangs on the wall; a sprite's y is its centre.
const std::vector<Look>& Looks() {
    // The order here is the order of both LookNames and RoomLooks, so an index means the same look
    // in each. Heights follow from the sprites' sizes: the Cellar's crates are centred at 3.75 and
    // 11.25, 7.5 apart, so one stands on the other.
    static const std::vector<Look> looks = {
        {"Crypt", Hex(0x4e5266), Hex(0x5d5966), "Room_Bricks_Crypt",
         {{"Room_WallTorch", {-32, 20, 0}}, {"Room_WallTorch", {36, 20, 0}}, {"Room_Cobweb", {55, 27, 0}},
          {"Room_Cobweb", {-40, 27, 0}, 0.8f, true}, {"Room_SkullPile", {12, 2.9f, 0}}, {"Room_Candles", {-45, 3.3f, 0}}}},
        {"Cellar", Hex(0x6e4630), Hex(0x5a3d2a), "Room_Bricks_Cellar",
         {{"Room_Barrel", {-38, 4.2f, 0}}, {"Room_Barrel", {-29, 4.2f, 0}, 1, true}, {"Room_Crate", {44, 3.75f, 0}},
          {"Room_Crate", {44, 11.25f, 0}, 1, true}, {"Room_WallTorch", {4, 20, 0}}, {"Room_Cobweb", {-42, 27, 0}, 0.8f, true}}},
        {"Library", Hex(0x4f3a6a), Hex(0x5a4a3a), "Room_Bricks_Library",
         {{"Room_Bookshelf", {-34, 5.83f, 0}}, {"Room_Bookshelf", {34, 5.83f, 0}}, {"Room_Window", {0, 22, 0}},
          {"Room_Candles", {-34, 14, 0}}, {"Room_SpellBook", {34, 14.5f, 0}}, {"Room_WallTorch", {54, 20, 0}}}},
        {"Cave", Hex(0x2a4d4a), Hex(0x3e3a36), "Room_Bricks_Cave",
         {{"Room_Stalactites", {-30, 27, 0}}, {"Room_Stalactites", {38, 27, 0}, 1, true}, {"Room_Crystals", {-47, 3.75f, 0}},
          {"Room_Mushrooms", {22, 2.9f, 0}}, {"Room_Crystals", {52, 3.75f, 0}, 0.8f, true}}},
        {"Forge", Hex(0x5a2c24), Hex(0x4a403c), "Room_Bricks_Forge",
         {{"Room_Anvil", {-30, 3.75f, 0}}, {"Room_Fire", {36, 4.2f, 0}}, {"Room_WallTorch", {4, 20, 0}},
          {"Room_WallTorch", {-40, 20, 0}}, {"Room_Banner", {52, 22, 0}}}},
    };
    return looks;
}

// The hall and the rank-up look are kept out of Looks(), so RoomLooks, LookNames and the lookups
// by name do not offer them.
const Look& HallLook() {
    static const Look hall{"Hall", Hex(0x6a5a44), Hex(0x6e6a74), "Room_Bricks_Hall",
                           {{"Room_Banner", {-24, 22, 0}}, {"Room_Window", {8, 22, 0}}, {"Room_Banner", {40, 22, 0}},
                            {"Room_WallTorch", {-8, 20, 0}}, {"Room_WallTorch", {24, 20, 0}}}};
    return hall;
}

const Look& RankUpLook() {
    static const Look rankUp{"RankUp", Hex(0x8a6a1e), Hex(0x8d7a4a), "Room_Bricks_Hall",
                             {{"Room_Laurels", {0, 22, 0}}, {"Room_Stairs", {44, 6.67f, 0}}, {"Room_Trophy", {-30, 4.2f, 0}},
                              {"Room_Banner", {-48, 22, 0}}, {"Room_Banner", {22, 22, 0}}, {"Room_WallTorch", {-14, 20, 0}}}};
    return rankUp;
}

eng::SpriteRenderer* AddSprite(eng::World& w, GameObject* parent, const char* name, Vec3 local, Vec3 scale = {1, 1, 1},
                               Color tint = {1, 1, 1, 1}) {
    // The object takes the sprite's name; callers that want another name set it afterwards.
    GameObject* go = w.CreateGameObject(name, parent->transform());
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalScale(scale);
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->SetSprite(name);
    sr->color = tint;
    return sr;
}

// The planes are 10 units square before scaling.
constexpr float PlaneUnits = 10;

// One room's width of backdrop, centred at x0 of the room.
void Backdrop(eng::World& w, GameObject* room, const Look& look, float x0, bool withProps, float floorDepth) {
    const float z = BackdropZ;
    const float wide = (RoomWidth + 0.4f) / PlaneUnits; // a hair of overlap hides the seam between rooms
    AddSprite(w, room, "Room_Plane", {x0, WallHeight * 0.5f, z}, {wide, WallHeight / PlaneUnits, 1}, look.wall);
    // The plane is centred on its position: in portrait a depth of 6 gives centre -3 and scale
    // 0.6, so the front face runs from the floor line down to -6.
    AddSprite(w, room, "Room_Plane", {x0, -floorDepth * 0.5f, z - 0.1f}, {wide, floorDepth / PlaneUnits, 1},
              Color(look.floor.r * 0.7f, look.floor.g * 0.7f, look.floor.b * 0.7f, 1));
    // The wall's pattern, two rows of eight.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 8; ++col) {
            // The lower row runs from -56 to 56; the upper one is shifted by half a 16-unit step
            // and runs from -48 to 64. The rows are centred at heights 8 and 24.
            const float x = -56 + 16 * static_cast<float>(col) + (row % 2 ? 8.0f : 0.0f);
            if (x > 64) continue; // the last half brick overlaps the next room's first
            AddSprite(w, room, look.bricks, {x0 + x, 8 + 16 * static_cast<float>(row), z - 0.2f}, {1.6f, 1.6f, 1});
        }
    // Flagstones along the floor's edge, a shadow where the wall meets it, a beam under the ceiling.
    for (int i = 0; i < 13; ++i)
        AddSprite(w, room, "Room_Flagstone", {x0 - 60 + 10 * static_cast<float>(i), -1.67f, z - 0.3f}, {1, 1, 1},
                  Color::Lerp(look.floor, Color(1, 1, 1, 1), 0.5f));
    // The offset 0.25 lies between the bricks' 0.2 and the flagstones' 0.3, so the shadow darkens
    // the wall but not the stones.
    AddSprite(w, room, "Room_Shade", {x0, 1.6f, z - 0.25f}, {RoomWidth / 3.33f, 0.6f, 1}, Color(0, 0, 0, 0.35f));
    AddSprite(w, room, "Room_Shade", {x0, -floorDepth + 1.5f, z - 0.25f}, {RoomWidth / 3.33f, 1, 1}, Color(0, 0, 0, 0.3f));
    AddSprite(w, room, "Room_Beam", {x0, WallHeight + 1.25f, z - 0.4f}, {wide, 1, 1});
    // Nearer than the flagstones yet behind the beam at 0.4, which covers the shadow where they
    // overlap.
    AddSprite(w, room, "Room_Shade", {x0, WallHeight - 0.3f, z - 0.35f}, {RoomWidth / 3.33f, 0.35f, 1}, Color(0, 0, 0, 0.4f));
    // Stands astride the left edge only; at the right edge the neighbouring room brings its own
    // pillar.
    AddSprite(w, room, "Room_Pillar", {x0 - RoomWidth * 0.5f, WallHeight * 0.5f - 1, z - 0.45f});
    if (!withProps) return;
    for (const Prop& p : look.props) {
        auto* sr = AddSprite(w, room, p.sprite, {x0 + p.at.x, p.at.y, z - 0.5f}, {p.scale, p.scale, 1});
        sr->flipX = p.flip;
    }
}

// For the layout Locator::Portrait names when the template is made.
eng::Template RoomOfLook(const Look& look, bool withSpawnPoints, bool farEnd = false) {
    // The look comes in by reference but is captured by copy, so the template does not depend on
    // the caller's object.
    return [look, withSpawnPoints, farEnd, floorDepth = FloorDepth(Locator::Portrait)](eng::World& w) {
        GameObject* go = w.CreateGameObject("Room_" + look.name);
        auto* room = go->AddComponent<Room>();
        room->lookName = look.name;
        Backdrop(w, go, look, 0, true, floorDepth);
        // Nothing lies before the first room: its own far end fills the view to the left.
        if (farEnd) Backdrop(w, go, look, -RoomWidth, false, floorDepth);
        // An empty marker for the place; the door itself comes from the separate Door template.
        GameObject* door = w.CreateGameObject("DoorLocation", go->transform());
        door->transform()->SetLocalPosition(DoorPoint);
        room->doorLocation = door;
        if (withSpawnPoints)
            for (const Vec3& at : SpawnPoints()) {
                // As a child of the room the spawn point moves with it, and the spawner is also
                // told its room directly.
                GameObject* sp = w.CreateGameObject("SpawnPoint", go->transform());
                sp->transform()->SetLocalPosition(at);
                sp->AddComponent<JustInTimeSpawner>()->RoomParent = room;
            }
        return go;
    };
}

} // namespace

// From left to right the centres lie at -57, -14, 32 and 71, so the gaps are 43, 46 and 39.
// Whoever moves a point must keep them wide enough for the triggers of chests and doors.
const std::vector<eng::Vec3>& SpawnPoints() {
    // Far enough from each other and from the door points (at -57 and, in the next room, +71) that
    // the hero never touches two components at once.
    static const std::vector<eng::Vec3> points = {{-14, 10, 0}, {32, 10, 0}};
    return points;
}

const std::vector<std::string>& LookNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Look& l : Looks()) n.push_back(l.name);
        return n;
    }();
    return names;
}

// Makes new templates at each call, so they take the layout set at that moment.
std::vector<eng::Template> RoomLooks() {
    std::vector<eng::Template> out;
    for (const Look& l : Looks()) out.push_back(RoomOfLook(l, true));
    return out;
}

// The match is exact, including case, and an unknown name throws at once instead of giving an
// empty template.
eng::Template RoomLook(const std::string& lookName) {
    for (const Look& l : Looks())
        if (l.name == lookName) return RoomOfLook(l, true);
    throw std::invalid_argument("No room look named " + lookName);
}

eng::Template DesignedRoom(const std::string& lookName) {
    for (const Look& l : Looks())
        if (l.name == lookName) return RoomOfLook(l, false);
    throw std::invalid_argument("No room look named " + lookName);
}

// The hero runs in through the start room: nothing waits in it.
eng::Template StartRoom() { return RoomOfLook(HallLook(), false, true); }
eng::Template RankUpRoom() { return RoomOfLook(RankUpLook(), false); }

eng::Template Chest(const Options& options) {
    // The options are copied here, so lock counts, sounds and notice templates have to be filled
    // in before the call.
    return [options](eng::World& w) {
        GameObject* go = w.CreateGameObject("RoomChest");
        auto* chest = go->AddComponent<RoomChest>();
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {12, 12};
        chest->chestSprite = AddSprite(w, go, "Room_Chest", {0, -3.33f, 0});
        chest->chestSprite->gameObject()->SetName("ChestSprite");
        chest->locks = options.chestLocks;
        chest->lockPos = {LockDisplay::RowStart(options.chestLocks), 10, -0.5f}; // the row centred over it
        chest->lockDisplayTemplate = options.lockDisplayTemplate;
        chest->corridorNotificationTemplate = options.corridorNotificationTemplate;
        chest->playUnlockSound = options.chestUnlockSound;
        return go;
    };
}

eng::Template Door(const Options& options, float depth) {
    return [options, depth, floorDepth = FloorDepth(Locator::Portrait)](eng::World& w) {
        GameObject* go = w.CreateGameObject("RoomDoor");
        auto* door = go->AddComponent<RoomDoor>();
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {10, 23};
        // The darkness of the new look, from the door frame to the end of its room, above the door too.
        // The shroud covers the next room's backdrop, the door and its frame stand before it.
        // From the floor's lower edge to the top of the beam (the shroud is 10 units square).
        const float shroudTop = WallHeight + 2.5f - DoorPoint.y, shroudBottom = -floorDepth - DoorPoint.y;
        // In portrait, with a floor depth of 6, the top is 34.5 - 11.67 = 22.83 and the bottom
        // -17.67, so the shroud is centred at 2.58 and scaled by 4.05. Its width of 139 around
        // 60.5 runs from -9, just left of the door, to 130. The 0.2 keeps it behind the frame at
        // 0.1 and the door at 0.
        door->shroudSprite = AddSprite(w, go, "RoomDoor_Shroud", {60.5f, (shroudTop + shroudBottom) / 2, 0.2f - depth},
                                       {13.9f, (shroudTop - shroudBottom) / PlaneUnits, 1});
        door->shroudSprite->gameObject()->SetName("Shroud");
        AddSprite(w, go, "RoomDoor_Frame", {-7.5f, 0.83f, 0.1f - depth});
        AddSprite(w, go, "RoomDoor_Frame", {7.5f, 0.83f, 0.1f - depth});
        // Subtracting depth makes up for the start door's deeper place: set 3 further back and
        // drawn at -3, it appears at the usual depth.
        door->doorSprite = AddSprite(w, go, "RoomDoor_Closed", {0, 0, -depth});
        door->doorSprite->gameObject()->SetName("DoorSprite");
        door->locks = options.doorLocks;
        // Half a unit nearer than the door's sprite, with the same depth correction, so the
        // padlocks stay in front of it.
        door->lockPos = {LockDisplay::RowStart(options.doorLocks), 16, -0.5f - depth};
        door->lockDisplayTemplate = options.lockDisplayTemplate;
        door->corridorNotificationTemplate = options.corridorNotificationTemplate;
        door->playUnlockSound = options.doorUnlockSound;
        return go;
    };
}

eng::Vec3 RoomParentPosition(bool portrait) {
    // The floor line sits under the hero's feet on his track (Locator.LevelFailPosition to RankUpPosition).
    return portrait ? eng::Vec3{0, 47, LayerHelp::RoomLayer} : eng::Vec3{0, 49, LayerHelp::RoomLayer};
}

Corridor Build(eng::World& world, const Options& given) {
    // The defaults go into a copy, so the caller's options stay as they were.
    Options options = given;
    // This default starts from default-made mob options, not from those AddTemplates filled; a
    // caller who wants its notices and damage numbers on the mobs must pass a factory built from
    // them.
    if (!options.mobTemplate) options.mobTemplate = MobTemplates::Factory({});
    // The jukebox is looked up at each sound, so it may be made after the corridor, and without
    // one the chest makes no sound. The lambda holds the world by reference, so the world must
    // outlive it.
    if (!options.chestUnlockSound)
        options.chestUnlockSound = [&world] {
            if (auto j = ObjectBroker::Find<Jukebox>(world)) j->PlayChestUnlock();
        };
    if (!options.doorUnlockSound)
        options.doorUnlockSound = [&world] {
            if (auto j = ObjectBroker::Find<Jukebox>(world)) j->PlayDoorUnlock();
        };
    Corridor c;
    c.roomParent = world.CreateGameObject("RoomParent");
    c.roomParent->transform()->SetPosition(RoomParentPosition(Locator::Portrait));

    GameObject* genObject = world.CreateGameObject("RoomGenerator");
    c.generator = genObject->AddComponent<RoomGenerator>();
    // Doors between rooms use depth 0; the controller's start door below gets StartDoorDepth
    // instead.
    c.generator->doorTemplate = Door(options);
    c.generator->roomTemplates = RoomLooks();
    c.generator->rankUpRoomTemplate = RankUpRoom();
    c.generator->startRoomTemplate = StartRoom();
    c.generator->chestTemplate = Chest(options);
    c.generator->mobTemplate = options.mobTemplate;
    c.generator->currentLook = 0;
    c.generator->_theGrid = options.grid;

    GameObject* ctlObject = world.CreateGameObject("RoomController");
    c.controller = ctlObject->AddComponent<RoomController>();
    c.controller->_generator = c.generator;
    c.controller->roomParent = c.roomParent;
    c.controller->doorTemplate = Door(options, StartDoorDepth);
    return c;
}

// The director goes to both objects, the hero only to the controller. No pointer is checked here,
// so the corridor must come from Build.
void Connect(const Corridor& corridor, eng::GameObject* hero, GameDirectorBase* director) {
    corridor.controller->_theCharacter = hero;
    corridor.controller->_theDirector = director;
    corridor.generator->_theDirector = director;
}

} // namespace tc::CorridorTemplates
