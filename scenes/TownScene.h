#pragma once

namespace eng {
class World;
}

namespace tc {

// The town: "NewOverworld" in portrait, "NewOverworldLandscape" in landscape.
void BuildTownScene(eng::World& world, bool portrait);

} // namespace tc
