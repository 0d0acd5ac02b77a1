#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace tc {

class Room;

// What makes the first rank a tutorial: the scripted tiles the board deals and the designed rooms
// the corridor opens with. The scene keeps one as a template (an inactive object the locator
// hands out); a tutorial run makes its own instance of it.
class TutorialPayload : public eng::Component {
public:
    // The tile letters, in the order tiles are made: the refill buffer's first fill, then the
    // start board column by column from the bottom left, then the refills.
    std::string TileString;
    // An instance's rooms, in the order the corridor takes them.
    std::vector<eng::Ref<Room>> TutorialRooms;
    // The template's: what each room of an instance is built from.
    std::vector<eng::Template> tutorialRoomTemplates;

    // Rooms wait this far below the payload until the corridor takes them.
    static constexpr float ParkingDepth = 1000;

    // A live copy at the position: the same letters, and a room built from each template, out of
    // view until the corridor takes it.
    TutorialPayload* MakeInstance(eng::World& world, eng::Vec3 position) const;
};

} // namespace tc
