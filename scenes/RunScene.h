#pragma once

namespace eng {
class World;
}

namespace tc {

// The run scene: "testbed" in portrait, "WideTestbed" in landscape.
void BuildRunScene(eng::World& world, bool portrait);

} // namespace tc
