#pragma once

namespace eng {
class World;
}

namespace tc {

// "EndgameScene" (portrait) and "EndGameSceneLandscape": the end-game credits, a hall whose row of
// 26 cards pans past while monsters lunge at them.
void BuildEndgameScene(eng::World& world, bool portrait);

// The number of cards the credits scenes hold.
inline constexpr int kEndgameCardCount = 26;

} // namespace tc
