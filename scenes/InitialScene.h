#pragma once

namespace eng {
class World;
}

namespace tc {

// "InitialScene": the camera and its loader, the scene locator, the store's helper, the start-up
// object and the loader that leaves for the town.
void BuildInitialScene(eng::World& world);

} // namespace tc
