#pragma once
#include <map>
#include <string>

#include "engine/core/World.h"
#include "town/TownLayout.h"

namespace eng {
class Transform;
}

namespace tc {

class NavPoint;
class OverworldCharacter;

// The hero's side of the town: the nav graph with its points (a building's point takes taps on the
// whole building), the hero asleep in his bed with the tap that wakes him, and the twinkle trigger.
namespace TownWalk {

struct Options {
    const TownLayout* layout = nullptr;
    eng::Transform* parent = nullptr; // the town picture, so that the walk pans with it
    float moveSpeed = 45;
};

struct Walk {
    OverworldCharacter* hero = nullptr;
    std::map<std::string, NavPoint*> points; // by name, the door's included
    NavPoint* door = nullptr;
};

Walk Build(eng::World& world, const Options& options);

// The hero's figure with the town's clips, on the layer that taps pass through.
eng::GameObject* MakeHero(eng::World& world, eng::Transform* parent, float scale);

} // namespace TownWalk
} // namespace tc
