/*
 * Builds a live payload from the template's data: copies the tile letters, then makes the rooms as
 * children of a new object and lists those that carry a Room.
 */
#include "run/TutorialPayload.h"

#include "engine/core/GameObject.h"
#include "run/Room.h"

namespace tc {

TutorialPayload* TutorialPayload::MakeInstance(eng::World& world, eng::Vec3 position) const {
    eng::GameObject* go = world.CreateGameObject("TutorialPayload");
    go->transform()->SetPosition(position);
    auto* payload = go->AddComponent<TutorialPayload>();
    payload->TileString = TileString;
    float below = ParkingDepth;
    for (const eng::Template& room : tutorialRoomTemplates) {
        eng::GameObject* r = world.Instantiate(room, position - eng::Vec3{0, below, 0}, go->transform());
        // Rooms park 200 apart: the first three wait 1000, 1200 and 1400 below.
        below += 200;
        if (auto* component = r ? r->GetComponent<Room>() : nullptr) payload->TutorialRooms.emplace_back(component);
    }
    return payload;
}

} // namespace tc
