#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "run/CorridorTemplates.h"

namespace tc {

class TutorialPayload;

// The tutorial's scene data: its scripted tiles, its designed rooms with their messages, fixed
// mobs, chest and the point where the leeway ends, and the message box.
namespace TutorialTemplates {

struct Message {
    const char* name;  // the popup's object name; "PopupMessage3" is the one about the backpack
    const char* title; // terms
    const char* body;
    const char* icon;  // a sprite name
};
// In the order the hero meets them.
const std::vector<Message>& Messages();

// The start board as it shows, top row first, one letter a tile (P sword, M ring, K key, I bag,
// B boots, S stone, W wood).
const std::vector<std::string>& StartBoard();
// The letters in the order tiles are made: the refill buffer's first fill (bufferSize letters),
// the start board column by column from the bottom left, then the refills.
std::string TileString(int bufferSize);

// What a room of the tutorial holds, at local x from its middle.
struct RoomPlan {
    int message = -1;       // index into Messages(), or none
    float messageAt = 0;
    std::string mob;        // a fixed mob's name, or none
    bool neuterMob = false;
    std::string itemCarrying;
    bool chest = false;
    float componentAt = 32; // the mob's or the chest's place
    bool endsLeeway = false;
    float leewayAt = 40;
};
const std::vector<RoomPlan>& Rooms();
// The look every tutorial room has: the corridor's first look, so the rooms after them follow on.
inline constexpr const char* Look = "Crypt";

// Where the message box shows and waits, by layout.
eng::Vec3 MessagePosition(bool portrait);
eng::Vec3 MessageStart(bool portrait);
eng::Vec2 MessageSize(bool portrait);

eng::Template MessagePopup(const Message& message, bool portrait);

// The scene's payload template: an inactive object the locator hands out, for the layout
// Locator::Portrait names. `corridor` gives the mobs' factory and the chest's options.
TutorialPayload* BuildPayload(eng::World& world, const CorridorTemplates::Options& corridor, int bufferSize);

} // namespace TutorialTemplates
} // namespace tc
