#pragma once

namespace eng {
class World;
}

namespace tc {

// The run scene: "testbed" in portrait, "WideTestbed" in landscape. The run display pieces that
// come later (reward ticker, tutorial, run display) have their places in the layout
// below and are not built yet.
void BuildRunScene(eng::World& world, bool portrait);

} // namespace tc
