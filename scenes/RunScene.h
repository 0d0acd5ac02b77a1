#pragma once

namespace eng {
class World;
}

namespace tc {

// The run scene: "testbed" in portrait, "WideTestbed" in landscape. The pieces that come later
// (backpack, notifications, flashes) have their places in the layout and are not built yet.
void BuildRunScene(eng::World& world, bool portrait);

} // namespace tc
