#pragma once

namespace eng {
class World;
}

namespace tc {

// Registers every scene of the game by name; the game and tilecrawl-sim both start from here.
void RegisterScenes(eng::World& world);

} // namespace tc
